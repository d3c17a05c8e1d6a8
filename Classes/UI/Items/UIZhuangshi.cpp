/*
 * Runs the ornament screen as three modes that share a selected position, a chosen ornament and
 * the player's GameData. onEnter builds the suit table and one holder node per panel; after that
 * the refresh methods empty a holder and rebuild it from the data, so a change goes into the data
 * first and is then redrawn. openTab decides what is visible and forgets the chosen ornament. A
 * piece picked from a suit row comes back through equip, which wears it or makes it the subject of
 * refining, depending on the mode.
 */
#include "Classes/UI/Items/UIZhuangshi.h"

#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/UI/Items/UIZhuangshiCell.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

constexpr float kRefineShiftX = -30;

using kit::setShown;
using kit::setText;

constexpr Color3B kFullColour{220, 80, 20};
constexpr Color3B kMagenta{255, 0, 255};
constexpr Color3B kYellow{255, 255, 0};
constexpr int kFontSize = 18;
// The refine panel's rows: from kRowTop down by kRowStep; the current set at kCurrentX, the roll at
// kPendingX; each label's offset from its column.
constexpr float kRowTop = 450, kRowStep = 40, kCurrentX = 100, kPendingX = 300;
constexpr float kNameOffset = 20, kValueOffset = 100, kLevelOffset = 140, kStarOffset = 142, kCapOffset = 144;
constexpr float kAcceptOffset = 240, kAcceptRise = 10, kAcceptScaleX = 0.25f, kAcceptScaleY = 0.7f;
// The enhance panel's two icons.
constexpr Vec2 kEnhanceIcons[] = {{640, 410}, {900, 410}};
constexpr const char* kStarFrame = "smallStar_icon.png";
constexpr const char* kAcceptNormal = "blueBtn_normal.png";
constexpr const char* kAcceptSelected = "blueBtn_select.png";
// Where the accept button's pictures lie when no atlas has named them yet.
constexpr const char* kAcceptFolder = "fight/";

template <class... Args>
std::string format(const char* pattern, Args... args) {
    // Text longer than 127 bytes is cut off by snprintf; the patterns used here stay far below
    // that.
    char out[128];
    std::snprintf(out, sizeof out, pattern, args...);
    return out;
}

void addLabel(Node& node, const std::string& text, Color3B colour, Vec2 at, Vec2 anchor, int z = 0) {
    auto label = Label::create(text, "Arial", kFontSize);
    label->setColor(colour);
    label->setAnchor(anchor);
    label->setPosition(at);
    node.addChild(label, z);
}

// The message is dropped when no main scene exists.
void tip(const std::string& text, Color3B colour) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, colour);
}

// The accept button's pictures, named as frames over their whole pictures the first time.
void registerAcceptFrames() {
    // Each picture is registered under its bare name, so "blueBtn_normal.png" stands for
    // "fight/blueBtn_normal.png" when the buttons ask for it.
    for (const char* name : {kAcceptNormal, kAcceptSelected})
        SpriteFrameCache::shared().addWholePicture(name, std::string(kAcceptFolder) + name);
}

// The worn ornament of a position 1..6, or null.
ZhuangshiObj* wornAt(int position) {
    // Positions count from 1 but the array from 0: position 6 reads index 5, and 0 or 7 yields
    // null instead of reading outside the array.
    if (position < 1 || position > kZhuangshiPositions) return nullptr;
    return GameData::getIns()->eqzhuangshi[static_cast<std::size_t>(position - 1)];
}

}  // namespace

Vec2 UIZhuangshi::slotPoint(int position) {
    // Odd positions form the left column at x 155, even ones the right column at x 500, in rows
    // 160 apart.
    static constexpr Vec2 kPoints[kZhuangshiPositions] = {{155, 465}, {500, 465}, {155, 305},
                                                          {500, 305}, {155, 145}, {500, 145}};
    if (position < 1 || position > kZhuangshiPositions) return {0, 0};
    return kPoints[position - 1];
}

LayoutTable<UIZhuangshi> UIZhuangshi::layout() {
    return {
        {"nd_l1", &UIZhuangshi::nd_l1},
        {"nd_qianghua", &UIZhuangshi::nd_qianghua},
        {"nd_jinglian", &UIZhuangshi::nd_jinglian},
        {"nd_mu", &UIZhuangshi::nd_mu},
        {"nd_suits", &UIZhuangshi::nd_suits},
        {"lb_qh1", &UIZhuangshi::lb_qh1},
        {"lb_qh2", &UIZhuangshi::lb_qh2},
        {"lb_jc1", &UIZhuangshi::lb_jc1},
        {"lb_jc2", &UIZhuangshi::lb_jc2},
        {"cb_close", &UIZhuangshi::cb_close},
        {"cb_gocangku", &UIZhuangshi::cb_gocangku},
        {"cb_goqianghua", &UIZhuangshi::cb_goqianghua},
        {"cb_gojinglian", &UIZhuangshi::cb_gojinglian},
        {"cb_qianghua", &UIZhuangshi::cb_qianghua},
        {"cb_qianghuaauto", &UIZhuangshi::cb_qianghuaauto},
        {"cb_jinglian", &UIZhuangshi::cb_jinglian},
        {"cb_jinglianmax", &UIZhuangshi::cb_jinglianmax},
        {"cb_choseqiang", &UIZhuangshi::cb_choseqiang},
    };
}

UIZhuangshi::~UIZhuangshi() {
    // Wearing an ornament and raising a level change GameData without saving it themselves, so
    // closing the screen is what stores them.
    GameData::getIns()->save(false);
}

void UIZhuangshi::onEnter() {
    // A node can enter the scene more than once; a second pass would add another set of holders
    // and another table.
    if (entered_) return;
    entered_ = true;
    kit::makeModal(*this);
    // Lifts the tab menu above the siblings added below with the default order, which would
    // otherwise be drawn over it.
    if (nd_mu) nd_mu->setLocalZOrder(1);
    // Each holder keeps the generated nodes apart from the layout's own, so a refresh can remove
    // all of a holder's children without touching the panel. When the layout lacks a panel, its
    // holder hangs on the screen itself.
    levels_ = (nd_l1 ? nd_l1 : this)->addChild(Node::create());
    refine_ = (nd_jinglian ? nd_jinglian : this)->addChild(Node::create());
    // The two columns stand a little left in their box, so that the accept buttons of the right column end
    // inside it.
    refine_->setPositionX(kRefineShiftX);
    enhance_ = (nd_qianghua ? nd_qianghua : this)->addChild(Node::create());
    // The screen owns the source and the table gets a bare pointer to it, so source_ must not be
    // replaced while the table still asks for rows. The row count is read from GameData on each
    // request, not stored here.
    source_ = std::make_unique<kit::ListSource>(
        kRowSize, [] { return static_cast<int>(GameData::getIns()->zssuitvec.size()); },
        [this](TableViewCell& cell, int index) {
            const auto& suits = GameData::getIns()->zssuitvec;
            if (index < 0 || static_cast<std::size_t>(index) >= suits.size()) return;
            auto row = createccb<UIZhuangshiCell>("UIZhuangshiCell");
            row->owner = this;
            row->setdata(suits[static_cast<std::size_t>(index)].get());
            cell.addChild(row);
        });
    auto table = TableView::create(source_.get(), kTableSize);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTableAt);
    table_ = addChild(table);
    table_->reloadData();
    // The first tab is opened only now because openTab also switches the table, and refreshl1
    // needs the levels_ holder.
    cb_gocangku(nullptr);
    refreshl1();
}

void UIZhuangshi::openTab(Mode mode) {
    setShown(nd_l1, mode != kRefine);
    setShown(nd_qianghua, mode == kEnhance);
    setShown(nd_jinglian, mode == kRefine);
    // The suit list stays visible while refining, since that is where the ornament to refine is
    // picked; enhancement works on positions and hides it.
    setShown(table_, mode != kEnhance);
    setShown(nd_suits, mode != kEnhance);
    mode_ = mode;
    // Each switch drops the choice, even when the same tab is opened again, so refining starts
    // with nothing chosen.
    chosen_ = nullptr;
}

void UIZhuangshi::cb_gocangku(Node*) {
    openTab(kWarehouse);
}

void UIZhuangshi::cb_goqianghua(Node*) {
    openTab(kEnhance);
    refreshqianghua(1);
}

void UIZhuangshi::cb_gojinglian(Node*) {
    // The rows and accept buttons left here belong to the ornament that openTab is about to
    // forget, so they go with it.
    refine_->removeAllChildren();
    openTab(kRefine);
}

int UIZhuangshi::getlv(int position) const {
    // The level belongs to the position, not to the ornament worn there: exchanging the ornament
    // keeps the level.
    return GameData::getIns()->getpos(position);
}

void UIZhuangshi::refreshl1() {
    levels_->removeAllChildren();
    for (int p = 1; p <= kZhuangshiPositions; ++p) {
        // The level is shown for empty positions too; only the icon depends on something being
        // worn.
        if (nd_l1) setText(nd_l1->childByTag<Label>(p), format("%d", getlv(p)));
        ZhuangshiObj* worn = wornAt(p);
        if (!worn) continue;
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(worn);
        icon->showchose(false);
        icon->setPosition(slotPoint(p));
        levels_->addChild(icon);
    }
}

void UIZhuangshi::refreshqianghua(int position) {
    // Remembered because both enhance buttons act on position_, not on a sender's tag.
    position_ = position;
    enhance_->removeAllChildren();
    if (ZhuangshiObj* worn = wornAt(position)) {
        for (Vec2 at : kEnhanceIcons) {
            auto icon = createccb<IconItem>("IconItem");
            icon->setdata(worn);
            icon->showchose(false);
            icon->setPosition(at);
            enhance_->addChild(icon);
        }
    }
    const int level = getlv(position);
    // At the top level both sides show the same value: level 50 gives "+50" twice, not "+51".
    const int next = std::min(level + 1, kZhuangshiMaxLevel);
    setText(lb_qh1, format("+%d", level));
    setText(lb_qh2, format("+%d", next));
    // 100 / 40 is 2.5 % a level, so level 1 reads 2.5% and level 50 reads 125.0%. The division is
    // done in double to keep the half percents.
    setText(lb_jc1, format("属性加成提高%.1f%%", static_cast<double>(level) * 100.0 / 40.0));
    setText(lb_jc2, format("属性加成提高%.1f%%", static_cast<double>(next) * 100.0 / 40.0));
}

void UIZhuangshi::cb_choseqiang(Node* sender) {
    if (!sender) return;
    const int position = sender->tag();
    if (position < 1 || position > kZhuangshiPositions) return;
    // The same six position buttons serve two tabs: the warehouse shows the worn ornament's
    // details and does nothing for an empty position, enhancement selects the position even when
    // it is empty.
    if (mode_ == kWarehouse) {
        ZhuangshiObj* worn = wornAt(position);
        if (!worn) return;
        auto detail = createccb<EquipDetil>("EquipDetil");
        detail->setdata(worn, "");
        detail->setPosition(kSlotDetailAt);
        addChild(detail, kDetailZ);
    } else if (mode_ == kEnhance) {
        refreshqianghua(position);
    }
}

void UIZhuangshi::cb_qianghua(Node*) {
    GameData* data = GameData::getIns();
    // Gold is tested before the level, so a player short of gold gets that message even at the top
    // level. Both refusals leave level and gold as they were.
    if (data->getRmbMoney() < kZhuangshiLevelPrice) return tip("金币不足", kit::kRed);
    const int level = getlv(position_);
    if (level >= kZhuangshiMaxLevel) return tip("已经满级", kit::kGreen);
    data->setpos(position_, level + 1);
    data->addrmbmoney(-kZhuangshiLevelPrice);
    refreshqianghua(position_);
    refreshl1();
}

void UIZhuangshi::cb_qianghuaauto(Node*) {
    GameData* data = GameData::getIns();
    // Both limits are read afresh for every level. With 3500 gold at level 10 it buys three
    // levels, ending at 13 with 500 gold left. If not even one level is possible, nothing changes
    // and no tip appears.
    while (data->getRmbMoney() >= kZhuangshiLevelPrice && getlv(position_) < kZhuangshiMaxLevel) {
        data->setpos(position_, getlv(position_) + 1);
        data->addrmbmoney(-kZhuangshiLevelPrice);
    }
    refreshqianghua(position_);
    refreshl1();
}

// The mode at the moment of the call decides the meaning. Wearing replaces whatever the ornament's
// own position held, and the slot stores just a pointer to it. The enhance tab ignores the call.
void UIZhuangshi::equip(ZhuangshiObj* ornament) {
    if (!ornament) return;
    if (mode_ == kWarehouse) {
        const int position = ornament->getpos();
        if (position < 1 || position > kZhuangshiPositions) return;
        GameData::getIns()->eqzhuangshi[static_cast<std::size_t>(position - 1)] = ornament;
        refreshl1();
    } else if (mode_ == kRefine) {
        chosen_ = ornament;
        refreshxilian();
    }
}

// Needs a chosen ornament, whose cap applies to current and pending rows alike. A potential
// exactly at the cap gets the full colour and "满" in place of its number.
void UIZhuangshi::addPotentialRow(const zsqianneng& potential, float x, float y, bool pending) {
    const int cap = chosen_->getmax();
    const bool full = potential.lv == cap;
    const Color3B colour = full ? kFullColour : kMagenta;
    addLabel(*refine_, ItemBase::getnamebyPROPERTYeasy(potential.key), colour, {x + kNameOffset, y}, {0, 0});
    // Value and level are anchored at their right edge, so numbers of different length end in the
    // same column.
    addLabel(*refine_, ItemBase::getvaulebyPROPERTYbaowu(potential.key, potential.getVaule(potential.key)),
             colour, {x + kValueOffset, y}, {1, 0});
    addLabel(*refine_, full ? std::string("满") : format("%d", potential.lv), kYellow, {x + kLevelOffset, y},
             {1, 0});
    if (pending) {
        addLabel(*refine_, format("(max:%d)", cap), kYellow, {x + kCapOffset, y}, {0, 0});
        // The caption is a separate label centred on the accept button; z-order 1 keeps it above
        // the menu, which refreshxilian adds later at the default order.
        addLabel(*refine_, "替换", colors::kWhite, {x + kAcceptOffset, y + kAcceptRise}, {0.5f, 0.5f}, 1);
    } else {
        auto star = Sprite::createWithFrame(kStarFrame);
        star->setAnchor({0, 0});
        star->setPosition(x + kStarOffset, y);
        refine_->addChild(star);
    }
}

void UIZhuangshi::refreshxilian() {
    refine_->removeAllChildren();
    // The holder is emptied before this test, so without a choice the panel ends up blank.
    if (!chosen_) return;
    registerAcceptFrames();
    float y = kRowTop;
    for (const zsqianneng& potential : chosen_->provec) {
        addPotentialRow(potential, kCurrentX, y, false);
        y -= kRowStep;
    }
    auto menu = Menu::create();
    // With anchor and position at zero, the buttons use the same coordinates as the labels in
    // refine_.
    menu->setAnchor({0, 0});
    menu->setPosition(0, 0);
    // Starts again at the top so that the roll stands beside the current set: row 0 at 450, row 1
    // at 410, row 2 at 370 in both columns.
    y = kRowTop;
    for (std::size_t j = 0; j < chosen_->newprovec.size(); ++j) {
        addPotentialRow(chosen_->newprovec[j], kPendingX, y, true);
        ZhuangshiObj* ornament = chosen_;
        auto accept = MenuItem::create(
            kAcceptNormal, kAcceptSelected, {},
            [this, ornament, j](Node*) {
                // The index j fits the pending list as it was drawn, so the panel is rebuilt after
                // each acceptance to give the buttons fresh indices.
                ornament->tihuan(static_cast<int>(j));
                refreshxilian();
            },
            true);
        accept->setScale(kAcceptScaleX, kAcceptScaleY);
        accept->setPosition(kPendingX + kAcceptOffset, y + kAcceptRise);
        menu->addChild(accept);
        y -= kRowStep;
    }
    refine_->addChild(menu);
}

void UIZhuangshi::refine(bool max) {
    const int price = max ? kDearPrice : kCheapPrice;
    GameData* data = GameData::getIns();
    // Without a chosen ornament or enough gold the button does nothing, and no tip is shown; gold
    // equal to the price is enough.
    if (!chosen_ || data->getRmbMoney() < price) return;
    chosen_->xilian(max);
    refreshxilian();
    data->addrmbmoney(-price);
    if (!max) data->save(false);
}

void UIZhuangshi::cb_jinglian(Node*) {
    refine(false);
}

void UIZhuangshi::cb_jinglianmax(Node*) {
    refine(true);
}

void UIZhuangshi::cb_close(Node*) {
    close();
}
