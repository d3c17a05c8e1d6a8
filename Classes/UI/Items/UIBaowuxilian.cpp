/*
 * Lists one hero's worn treasures as icons, draws the chosen one's current and pending potentials
 * in two columns, and charges for re-rolls. A posted hero arrives through the observer set in
 * onEnter and goes to refresh, which rebuilds the icons; a tap goes to showright, which sets the
 * selection that the price and accept buttons work on. Those buttons change the treasure and then
 * call showright again, so the labels are redrawn from the treasure and not patched. onEnter must
 * have created list_ and values_ before refresh or showright runs.
 */
#include "Classes/UI/Items/UIBaowuxilian.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/UITopHero.h"

using namespace vorlan;

namespace {

// Marks a potential whose level equals its slot's cap; the others are drawn in magenta.
constexpr Color3B kFullColour{220, 80, 20};
constexpr Color3B kMagenta{255, 0, 255};
constexpr Color3B kYellow{255, 255, 0};
constexpr int kFontSize = 18;
// The two columns' origins and their labels' offsets from it.
constexpr float kCurrentX = 280, kPendingX = 540;
// Value and level labels are anchored at their right edge, so these offsets are where their text
// ends. In the current column (origin 280) the value ends at 460, the level at 500, and the star
// starts at 502.
constexpr float kNameOffset = 20, kValueOffset = 180, kLevelOffset = 220, kStarOffset = 222, kCapOffset = 224;
// The treasure list: two a row, rows kListStepY apart from the top.
constexpr float kListX = 110, kListStepX = 110, kListY = 448, kListStepY = 102;
// The panel's own drop and that of its accept buttons.
constexpr float kPanelY = -50, kAcceptY = -10;
constexpr const char* kStarFrame = "smallStar_icon.png";

// The result is cut at 127 characters, because snprintf keeps one of the 128 bytes for the
// terminator.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char out[128];
    std::snprintf(out, sizeof out, pattern, args...);
    return out;
}

void addLabel(Node& node, const std::string& text, Color3B colour, Vec2 at, Vec2 anchor) {
    auto label = Label::create(text, "Arial", kFontSize);
    label->setColor(colour);
    label->setAnchor(anchor);
    label->setPosition(at);
    node.addChild(label);
}

void redTip(const std::string& text) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, kit::kRed);
}

}  // namespace

int UIBaowuxilian::capOf(int slot) {
    return slot >= 0 && slot < kSlots ? kCaps[slot] : 0;
}

LayoutTable<UIBaowuxilian> UIBaowuxilian::layout() {
    return {
        {"nd_tihuan", &UIBaowuxilian::nd_tihuan},   {"cb_close", &UIBaowuxilian::cb_close},
        {"cb_tihuan", &UIBaowuxilian::cb_tihuan},   {"cb_jinbi", &UIBaowuxilian::cb_jinbi},
        {"cb_jingzhu", &UIBaowuxilian::cb_jingzhu}, {"cb_jinbimax", &UIBaowuxilian::cb_jinbimax},
    };
}

// A re-roll does not save by itself here, so this save covers rolls and charges made since the
// last acceptance.
UIBaowuxilian::~UIBaowuxilian() {
    GameData::getIns()->save(false);
}

// The entered_ guard keeps a second entry from adding another dimmer, more holder nodes and a
// second observer.
void UIBaowuxilian::onEnter() {
    if (entered_) return;
    entered_ = true;
    setPositionY(kPanelY);
    kit::addDimmer(*this);
    list_ = addChild(Node::create());
    values_ = addChild(Node::create());
    if (nd_tihuan) {
        nd_tihuan->setPositionY(kAcceptY);
        nd_tihuan->setVisible(false);
    }
    // The pointer form of any_cast gives null for a payload of another type, so such a post is
    // ignored. A null ActorObj* does pass and empties the panel.
    observe("xuanzhongjuese", [this](const std::any& hero) {
        if (auto* const* h = std::any_cast<ActorObj*>(&hero)) refresh(*h);
    });
    kit::makeModal(*this);
}

// Drops the selection together with the old icons, so a button pressed after a hero change cannot
// work on the previous hero's treasure. A null hero leaves the lists empty.
void UIBaowuxilian::refresh(ActorObj* hero) {
    treasures_.clear();
    hero_ = hero;
    list_->removeAllChildren();
    values_->removeAllChildren();
    selected_ = nullptr;
    if (nd_tihuan) nd_tihuan->setVisible(false);
    if (hero_) {
        // Slots count from 1 and empty ones are skipped, so an index in treasures_ is not a slot
        // number: treasures in slots 2 and 5 get indices 0 and 1.
        for (int type = 1; type <= ActorObj::kBaowuSlots; ++type)
            if (BaowuObj* treasure = hero_->getBaowu(type)) treasures_.push_back(treasure);
    }
    for (std::size_t i = 0; i < treasures_.size(); ++i) {
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(treasures_[i]);
        icon->addtouch(this, &UIBaowuxilian::showright);
        icon->showchose(false);
        // Index 3 is the right icon of the second row: x = 110 + 110 = 220, y = 448 - 102 = 346.
        icon->setPosition(kListX + kListStepX * static_cast<float>(i % 2),
                          kListY - kListStepY * static_cast<float>(i / 2));
        // The tag is the index in treasures_; showright uses it to find the icon again.
        list_->addChild(icon, 0, static_cast<int>(i));
    }
    showhints();
}

// Until a treasure is chosen the value side says what to do, or that the hero wears none.
void UIBaowuxilian::showhints() {
    if (Node* hint = childByName("lb_empty")) hint->setVisible(treasures_.empty());
    if (Node* hint = childByName("lb_pick")) hint->setVisible(!treasures_.empty() && !selected_);
}

// Also serves as the redraw after a re-roll or an acceptance, called with the treasure already
// selected. Null clears the values and the highlight and hides the accept buttons.
void UIBaowuxilian::showright(BaowuObj* treasure) {
    selected_ = treasure;
    values_->removeAllChildren();
    for (std::size_t i = 0; i < treasures_.size(); ++i) {
        if (auto* icon = list_->childByTag<IconItem>(static_cast<int>(i)))
            icon->showchose(treasures_[i] == treasure);
    }
    // Until a first re-roll has filled the pending set there is nothing to accept, so the buttons
    // stay hidden.
    const bool pending = treasure && !treasure->newprovec.empty();
    if (nd_tihuan) nd_tihuan->setVisible(pending);
    showhints();
    if (!treasure) return;
    addColumn(treasure->provec, kCurrentX, false);
    addColumn(treasure->newprovec, kPendingX, true);
}

// Draws the rows of one set, the last slot lowest. A set longer than the eight slots (a damaged save)
// shows its first eight.
void UIBaowuxilian::addColumn(const std::vector<baowuqianneng>& list, float x0, bool pending) {
    const int rows = std::min(static_cast<int>(list.size()), kSlots);
    for (int k = rows - 1; k >= 0; --k) {
        const baowuqianneng& potential = list[static_cast<std::size_t>(k)];
        // With eight rows slot 7 lies at 120 and slot 0 at 120 + 50 * 7 = 470. A set of three
        // starts at 120 too, with slot 0 at 220.
        const float y = kRowBottom + kRowStep * static_cast<float>(rows - 1 - k);
        const int cap = capOf(k);
        const bool full = potential.lv == cap;
        const Color3B colour = full ? kFullColour : kMagenta;
        addLabel(*values_, ItemBase::getnamebyPROPERTYeasy(potential.pro), colour, {x0 + kNameOffset, y},
                 {0, 0});
        addLabel(*values_,
                 ItemBase::getvaulebyPROPERTYbaowu(potential.pro, potential.getVaule(potential.pro)), colour,
                 {x0 + kValueOffset, y}, {1, 0});
        addLabel(*values_, full ? std::string("满") : format("%d", potential.lv), kYellow,
                 {x0 + kLevelOffset, y}, {1, 0});
        // The pending column states the cap, so the player can judge a rolled level against it;
        // the current column has a star there instead.
        if (pending) {
            addLabel(*values_, format("(max:%d)", cap), kYellow, {x0 + kCapOffset, y}, {0, 0});
        } else {
            auto star = Sprite::createWithFrame(kStarFrame);
            star->setAnchor({0, 0});
            star->setPosition(x0 + kStarOffset, y);
            values_->addChild(star);
        }
    }
}

// Works in the order check, roll, charge, redraw. A missing selection or a short balance returns
// before the roll, so a refusal changes neither the treasure nor the balance.
void UIBaowuxilian::reroll(Price price) {
    if (!selected_) {
        redTip("请选择宝物");
        return;
    }
    GameData* data = GameData::getIns();
    switch (price) {
        case Price::Gold:
            // A balance equal to the price is enough: 5 gold pays for a re-roll and leaves 0.
            if (data->getRmbMoney() < kGoldPrice) return redTip("金币不足");
            break;
        case Price::MaxGold:
            if (data->getRmbMoney() < kMaxGoldPrice) return redTip("金币不足");
            break;
        case Price::Money:
            if (data->getMoney() < kMoneyPrice) return redTip("晶铢不足");
            break;
    }
    // The flag is true for the 1000 gold re-roll alone; the gold and jingzhu re-rolls roll alike
    // and differ in price.
    selected_->xilian(price == Price::MaxGold);
    switch (price) {
        case Price::Gold:
            data->addrmbmoney(-kGoldPrice);
            break;
        case Price::MaxGold:
            data->addrmbmoney(-kMaxGoldPrice);
            break;
        case Price::Money:
            data->addmoney(-kMoneyPrice);
            break;
    }
    showright(selected_);
}

void UIBaowuxilian::cb_jinbi(Node*) {
    reroll(Price::Gold);
}

void UIBaowuxilian::cb_jingzhu(Node*) {
    reroll(Price::Money);
}

void UIBaowuxilian::cb_jinbimax(Node*) {
    reroll(Price::MaxGold);
}

// Saves at once, unlike a re-roll, after the redraw has shown the taken value.
void UIBaowuxilian::cb_tihuan(Node* sender) {
    if (!selected_ || !sender) return;
    selected_->tihuan(sender->tag());
    showright(selected_);
    GameData::getIns()->save(false);
}

void UIBaowuxilian::cb_close(Node*) {
    // Hides the hero strip that callbaowuxilian showed along with the panel.
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}

// The main scene's opener of the treasure re-roll panel.
void MainScene::callbaowuxilian() {
    if (tophero()) tophero()->settype(0);
    auto panel = createccb<UIBaowuxilian>("UIBaowuxilian");
    panel->setPositionX(offx(0));
    addChild(panel, kZPanel);
    showtophero(true);
}
