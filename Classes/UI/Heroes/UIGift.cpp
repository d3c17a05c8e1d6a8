/*
 * Shows one hero's favour level, its bonuses and the gifts that raise it. The hero arrives through
 * the "xuanzhongjuese" notification, and refresh() then empties holder_ and redraws what depends
 * on that hero; until then hero_ is null and the giving handlers do nothing. The gift table reads
 * GameData's haoganvec through cellCount() and cellAt(). Touching a gift leads from choseitem() to
 * a detail pop-up and on to use(), which opens the giving dialog; gold through boost() and the
 * automatic dialog of cb_yijian() are the other ways to raise favour.
 */
#include "Classes/UI/Heroes/UIGift.h"

#include <any>
#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/UI/Heroes/UIGiftSongli.h"
#include "Classes/UI/Heroes/UIGiftSongliauto.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/SkillDetil.h"
#include "Classes/UI/Widgets/UITopHero.h"

using namespace vorlan;

namespace {

using kit::format;
using kit::setShown;
using kit::setText;

constexpr Vec2 kPortraitPlace{45, 318};
constexpr Vec2 kLikePlace{320, 70};
constexpr Vec2 kDislikePlace{455, 70};
constexpr Vec2 kSkillNamePlace{30, 90};
constexpr Vec2 kSkillNeedPlace{30, 60};
constexpr Vec2 kSkillIconPlace{210, 75};
constexpr float kSkillIconScale = 0.8f;
constexpr Color3B kSkillColour{255, 150, 55};
constexpr Vec2 kNeedPlace{280, 205};
constexpr Vec2 kTablePlace{530, 20};
constexpr Size kTableSize{220, 380};
// The gift pop-up keeps within a 1024-wide screen (the panel stands at x 100).
constexpr Vec2 kDetailPlace{650, 100};
// Icons of a gift row: x = kIconX + kIconStep × position, at kIconY.
constexpr float kIconX = 50, kIconStep = 100, kIconY = 45;
// choseitem looks at no more icons than this in a cell.
constexpr int kMostIconsPerCell = 7;
// The bonus kinds the panel shows.
constexpr int kHpKind = 1, kPhysicalDefence = 9, kBishaDefence = 10, kMagicDefence = 11;
constexpr float kFull = 100;

// The icons of the gift kinds 1..5.
constexpr const char* kKindIcons[] = {"icon/item/tongshi.png", "icon/item/tongji.png",
                                      "icon/item/tognshu.png", "icon/item/tongchu.png",
                                      "icon/item/tongyue.png"};

// The text is placed by its lower left corner. The node owns the label; the returned pointer is
// borrowed, for further styling.
Label* addLabel(Node& node, const std::string& text, float size, Vec2 at) {
    auto label = Label::create(text, "Arial", size);
    label->setAnchor({0, 0});
    label->setPosition(at);
    return node.addChild(label);
}

// The favour-state entry of a favour level, or null past the table.
const Json::Value& favourState(int level) {
    // Entries are keyed by the level written as text, so level 3 is looked up as "3".
    return recordjson::member(GameData::getIns()->giftstatedata, itoa(level));
}

}  // namespace

LayoutTable<UIGift> UIGift::layout() {
    return {
        {"nd_cur", &UIGift::nd_cur},     {"nd_next", &UIGift::nd_next},     {"nd_exp", &UIGift::nd_exp},
        {"sp_exp", &UIGift::sp_exp},     {"lb_hp1", &UIGift::lb_hp1},       {"lb_mf1", &UIGift::lb_mf1},
        {"lb_bf1", &UIGift::lb_bf1},     {"lb_wf1", &UIGift::lb_wf1},       {"lb_hp2", &UIGift::lb_hp2},
        {"lb_mf2", &UIGift::lb_mf2},     {"lb_bf2", &UIGift::lb_bf2},       {"lb_wf2", &UIGift::lb_wf2},
        {"lb_lv", &UIGift::lb_lv},       {"lb_exp", &UIGift::lb_exp},       {"cb_close", &UIGift::cb_close},
        {"cb_jinbi", &UIGift::cb_jinbi}, {"cb_yijian", &UIGift::cb_yijian}, {"nd_likes", &UIGift::nd_likes},
    };
}

std::string UIGift::kindIcon(int kind) {
    // Guards the array index below. kKindIcons must hold one path for each kind from kFirstKind to
    // kLastKind, in that order; the first kind takes index 0.
    if (kind < kFirstKind || kind > kLastKind) return {};
    return kKindIcons[kind - kFirstKind];
}

UIGift::~UIGift() {
    // Saving in the destructor covers every way the panel can go, not just the close button.
    GameData::getIns()->save(false);
}

void UIGift::onEnter() {
    if (entered_) return;
    entered_ = true;
    kit::addDimmer(*this);
    observe("xuanzhongjuese", [this](const std::any& hero) {
        // The pointer form of any_cast gives null for a payload of another type, so such a
        // notification is ignored. A null hero does get through, and refresh() handles it.
        if (auto* const* h = std::any_cast<ActorObj*>(&hero)) refresh(*h);
    });
    kit::makeModal(*this);
    auto table = TableView::create(this, kTableSize);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTablePlace);
    table_ = addChild(table);
    // Holds what belongs to the current hero, so that one call can clear it. refresh() uses it
    // without a test, so it must exist before the first hero is announced.
    holder_ = addChild(Node::create());
    if (lb_exp) lb_exp->setLocalZOrder(1);
    table_->reloadData();
}

void UIGift::refresh(ActorObj* hero) {
    // Also removes the skill pop-up and giving dialogs opened from holder_, which were made for
    // the hero shown before. The favour bar hangs under nd_exp and survives.
    holder_->removeAllChildren();
    hero_ = hero;
    if (!hero_) return;
    auto portrait = createccb<IconHero>("IconHero");
    portrait->setdata(hero_);
    portrait->showchose(false);
    portrait->showname(false);
    portrait->setPosition(kPortraitPlace);
    holder_->addChild(portrait);
    // The main hero has no liked or disliked kinds and no favour skill shown, so the area is
    // hidden and both drawing steps are skipped.
    setShown(nd_likes, !hero_->isMain());
    if (!hero_->isMain()) {
        drawLikes();
        drawSkill();
    }
    setText(lb_lv, format("LV.%d", hero_->gethaoganlv()));
    drawBar();
    drawBonuses();
}

// The liked and the disliked kind's icons; a kind outside 1..5 has no icon and shows none.
void UIGift::drawLikes() {
    const std::pair<int, Vec2> kinds[] = {{hero_->getlike(), kLikePlace},
                                          {hero_->getunlike(), kDislikePlace}};
    for (const auto& [kind, place] : kinds) {
        const std::string icon = kindIcon(kind);
        if (icon.empty()) continue;
        auto sprite = Sprite::create(icon);
        sprite->setPosition(place);
        holder_->addChild(sprite);
    }
}

// The favour skill the hero still has to learn, with its icon opening the skill's pop-up.
void UIGift::drawSkill() {
    const int skillId = hero_->getgiftskill();
    const int skillLevel = hero_->getgiftskilllv();
    // A skill needing level 5 is drawn at favour level 4 and left out from level 5 on. An id of 0
    // means there is no skill to draw.
    if (skillId == 0 || hero_->gethaoganlv() >= skillLevel) return;
    DT_Skill* skill = GameData::getIns()->getSkillbyIdx(skillId);
    Label* name = addLabel(*holder_, skill->getName(), 22, kSkillNamePlace);
    name->setColor(kSkillColour);
    addLabel(*holder_, format("需要好感等级:%d", skillLevel), 18, kSkillNeedPlace);
    auto icon = Sprite::create("icon/skill/" + skill->getIcon());
    icon->setScale(kSkillIconScale);
    icon->setPosition(kSkillIconPlace);
    Sprite* shown = holder_->addChild(icon);
    TouchListener* listener = shown->addTouchListener(false);
    listener->onBegan = [this, shown, skill](const Touch& touch) {
        if (!shown->hitTest(touch.location)) return false;
        auto detail = createccb<SkillDetil>("SkillDetil");
        detail->setdata(skill);
        // Placed in holder_, so choosing another hero takes the pop-up away too.
        holder_->addChild(detail);
        return true;
    };
}

// The favour bar and its numbers. Where the tables end the need is 0: the bar shows full instead of
// dividing by it.
void UIGift::drawBar() {
    // Runs once: the first call swaps the layout's sprite for a progress bar in the same place,
    // and later calls just set the percentage.
    if (!bar_ && sp_exp && nd_exp) {
        const SpriteFrame& frame = sp_exp->frame();
        auto bar = frame.texture ? ProgressBar::create(frame.texture->path()) : makeNode<ProgressBar>();
        bar->setPosition(sp_exp->position());
        bar->setAnchor({0, 0});
        bar->setMidpoint({0, 0});
        // With the midpoint at the left and change along x alone, the bar grows from left to right
        // at full height.
        bar->setChangeRate({1, 0});
        bar_ = nd_exp->addChild(bar);
        // The position and texture path must be read before this, since removal may destroy the
        // sprite. Clearing the pointer keeps it from dangling.
        sp_exp->removeFromParent();
        sp_exp = nullptr;
    }
    const int have = hero_->gethaoganExp();
    const int need = hero_->getnexthaoganext();
    setText(lb_exp, format("%d/%d", have, need));
    if (!bar_) return;
    // 30 of 120 gives 25 percent. Experience beyond the need, such as 150 of 120, gives 125 and is
    // held at 100 below.
    const float percent = need > 0 ? static_cast<float>(have) / static_cast<float>(need) * kFull : kFull;
    bar_->setPercentage(percent > kFull ? kFull : percent);
}

void UIGift::drawBonuses() {
    const int level = hero_->gethaoganlv();
    if (hero_->canhaogan()) {
        setShown(nd_next, true);
        // The labels ending in 1 show the next level and those ending in 2 the current one. The
        // argument order is hp, wf, bf, mf and must match fillBonuses().
        fillBonuses(level + 1, lb_hp1, lb_wf1, lb_bf1, lb_mf1);
    } else {
        setShown(nd_next, false);
        // When the hero can't advance, the entry of the next level supplies the requirement to
        // print: at level 4, entry "5" is read.
        const Json::Value& next = favourState(level + 1);
        // Past the last favour level there is nothing left to require.
        const std::string need =
            next.isObject() ? format("需要等级大于%d级或%d次转生", recordjson::getInt(next, "needLevel"),
                                     recordjson::getInt(next, "needRebirth"))
                            : std::string("好感已达最高等级");
        // Added to holder_, so the next refresh() removes it before a new text is drawn.
        addLabel(*holder_, need, 16, kNeedPlace);
    }
    // Level 0 has no current bonuses to show, so that block is hidden.
    if (level != 0) {
        fillBonuses(level, lb_hp2, lb_wf2, lb_bf2, lb_mf2);
        setShown(nd_cur, true);
    } else {
        setShown(nd_cur, false);
    }
}

// The four labels start at 0, so a kind the level does not grant never shows another hero's number.
void UIGift::fillBonuses(int level, Label* hp, Label* wf, Label* bf, Label* mf) {
    for (Label* label : {hp, wf, bf, mf}) setText(label, "0");
    // The list holds pairs of kind and value: [[1,200],[9,30]] sets hp to 200 and wf to 30 and
    // leaves the other two at 0. Kinds without a label are passed over, and if a kind appears
    // twice the later value stands.
    const Json::Value& info = recordjson::member(favourState(level), "info");
    for (int i = 0; i < recordjson::size(info); ++i) {
        const Json::Value& pair = recordjson::at(info, i);
        const int kind = recordjson::asInt(recordjson::at(pair, 0));
        const std::string value = itoa(recordjson::asInt(recordjson::at(pair, 1)));
        if (kind == kHpKind) setText(hp, value);
        if (kind == kPhysicalDefence) setText(wf, value);
        if (kind == kBishaDefence) setText(bf, value);
        if (kind == kMagicDefence) setText(mf, value);
    }
}

void UIGift::reloadtable() {
    // table_ is null until onEnter() has built it, so an earlier call does nothing.
    if (table_) table_->reloadData();
}

int UIGift::cellCount(TableView&) {
    const int n = static_cast<int>(GameData::getIns()->haoganvec.size());
    // Adding the remainder equals rounding up for one or two icons a row: 5 stacks at 2 a row give
    // 2 + 1 = 3 rows. With more icons a row the sum would count too many, so this has to change
    // along with kIconsPerRow.
    return n / kIconsPerRow + n % kIconsPerRow;
}

Size UIGift::cellSize(TableView&) {
    return kCellSize;
}

TableViewCell* UIGift::cellAt(TableView& table, int index) {
    TableViewCell* cell = table.freshCell();
    const auto& stacks = GameData::getIns()->haoganvec;
    for (int i = 0; i < kIconsPerRow; ++i) {
        const std::size_t at = static_cast<std::size_t>(index) * kIconsPerRow + static_cast<std::size_t>(i);
        // Ends the last row when the stacks run out: at 2 icons a row, row 2 covers stacks 4 and
        // 5, and with 5 stacks it stops before 5.
        if (at >= stacks.size()) break;
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(static_cast<ItemwithCount*>(stacks[at].get()), true);
        // Tags must run on without gaps from kIconTag, because choseitem() stops at the first one
        // missing in a cell.
        icon->setTag(kIconTag + i);
        icon->showchose(false);
        icon->setPosition(kIconX + kIconStep * static_cast<float>(i), kIconY);
        icon->addtouch(this, &UIGift::choseitem);
        // Has to follow setdata(), since the plate is sized from the finished count text.
        badgecount(*icon);
        cell->addChild(icon);
    }
    return cell;
}

void UIGift::badgecount(IconItem& icon) {
    Label* count = icon.countLabel();
    if (!count) return;
    // The count stands on a small dark plate in the picture's corner, inside the quality frame.
    constexpr Vec2 kCorner{34, -34};
    constexpr float kPad = 4;
    count->setAnchor({1, 0});
    count->setPosition(kCorner);
    count->setLocalZOrder(2);
    const Size text = count->contentSize();
    auto plate = LayerColor::create({14, 42, 71, 220}, {text.width + 2 * kPad, text.height});
    // The text is anchored at its right edge, so it extends left from x 34. A text 20 wide covers
    // 14 to 34, and its plate, 28 wide, covers 10 to 38, which leaves 4 on each side. The plate's
    // order 1 keeps it beneath the count at 2.
    plate->setPosition(kCorner.x - text.width - kPad, kCorner.y);
    plate->setName("count_plate");
    icon.addChild(plate, 1);
}

void UIGift::choseitem(HaoganItem* gift) {
    for (TableViewCell* cell : table_->visibleCells()) {
        for (int i = 0; i < kMostIconsPerCell; ++i) {
            auto* icon = cell->childByTag<IconItem>(kIconTag + i);
            if (!icon) break;
            // Marks the touched gift and unmarks the others in one pass. The choice isn't stored:
            // a cell built later by cellAt() starts unmarked.
            icon->showchose(shownAs<HaoganItem>(icon->item()) == gift);
        }
    }
    auto detail = createccb<EquipDetil>("EquipDetil");
    detail->setdata(gift, "使用");
    detail->addtouch(this, &UIGift::use);
    detail->setPosition(kDetailPlace);
    // Added to the panel itself and not to holder_, so a refresh() leaves this pop-up open; use()
    // takes whichever hero is current when it is pressed.
    addChild(detail);
}

void UIGift::use(HaoganItem* gift) {
    if (!hero_) return;
    auto dialog = createccb<UIsongli>("UIsongli");
    // As a child of holder_, the dialog goes when another hero is chosen and can't go on giving to
    // the former one.
    holder_->addChild(dialog);
    dialog->setdata(gift, hero_);
}

void UIGift::cb_jinbi(Node*) {
    if (!hero_) return;
    MainScene* main = MainScene::getIns();
    if (!hero_->canhaogan()) {
        if (main) main->messagebox(true, {}, "暂时无法提升", "金币提升");
        return;
    }
    // The question may be answered after the panel is gone. The lambda holds a bare this, so it
    // tests this weak pointer before it touches the panel.
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive] {
            if (!alive.expired()) boost();
        },
        "是否花费2000金币提升100000好感", "金币提升");
}

// 2000 gold for 100000 favour exp; the gain may raise several favour levels.
void UIGift::boost() {
    GameData* data = GameData::getIns();
    if (!hero_) return;
    // Checked here and not when the button is pressed, because the gold may have changed by the
    // time the question is answered. Exactly kBoostGold is enough.
    if (data->getRmbMoney() < kBoostGold) {
        if (MainScene* main = MainScene::getIns()) main->messagebox(true, {}, "金币不足", "金币提升");
        return;
    }
    hero_->gainhaoganexp(kBoostFavour);
    data->addrmbmoney(-kBoostGold);
    // Redraws the level, bar and bonuses, as the gain may have changed each of them.
    refresh(hero_);
}

void UIGift::cb_yijian(Node*) {
    if (!hero_) return;
    bool any = false;
    for (const auto& stack : GameData::getIns()->haoganvec) {
        // Looks for one stack that can be given. If the hero dislikes kind 2 and there are just
        // kind 2 stacks, the tip appears; a single kind 4 stack opens the dialog. For the main
        // hero any stack will do, and an empty list always ends in the tip.
        if (stack->getGift_type() != hero_->getunlike() || hero_->isMain()) {
            any = true;
            break;
        }
    }
    if (!any) {
        if (MainScene* main = MainScene::getIns()) main->showtip("无礼物可以送", kit::kRed);
        return;
    }
    auto dialog = createccb<UIsongliauto>("UIsongliauto");
    holder_->addChild(dialog);
    dialog->setdata(hero_);
}

void UIGift::cb_close(Node*) {
    // Undoes the showtophero(true) of callhaogan(). Saving is left to the destructor.
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}

// The main scene's opener of the favour panel.
void MainScene::callhaogan() {
    if (tophero()) tophero()->settype(0);
    auto panel = createccb<UIGift>("UIGift");
    panel->setPositionX(offx(UIGift::kX));
    // The panel goes in before showtophero(true), because its onEnter() registers the observer and
    // builds holder_. A hero announced before that would not reach the panel.
    addChild(panel, kZPanel);
    showtophero(true);
}
