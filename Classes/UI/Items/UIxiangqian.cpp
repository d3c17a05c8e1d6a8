/*
 * Runs the gem inlay screen: the current hero's pieces in a row with their gems below, and the gem
 * bag as a scrolling table. A hero notice leads to refresh, which rebuilds the row and reloads the
 * table. Tapping a gem stores it in chosen_, with fromBag_ telling where it was, and opens a
 * detail whose button inlays or removes it; the level and dismantle buttons work on that same
 * choice. Changes to gems end in redraw, which drops the choice because its gem may have moved or
 * gone. Buying experience touches the game data and one label.
 */
#include "Classes/UI/Items/UIxiangqian.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/UITopHero.h"

using namespace vorlan;

namespace {

using kit::format;

// The pieces stand in a row of seven, their gems below them.
constexpr float kPieceX = 82, kPieceStepX = 100, kPieceY = 380, kGemY = 280;
constexpr float kRowX = 50, kRowStepX = 100, kRowY = 45;
constexpr float kDesignWidth = 1024, kDesignHeight = 660, kDimmerShift = 20;

void tip(const std::string& text, Color3B colour) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, colour);
}

// Compares addresses and never looks inside the gem, so it can be asked about a pointer whose gem
// may no longer exist.
bool inBag(const GemObj* gem) {
    const auto& bag = GameData::getIns()->gemvec;
    return std::any_of(bag.begin(), bag.end(), [gem](const auto& g) { return g.get() == gem; });
}

}  // namespace

LayoutTable<UIxiangqian> UIxiangqian::layout() {
    return {
        {"nd_chose", &UIxiangqian::nd_chose},           {"lb_exp", &UIxiangqian::lb_exp},
        {"cb_close", &UIxiangqian::cb_close},           {"cb_buyexp", &UIxiangqian::cb_buyexp},
        {"cb_buyexpgold", &UIxiangqian::cb_buyexpgold}, {"cb_lvup", &UIxiangqian::cb_lvup},
        {"cb_lvupauto", &UIxiangqian::cb_lvupauto},     {"cb_fenjie", &UIxiangqian::cb_fenjie},
    };
}

// Inlaying, removing, levelling and dismantling do not save in this code; their results are saved
// here, when the screen goes. A purchase saves at once.
UIxiangqian::~UIxiangqian() {
    GameData::getIns()->save(false);
}

void UIxiangqian::onEnter() {
    // A node can enter the scene more than once; a second pass would build the dimmer, table and
    // observer again.
    if (entered_) return;
    entered_ = true;
    const float wide = static_cast<float>(MainScene::offwidth);
    auto dimmer = LayerColor::create({0, 0, 0, kit::kDimAlpha}, {wide + kDesignWidth, kDesignHeight});
    dimmer->setAnchor({0, 0});
    // The dimmer is wider than the design by offwidth, so it starts half of that further left:
    // with an offwidth of 100 it is 1124 wide and starts at -70.
    dimmer->setPosition(-kDimmerShift - static_cast<float>(MainScene::offwidth / 2), 0);
    addChild(dimmer, -1);
    pieceHolder_ = addChild(Node::create());
    // The notice must carry an ActorObj*; the cast yields null for any other type and the notice
    // is ignored. refresh uses both pieceHolder_ and table_, so it must not run before both exist.
    observe("xuanzhongjuese", [this](const std::any& hero) {
        if (auto* const* h = std::any_cast<ActorObj*>(&hero)) refresh(*h);
    });
    kit::makeModal(*this);
    // The table is given a bare pointer to this source, so the screen keeps the source as a member
    // for as long as the table may ask it for rows.
    source_ = std::make_unique<kit::ListSource>(
        kRowSize,
        [] {
            // Rounds up so that a partly filled last row counts: at five gems a row, 11 gems give
            // (11 + 4) / 5 = 3 rows, and an empty bag gives 0.
            const int n = static_cast<int>(GameData::getIns()->gemvec.size());
            return (n + kPerRow - 1) / kPerRow;
        },
        [this](TableViewCell& cell, int row) { fillRow(cell, row); });
    auto table = TableView::create(source_.get(), kTableSize);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTableAt);
    table_ = addChild(table);
    table_->reloadData();
    showhint();
    if (nd_chose) nd_chose->setLocalZOrder(1);
    // Details open in a node of their own at the highest order used here, so they lie over
    // nd_chose and the table, and clearing this node closes them.
    popups_ = addChild(Node::create(), 2);
    if (lb_exp) lb_exp->setText(format("%d", GameData::getIns()->getBaoshiexp()));
}

// Takes null as well: the row is then empty and every entry of pieces_ is null.
void UIxiangqian::refresh(ActorObj* hero) {
    hero_ = hero;
    chosen_ = nullptr;
    pieceHolder_->removeAllChildren();
    for (int i = 0; i < ActorObj::kEquipSlots; ++i) {
        EquipObj* piece = hero_ ? hero_->getEquip(i + 1) : nullptr;
        // Stored before the null check, so that an empty slot does not keep the previous hero's
        // piece. The hero counts slots from 1, pieces_ from 0.
        pieces_[static_cast<std::size_t>(i)] = piece;
        if (!piece) continue;
        const float x = static_cast<float>(i) * kPieceStepX + kPieceX;
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(piece);
        icon->addtouch(this, &UIxiangqian::choseeq);
        icon->showchose(false);
        icon->setPosition(x, kPieceY);
        pieceHolder_->addChild(icon);
        if (GemObj* gem = piece->getgem()) {
            auto gemIcon = createccb<IconItem>("IconItem");
            gemIcon->setdata(gem);
            gemIcon->addtouch(this, &UIxiangqian::choseupgem);
            gemIcon->showchose(false);
            gemIcon->setPosition(x, kGemY);
            // The slot index is the tag by which markInlaid finds the gem. Piece and gem share
            // their x: index 2 puts both at 282.
            pieceHolder_->addChild(gemIcon, 0, i);
        }
    }
    reloadKeepingOffset();
    if (lb_exp) lb_exp->setText(format("%d", GameData::getIns()->getBaoshiexp()));
}

void UIxiangqian::redraw() {
    refresh(hero_);
}

void UIxiangqian::reloadKeepingOffset() {
    // The offset is read before the reload and put back after it, so the player's place in the bag
    // is kept.
    const Vec2 offset = table_->contentOffset();
    table_->reloadData();
    table_->setContentOffset(offset);
    showhint();
}

// An empty gem bag says where gems come from.
void UIxiangqian::showhint() {
    if (Node* hint = childByName("lb_empty")) hint->setVisible(GameData::getIns()->gemvec.empty());
}

void UIxiangqian::fillRow(TableViewCell& cell, int row) {
    const auto& bag = GameData::getIns()->gemvec;
    for (int i = 0; i < kPerRow; ++i) {
        const std::size_t index = static_cast<std::size_t>(row) * kPerRow + static_cast<std::size_t>(i);
        // The last row may have fewer gems than places.
        if (index >= bag.size()) break;
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(bag[index].get());
        icon->addtouch(this, &UIxiangqian::chosedowngem);
        icon->showchose(false);
        icon->setPosition(static_cast<float>(i) * kRowStepX + kRowX, kRowY);
        cell.addChild(icon, 0, kIconTag + i);
    }
}

// Takes a slot counted from 1. A number outside the range gives null, just as an empty slot does.
EquipObj* UIxiangqian::pieceOf(int slot) const {
    if (slot < 1 || slot > ActorObj::kEquipSlots) return nullptr;
    return pieces_[static_cast<std::size_t>(slot - 1)];
}

// The frames of the inlaid gems: only this gem's shows (none for null).
void UIxiangqian::markInlaid(GemObj* gem) {
    for (int i = 0; i < ActorObj::kEquipSlots; ++i) {
        // Pieces without a gem leave gaps in the tags, so a missing icon is skipped and the loop
        // goes on.
        if (auto* icon = pieceHolder_->childByTag<IconItem>(i))
            icon->showchose(gem && shownAs<GemObj>(icon->item()) == gem);
    }
}

// The frames of the bag's gems: only this gem's shows (none for null).
void UIxiangqian::markBag(GemObj* gem) {
    for (TableViewCell* cell : table_->visibleCells()) {
        for (int tag = kIconTag; tag < kIconTag + kPerRow; ++tag) {
            auto* icon = cell->childByTag<IconItem>(tag);
            // fillRow fills a row from the left without gaps, so the first missing tag ends it.
            if (!icon) break;
            icon->showchose(gem && shownAs<GemObj>(icon->item()) == gem);
        }
    }
}

void UIxiangqian::showDetail(GemObj* gem, const char* caption, void (UIxiangqian::*action)(GemObj*)) {
    // One detail is open at a time: the old one goes before the new one is built.
    popups_->removeAllChildren();
    auto detail = createccb<EquipDetil>("EquipDetil");
    detail->setdata(gem, caption);
    detail->addtouch(this, action);
    detail->setPosition(kDetailAt);
    popups_->addChild(detail);
}

void UIxiangqian::choseupgem(GemObj* gem) {
    chosen_ = gem;
    // Remembered for dismantle, which looks for the gem in the pieces or in the bag accordingly.
    fromBag_ = false;
    markInlaid(gem);
    markBag(nullptr);
    showDetail(gem, "卸下", &UIxiangqian::xiexia);
}

void UIxiangqian::chosedowngem(GemObj* gem) {
    chosen_ = gem;
    fromBag_ = true;
    markInlaid(nullptr);
    markBag(gem);
    showDetail(gem, "装备", &UIxiangqian::zhuangbei);
}

// Shows the piece with no caption and no action, and leaves the chosen gem as it was.
void UIxiangqian::choseeq(EquipObj* piece) {
    popups_->removeAllChildren();
    auto detail = createccb<EquipDetil>("EquipDetil");
    detail->setdata(piece, "");
    detail->setPosition(kDetailAt);
    popups_->addChild(detail);
}

void UIxiangqian::xiexia(GemObj* gem) {
    // A gem's type doubles as its slot number: type 3 belongs to pieces_[2].
    EquipObj* piece = gem ? pieceOf(gem->gettype()) : nullptr;
    // The gem is taken out only if this piece still holds it, so another gem put there meanwhile
    // stays.
    if (piece && piece->getgem() == gem) piece->apendgem(nullptr);
    redraw();
}

void UIxiangqian::zhuangbei(GemObj* gem) {
    if (EquipObj* piece = gem ? pieceOf(gem->gettype()) : nullptr) piece->apendgem(gem);
    redraw();
}

void UIxiangqian::levelUp(bool all) {
    // A failed upgrade keeps the choice and the screen as they are; the open detail closes in both
    // cases.
    if (chosen_ && chosen_->upgrage(all)) redraw();
    popups_->removeAllChildren();
}

void UIxiangqian::cb_lvup(Node*) {
    levelUp(false);
}

void UIxiangqian::cb_lvupauto(Node*) {
    levelUp(true);
}

// Turns a gem into the gem experience it holds. The gem must still be where it was chosen: in the bag,
// or in the hero's piece of its slot.
void UIxiangqian::dismantle(GemObj* gem, bool fromBag) {
    EquipObj* piece = nullptr;
    if (!fromBag) {
        // The player may confirm some time after choosing, so the gem is first looked up by
        // address and used only once found.
        for (EquipObj* p : pieces_)
            if (p && p->getgem() == gem) piece = p;
    }
    const bool inlaid = piece != nullptr;
    if (!inlaid && !inBag(gem)) return;
    GameData* data = GameData::getIns();
    // The experience is read from the gem before popgem takes it out of the game data, and the
    // piece lets go of it first so that it does not keep pointing at a removed gem.
    data->addbaoshiexp(gem->getAllmoney());
    if (inlaid) piece->apendgem(nullptr);
    data->popgem(gem);
    chosen_ = nullptr;
    redraw();
}

void UIxiangqian::cb_fenjie(Node*) {
    popups_->removeAllChildren();
    if (!chosen_) return;
    // Copied, because the choice can change before the player confirms; the gem named in the
    // question is the one that is dismantled.
    GemObj* gem = chosen_;
    const bool fromBag = fromBag_;
    const std::string text = format("分解LV.%d %s\n可获得%d宝石经验\n确定要分解？", gem->getLv(),
                                    gem->getname().c_str(), gem->getAllmoney());
    // The confirmation can outlive the screen. The token expires with it, and the callback must
    // test it before using this.
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive, gem, fromBag] {
            if (!alive.expired()) dismantle(gem, fromBag);
        },
        text, "分解宝石");
}

void UIxiangqian::buy(int price, int exp, bool gold) {
    std::weak_ptr<void> alive = watch();
    auto purchase = [this, alive, price, exp, gold] {
        GameData* data = GameData::getIns();
        // Checked when the purchase runs, not when the question is asked, so the balance at that
        // moment counts. A balance equal to the price is enough.
        if (gold ? data->getRmbMoney() < price : data->getMoney() < price)
            return tip(gold ? "金币不足" : "晶铢不足", kit::kRed);
        data->addbaoshiexp(exp);
        if (gold) {
            data->addrmbmoney(-price);
        } else {
            data->addmoney(-price);
        }
        data->save(false);
        tip("购买成功", kit::kGreen);
        // The purchase works on the game data and goes through even if the screen has closed; the
        // label alone needs the screen.
        if (!alive.expired() && lb_exp) lb_exp->setText(format("%d", data->getBaoshiexp()));
    };
    // The amounts in these texts are written out, so they must be changed together with the price
    // and experience constants.
    kit::confirmOrRun(purchase, gold ? "50000金币购买1000000宝石经验" : "100W晶铢购买10000宝石经验",
                      "购买宝石经验");
}

void UIxiangqian::cb_buyexpgold(Node*) {
    buy(kGoldPrice, kGoldExp, true);
}

void UIxiangqian::cb_buyexp(Node*) {
    buy(kMoneyPrice, kMoneyExp, false);
}

void UIxiangqian::cb_close(Node*) {
    // The hero bar belongs to the main scene and would stay on display after this screen closes,
    // so it is hidden here; callbaoshi shows it.
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}

// The main scene's opener of the gem inlay screen.
void MainScene::callbaoshi() {
    // The hero bar may not exist yet, hence the check.
    if (tophero()) tophero()->settype(0);
    auto screen = createccb<UIxiangqian>("UIxiangqian");
    screen->setPositionX(offx(UIxiangqian::kX));
    addChild(screen, kZPanel);
    showtophero(true);
}
