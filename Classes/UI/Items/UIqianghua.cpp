/*
 * Runs the strengthening panel as a cycle of gathering, drawing and upgrading. refresh drops all
 * rows and current items, gathers what the hero wears for tab_ and shows the first item; a hero
 * choice, a tab press and a successful upgrade all pass through it. An upgrade press first checks
 * the current item against a fresh gather and then calls the item's own method, while the costume
 * is handled in the panel. Hero and item pointers are not owned here, so they are looked up by
 * address in the game data and the hero's slots before an upgrade uses them.
 */
#include "Classes/UI/Items/UIqianghua.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Items/UIqianghuaCell.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/UITopHero.h"

using namespace vorlan;

namespace {

// The fixed labels' heights set when the panel enters.
constexpr float kNameY = 400, kCostY = 135;
// The rows: two a line, lines kRowStepY apart from the top line at kRowTopY.
constexpr float kRowX = 10, kRowStepX = 220, kRowTopY = 330, kRowStepY = 105;
// The rows the list has room for (four lines).
constexpr std::size_t kMaxRows = 8;

// Gold of one treasure level; the balances the panel's tips test.
constexpr int kTreasureGold = 20;
// Shared by fruits and elements. It only decides whether the tip about gold appears; nothing is
// deducted with it here.
constexpr int kLevelGold = 500;

// Does nothing when there is no main scene.
void tip(const char* text) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, kit::kRed);
}

// Compares addresses and never reads the item, so it can be asked about a pointer whose object may
// be gone. A null item is never held.
template <class T>
bool holds(const std::vector<T*>& list, const T* item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

LayoutTable<UIqianghua> UIqianghua::layout() {
    return {
        {"nd_zbright", &UIqianghua::nd_zbright},
        {"nd_zhuangbei", &UIqianghua::nd_zhuangbei},
        {"sp_selete", &UIqianghua::sp_selete},
        {"lb_rname", &UIqianghua::lb_rname},
        {"lb_rlv", &UIqianghua::lb_rlv},
        {"lb_rvname1", &UIqianghua::lb_rvname1},
        {"lb_rvvaule1", &UIqianghua::lb_rvvaule1},
        {"lb_rvname2", &UIqianghua::lb_rvname2},
        {"lb_rvvaule2", &UIqianghua::lb_rvvaule2},
        {"lb_rcost", &UIqianghua::lb_rcost},
        {"lb_qh", &UIqianghua::lb_qh},
        {"lb_yjqh", &UIqianghua::lb_yjqh},
        {"cb_close", &UIqianghua::cb_close},
        {"cb_zhuangbei", &UIqianghua::cb_zhuangbei},
        {"cb_baowu", &UIqianghua::cb_baowu},
        {"cb_shizhuang", &UIqianghua::cb_shizhuang},
        {"cb_zbqianghua", &UIqianghua::cb_zbqianghua},
        {"cb_zbqianghuaauto", &UIqianghua::cb_zbqianghuaauto},
        {"cb_dujin", &UIqianghua::cb_dujin},
        {"cb_guoshi", &UIqianghua::cb_guoshi},
        {"cb_yuansu", &UIqianghua::cb_yuansu},
    };
}

// The panel saves when it closes; when the game ends with the panel still open (the window closed), it
// saves as it goes, so that no strengthening is lost.
UIqianghua::~UIqianghua() {
    if (!saved_) GameData::getIns()->save(false);
}

void UIqianghua::onEnter() {
    // A second entry stops here; otherwise the dimmer, the list node and the observer would be set
    // up twice.
    if (entered_) return;
    entered_ = true;
    kit::addDimmer(*this);
    list_ = addChild(Node::create());
    observe("xuanzhongjuese", [this](const std::any& hero) {
        // The pointer form of any_cast gives null on a type mismatch, so such a message is
        // ignored. The sender must pack exactly an ActorObj*; a pointer to a derived class would
        // not match.
        if (auto* const* h = std::any_cast<ActorObj*>(&hero)) refresh(*h);
    });
    if (lb_rname) lb_rname->setPositionY(kNameY);
    if (lb_rlv) lb_rlv->setPositionY(kNameY);
    if (lb_rcost) lb_rcost->setPositionY(kCostY);
    kit::makeModal(*this);
}

Node* UIqianghua::detailHolder() const {
    // The holder is a child of list_, so clearing the list in refresh removes the detail together
    // with the rows.
    return list_ ? list_->childByTag(kHolderTag) : nullptr;
}

bool UIqianghua::lists(const void* item) const {
    // One generic lambda serves all four vector types, comparing addresses only. The costume has
    // no vector and is not covered.
    auto in = [item](const auto& list) {
        return item && std::find(list.begin(), list.end(), item) != list.end();
    };
    return in(equips_) || in(treasures_) || in(fruits_) || in(elements_);
}

bool UIqianghua::Items::empty() const {
    return equips.empty() && treasures.empty() && fruits.empty() && elements.empty() && !costume;
}

// Reads the hero's slots at each call and fills only the member that belongs to tab_. The pointers
// stay owned elsewhere, and empty slots are left out, so the results hold no null entries.
UIqianghua::Items UIqianghua::gather(ActorObj* hero) const {
    Items items;
    if (!hero) return items;
    switch (tab_) {
        case kEquip:
        case kGilding:
            for (int slot = EQ_WEAPON; slot <= EQ_XIANGLIAN; ++slot) {
                EquipObj* piece = hero->getEquip(slot);
                // The equipment tab takes every worn piece, the gilding tab only those above
                // quality 6: a piece of quality 6 is skipped, one of quality 7 is listed.
                if (piece && (tab_ == kEquip || piece->getQuality() > kGildingQuality))
                    items.equips.push_back(piece);
            }
            break;
        case kTreasure:
            // Treasure types count from 1, so the upper bound is included; the elements below
            // follow the same scheme.
            for (int type = 1; type <= ActorObj::kBaowuSlots; ++type)
                if (BaowuObj* treasure = hero->getBaowu(type)) items.treasures.push_back(treasure);
            break;
        case kCostume:
            items.costume = hero->getshizhuang();
            break;
        case kFruit:
            for (EMGuoshiObj* fruit : {hero->getEmo1(), hero->getEmo2(), hero->getEmo3()})
                if (fruit) items.fruits.push_back(fruit);
            break;
        case kElement:
            for (int type = 1; type <= ActorObj::kYuansuSlots; ++type)
                if (YuansuObj* element = hero->getYuansu(type)) items.elements.push_back(element);
            break;
    }
    return items;
}

// Searches both the active heroes and the stored ones (actorcangkuvec). Only addresses are
// compared, so the pointer may belong to a hero that no longer exists.
bool UIqianghua::owned(const ActorObj* hero) {
    if (!hero) return false;
    GameData* data = GameData::getIns();
    for (const auto* list : {&data->actorvec, &data->actorcangkuvec}) {
        for (const auto& h : *list)
            if (h.get() == hero) return true;
    }
    return false;
}

void UIqianghua::refresh(ActorObj* hero) {
    equips_.clear();
    treasures_.clear();
    fruits_.clear();
    elements_.clear();
    // Without this an empty tab would keep the previous item as current. With null here, an
    // upgrade press finds nothing to act on.
    equip_ = nullptr;
    treasure_ = nullptr;
    fruit_ = nullptr;
    element_ = nullptr;
    if (list_) list_->removeAllChildren();
    hero_ = hero;
    // Hidden first and shown again only when the tab has items, so the upgrade buttons are not
    // offered on an empty tab.
    if (nd_zbright) nd_zbright->setVisible(false);
    // gather calls into the hero, so a hero who is not owned is passed as null and gives an empty
    // result.
    const Items items = gather(owned(hero) ? hero : nullptr);
    showhint(items.empty());
    if (items.empty()) return;
    if (nd_zbright) nd_zbright->setVisible(true);
    equips_ = items.equips;
    treasures_ = items.treasures;
    fruits_ = items.fruits;
    elements_ = items.elements;
    addRows(items);
    showFirst(items);
}

// An empty tab says what belongs on it and where such things come from; the layout holds one line a tab.
void UIqianghua::showhint(bool empty) {
    for (int tab = kEquip; tab <= kElement; ++tab) {
        // The labels are numbered like the Tab values: an empty fruit tab shows lb_empty4 and
        // hides the other five. With items present all six are hidden.
        if (Node* hint = childByName("lb_empty" + std::to_string(tab)))
            hint->setVisible(empty && tab == tab_);
    }
}

void UIqianghua::addRows(const Items& items) {
    // The smart pointers keep the new rows alive until they are added to list_; rows beyond the
    // limit are released when the function ends.
    std::vector<Ptr<QianghuaCell>> rows;
    auto row = [&rows]() { return rows.emplace_back(createccb<QianghuaCell>("QianghuaCell")); };
    for (EquipObj* piece : items.equips) {
        row()->setdata(piece, tab_ == kGilding);
        if (tab_ == kGilding) rows.back()->showstar();
    }
    for (BaowuObj* treasure : items.treasures) row()->setdata(treasure);
    if (items.costume) row()->setdata(items.costume);
    for (EMGuoshiObj* fruit : items.fruits) row()->setdata(fruit);
    for (YuansuObj* element : items.elements) row()->setdata(element);
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        rows[i]->setPosition(kRowX + kRowStepX * static_cast<float>(i % 2),
                             kRowTopY - kRowStepY * static_cast<float>(i / 2));
        list_->addChild(rows[i]);
    }
}

// At most one member of items is filled, as gather works for a single tab, so the order of the
// branches decides nothing. The equipment list serves two tabs and needs tab_ to pick the view.
void UIqianghua::showFirst(const Items& items) {
    if (!items.equips.empty()) {
        if (tab_ == kGilding) {
            showrightdj(items.equips.front());
        } else {
            showright(items.equips.front());
        }
    } else if (!items.treasures.empty()) {
        showright(items.treasures.front());
    } else if (items.costume) {
        showright(items.costume);
    } else if (!items.fruits.empty()) {
        showright(items.fruits.front());
    } else if (!items.elements.empty()) {
        showright(items.elements.front());
    }
}

void UIqianghua::showCurrent() {
    switch (tab_) {
        case kEquip:
            if (equip_) showright(equip_);
            break;
        case kGilding:
            if (equip_) showrightdj(equip_);
            break;
        case kTreasure:
            if (treasure_) showright(treasure_);
            break;
        case kFruit:
            if (fruit_) showright(fruit_);
            break;
        case kElement:
            if (element_) showright(element_);
            break;
        // The panel keeps no current costume; upgradeCostume redraws it itself.
        case kCostume:
            break;
    }
}

bool UIqianghua::currentStillWorn() {
    // Gathered afresh, because the hero may have changed equipment or left since the rows were
    // drawn. An item has to be in both the drawn rows and this result.
    const Items now = gather(owned(hero_) ? hero_ : nullptr);
    bool worn = false;
    switch (tab_) {
        case kEquip:
        case kGilding:
            worn = holds(equips_, equip_) && holds(now.equips, equip_);
            break;
        case kTreasure:
            worn = holds(treasures_, treasure_) && holds(now.treasures, treasure_);
            break;
        case kFruit:
            worn = holds(fruits_, fruit_) && holds(now.fruits, fruit_);
            break;
        case kElement:
            worn = holds(elements_, element_) && holds(now.elements, element_);
            break;
        case kCostume:
            // upgradeCostume works on the leader's costume, so the hero shown must be the leader.
            worn = now.costume != nullptr && hero_ == GameData::getIns()->mainactor;
            break;
    }
    // Brings an outdated panel up to date. A hero no longer owned is replaced by null so that
    // hero_ does not keep the old pointer; with neither a hero nor a detail there is nothing to
    // redraw.
    if (!worn && (hero_ || list_->childByTag(kHolderTag))) refresh(owned(hero_) ? hero_ : nullptr);
    return worn;
}

// ---- Tabs.

void UIqianghua::switchTab(Tab tab, Node* sender) {
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
    // Must come before refresh, which gathers, draws and picks the hint by tab_.
    tab_ = tab;
    refresh(hero_);
}

void UIqianghua::cb_zhuangbei(Node* sender) {
    switchTab(kEquip, sender);
}

void UIqianghua::cb_baowu(Node* sender) {
    switchTab(kTreasure, sender);
}

void UIqianghua::cb_shizhuang(Node* sender) {
    switchTab(kCostume, sender);
}

void UIqianghua::cb_dujin(Node* sender) {
    switchTab(kGilding, sender);
}

void UIqianghua::cb_guoshi(Node* sender) {
    switchTab(kFruit, sender);
}

void UIqianghua::cb_yuansu(Node* sender) {
    switchTab(kElement, sender);
}

// ---- Upgrades.

void UIqianghua::cb_zbqianghua(Node*) {
    upgrade(false);
}

void UIqianghua::cb_zbqianghuaauto(Node*) {
    upgrade(true);
}

// A press while the tab lists nothing, or whose item the hero no longer wears, does nothing.
void UIqianghua::upgrade(bool all) {
    // Beyond this check the tab's current pointer is not null, which the upgrade methods rely on
    // when they call the item directly.
    if (!currentStillWorn()) return;
    bool done = false;
    switch (tab_) {
        case kEquip:
            done = upgradeEquip(all);
            break;
        case kTreasure:
            done = upgradeTreasure(all);
            break;
        case kGilding:
            done = upgradeGilding(all);
            break;
        case kFruit:
            done = upgradeFruit(all);
            break;
        case kElement:
            done = upgradeElement(all);
            break;
        case kCostume:
            upgradeCostume(all);
            // The costume path redraws and plays the effect itself, so it skips the common ending.
            return;
    }
    if (done) redrawAfterSuccess();
}

bool UIqianghua::upgradeEquip(bool all) {
    return equip_->upgrage(all);
}

bool UIqianghua::upgradeTreasure(bool all) {
    if (treasure_->upgrage(all)) return true;
    // The reason is worked out after the refusal: with 19 gold the tip names the gold, with 20 or
    // more it names the leader's level. One click fails without a tip.
    if (!all) tip(GameData::getIns()->getRmbMoney() >= kTreasureGold ? "主角等级不足" : "金币不足");
    return false;
}

bool UIqianghua::upgradeGilding(bool all) {
    // The tips only inform. dujin is called in either case, and its answer alone decides whether
    // the panel redraws.
    if (equip_->getDujinLv() >= EquipObj::kDujinMax) tip("最多镀金20星");
    if (GameData::getIns()->getMoney() < EquipObj::kDujinPrice) tip("晶铢不足");
    return equip_->dujin(all);
}

bool UIqianghua::upgradeFruit(bool all) {
    if (fruit_->getLv() >= EMGuoshiObj::kMaxLevel) tip("已满级");
    if (GameData::getIns()->getRmbMoney() < kLevelGold) tip("金币不足");
    // As with gilding, the item's own method has the last word whatever tip was shown;
    // upgradeElement works the same way.
    return fruit_->qianghua(all);
}

bool UIqianghua::upgradeElement(bool all) {
    if (element_->getLv() >= YuansuObj::kMaxLevel) tip("已满级");
    if (GameData::getIns()->getRmbMoney() < kLevelGold) tip("金币不足");
    return element_->upgrage(all);
}

// The costume is gated and paid here: gold above 99 and a leader of at least three times its level.
void UIqianghua::upgradeCostume(bool all) {
    GameData* data = GameData::getIns();
    MainActorObj* leader = data->mainactor;
    ShizhuangObj* costume = leader ? leader->getshizhuang() : nullptr;
    if (!costume) return;
    // Both conditions are lambdas because the one-click loop has to test them again after each
    // level.
    auto goldOk = [data] { return data->getRmbMoney() >= kCostumePrice; };
    auto levelOk = [leader, costume] { return leader->getLv() >= costume->getLv() * kCostumeLevelFactor; };
    MainScene* main = MainScene::getIns();
    if (!all) {
        // Both are evaluated before any tip, so a player short of gold and level is told about
        // both.
        const bool gold = goldOk(), level = levelOk();
        if (!gold) tip("金币不足");
        if (!level) {
            char text[64];
            // A costume of level 10 asks for a leader of level 30.
            std::snprintf(text, sizeof text, "需要主角%d级", costume->getLv() * kCostumeLevelFactor);
            tip(text);
        }
        if (!gold || !level) return;
        costume->qianghua();
        data->addrmbmoney(-kCostumePrice);
        // One step plays the effect before the redraw, one click after it.
        if (main) main->showeff(kSuccessEffect);
        // refresh comes first because it clears the list node, and the costume's detail would go
        // with it.
        refresh(hero_);
        showright(costume);
        return;
    }
    int gained = 0;
    // Gold and level are tested before each step. With 250 gold at most two steps are paid, since
    // the remaining 50 no longer cover the price of 100.
    while (goldOk() && levelOk()) {
        costume->qianghua();
        data->addrmbmoney(-kCostumePrice);
        ++gained;
    }
    // Nothing gained means no redraw and no effect.
    if (gained == 0) return;
    refresh(hero_);
    showright(costume);
    if (main) main->showeff(kSuccessEffect);
}

void UIqianghua::redrawAfterSuccess() {
    // Copied before refresh, which clears the current pointers and shows the first row. Without
    // the copies, strengthening the third piece would move the panel back to the first.
    EquipObj* equip = equip_;
    BaowuObj* treasure = treasure_;
    EMGuoshiObj* fruit = fruit_;
    YuansuObj* element = element_;
    refresh(hero_);
    // The strengthened item stays shown (it is still worn: refresh listed it again).
    if (holds(equips_, equip)) equip_ = equip;
    // Each pointer is restored only if the new rows still contain it; otherwise the first row's
    // item stays current.
    if (holds(treasures_, treasure)) treasure_ = treasure;
    if (holds(fruits_, fruit)) fruit_ = fruit;
    if (holds(elements_, element)) element_ = element;
    // Draws the detail a second time, because refresh has just drawn the first row's item.
    showCurrent();
    if (MainScene* main = MainScene::getIns()) main->showeff(kSuccessEffect);
}

void UIqianghua::cb_close(Node*) {
    MainScene::savegame(false);
    // Set before close(), because the destructor saves again while the flag is false.
    saved_ = true;
    // Counterpart of callqianghua, which shows the hero strip along with the panel.
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}

// The main scene's opener of the strengthening panel.
void MainScene::callqianghua() {
    // The strip's type is set before the strip is shown below, and only if the strip exists.
    if (tophero()) tophero()->settype(0);
    auto panel = createccb<UIqianghua>("UIqianghua");
    panel->setPositionX(offx(UIqianghua::kX));
    addChild(panel, kZPanel);
    showtophero(true);
}
