/*
 * Shows owned items in a scrolling grid and carries out what the player does with them: equip,
 * choose, use or sell. A fill operation copies raw pointers out of the game data, remembers which
 * fill it was and redraws the grid. A tap on an icon leads through open to a detail pop-up, whose
 * button depends on the item type and on mode. The button's action checks mode and ownership
 * again, changes the game data and fills the list anew. The game data owns the items, so a held
 * pointer can go stale and is matched by address before it is read.
 */
#include "Classes/UI/Items/UIBag.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/UseItem.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_baowu.h"
#include "Classes/UI/Heroes/UIHeroState_emo.h"
#include "Classes/UI/Heroes/UIHeroState_state.h"
#include "Classes/UI/Heroes/UIYuansu.h"
#include "Classes/UI/Heroes/UIlipinwu.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

namespace {

// The item lists of the game data, by the kind of item they hold.
template <class Item>
const auto& ownedList();
// These specialisations stand ahead of inList because an explicit specialisation has to be
// declared before the first use that would instantiate it. A new item kind needs one here, or
// inList and owned cannot look it up.
template <>
const auto& ownedList<EquipObj>() {
    return GameData::getIns()->equipvec;
}
template <>
const auto& ownedList<UseItem>() {
    return GameData::getIns()->useitemvec;
}
template <>
const auto& ownedList<ShizhuangObj>() {
    return GameData::getIns()->shizhuangvec;
}
template <>
const auto& ownedList<BaowuObj>() {
    return GameData::getIns()->baowuvec;
}
template <>
const auto& ownedList<EMGuoshiObj>() {
    return GameData::getIns()->guoshivec;
}
template <>
const auto& ownedList<YuansuObj>() {
    return GameData::getIns()->yuansuvec;
}

template <class Item>
bool inList(const Item* item) {
    // Compares addresses and reads nothing through item, so a pointer to a destroyed item may be
    // passed in and simply isn't found. Null counts as not owned. The search is linear in the
    // length of the list.
    if (!item) return false;
    const auto& list = ownedList<Item>();
    return std::any_of(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
}

// A copy of the pointers of a whole game-data list.
template <class Item>
std::vector<Item*> copyOf(const std::vector<std::unique_ptr<Item>>& list) {
    // The copies own nothing. They stay in list order and dangle as soon as the game data drops an
    // item, which is why fillicon and open look a pointer up again before using it.
    std::vector<Item*> out;
    out.reserve(list.size());
    for (const auto& p : list) out.push_back(p.get());
    return out;
}

void tip(const std::string& text, Color3B color) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, color);
}

ActorObj* currentHero() {
    MainScene* main = MainScene::getIns();
    return main ? main->choseactor : nullptr;
}

// The lowest equipment quality the gift house takes.
constexpr int kGiftQuality = 3;

}  // namespace

UIBag::~UIBag() = default;

void UIBag::onEnter() {
    CCBLayerBase::onEnter();
    // Entering the scene again keeps the first grid. The reload at the end draws a list that was
    // filled while there was no grid, since filled skips the drawing in that case.
    if (grid_) return;
    auto grid = TableView::create(this, kGridSize);
    grid->setFillOrder(FillOrder::TopDown);
    grid->setPosition(kGridPlace);
    grid_ = addChild(grid);
    grid_->reloadData();
}

// ---------------------------------------------------------------- fill operations

void UIBag::filled(BagListKind kind) {
    // Callers set their item vector first and listkind changes here before the reload, because
    // itemcount and fillicon pick the vector by listkind. The pop-up goes first as well: its item
    // may no longer be in the new list.
    listkind = kind;
    closepopup();
    if (grid_) {
        grid_->reloadData();
        grid_->scrollToTop();
    }
    showhint();
}

// An empty list says what would stand in it and where such things come from: one line a list kind.
void UIBag::showhint() {
    // Hint nodes are found by name, lb_empty followed by the number of the list kind, so the
    // enumerators from Equip to Yuansu must stay consecutive and match the layout. A hint is
    // visible just when its kind is shown and the list has no items; a missing node is skipped.
    const int shown = static_cast<int>(listkind);
    for (int kind = static_cast<int>(BagListKind::Equip); kind <= static_cast<int>(BagListKind::Yuansu);
         ++kind) {
        if (Node* hint = childByName("lb_empty" + std::to_string(kind)))
            hint->setVisible(kind == shown && itemcount() == 0);
    }
}

void UIBag::apendall() {
    equips_ = copyOf(GameData::getIns()->equipvec);
    lastfill_ = Fill::All;
    filled(BagListKind::Equip);
}

void UIBag::apend(Eqtype type) {
    // Costumes live in their own game-data list, so this slot type fills costumes_ instead of
    // equips_. It still records Fill::Slot with the type, so refill comes back through this
    // branch.
    if (type == EQ_SHIZHUANG) {
        costumes_ = copyOf(GameData::getIns()->shizhuangvec);
        slottype_ = type;
        lastfill_ = Fill::Slot;
        filled(BagListKind::Shizhuang);
        return;
    }
    equips_ = GameData::getIns()->geteqvecbytype(type);
    slottype_ = type;
    lastfill_ = Fill::Slot;
    filled(BagListKind::Equip);
}

void UIBag::apendgift() {
    // Pieces below quality 3 are left out, in line with UIlipinwu::chose, which refuses them.
    // Changing one limit without the other would offer pieces the gift house then drops.
    equips_.clear();
    for (const auto& piece : GameData::getIns()->equipvec) {
        if (piece->getQuality() >= kGiftQuality) equips_.push_back(piece.get());
    }
    lastfill_ = Fill::Gift;
    filled(BagListKind::Equip);
}

void UIBag::apenduseitem() {
    useitems_ = copyOf(GameData::getIns()->useitemvec);
    lastfill_ = Fill::UseItem;
    filled(BagListKind::UseItem);
}

void UIBag::apendshizhuang() {
    costumes_ = copyOf(GameData::getIns()->shizhuangvec);
    lastfill_ = Fill::Shizhuang;
    filled(BagListKind::Shizhuang);
}

void UIBag::apendallbaowu() {
    treasures_ = copyOf(GameData::getIns()->baowuvec);
    lastfill_ = Fill::AllBaowu;
    filled(BagListKind::Baowu);
}

void UIBag::apendbaowu(int type) {
    treasures_ = GameData::getIns()->getbaowuvecbytpye(type);
    baowutype_ = type;
    lastfill_ = Fill::Baowu;
    filled(BagListKind::Baowu);
}

void UIBag::apendguoshi() {
    fruits_ = copyOf(GameData::getIns()->guoshivec);
    lastfill_ = Fill::Guoshi;
    filled(BagListKind::Guoshi);
}

void UIBag::apendallyuansu() {
    elements_ = copyOf(GameData::getIns()->yuansuvec);
    lastfill_ = Fill::AllYuansu;
    filled(BagListKind::Yuansu);
}

void UIBag::apendyuansu(int type) {
    elements_ = GameData::getIns()->getyuansubytype(type);
    yuansutype_ = type;
    lastfill_ = Fill::Yuansu;
    filled(BagListKind::Yuansu);
}

void UIBag::refill() {
    // Repeats the last fill with the type it was given, so a filtered list stays filtered. As each
    // fill ends in filled, this also closes the pop-up and scrolls to the top. Before the first
    // fill there is nothing to repeat.
    switch (lastfill_) {
        case Fill::All:
            apendall();
            break;
        case Fill::Slot:
            apend(slottype_);
            break;
        case Fill::Gift:
            apendgift();
            break;
        case Fill::UseItem:
            apenduseitem();
            break;
        case Fill::Shizhuang:
            apendshizhuang();
            break;
        case Fill::AllBaowu:
            apendallbaowu();
            break;
        case Fill::Baowu:
            apendbaowu(baowutype_);
            break;
        case Fill::Guoshi:
            apendguoshi();
            break;
        case Fill::AllYuansu:
            apendallyuansu();
            break;
        case Fill::Yuansu:
            apendyuansu(yuansutype_);
            break;
        case Fill::None:
            break;
    }
}

// ---------------------------------------------------------------- the grid

int UIBag::itemcount() const {
    // Counts the vector that listkind selects. The other vectors may still hold pointers from
    // earlier fills; they are not read while another kind is shown.
    switch (listkind) {
        case BagListKind::Equip:
            return static_cast<int>(equips_.size());
        case BagListKind::UseItem:
            return static_cast<int>(useitems_.size());
        case BagListKind::Shizhuang:
            return static_cast<int>(costumes_.size());
        case BagListKind::Baowu:
            return static_cast<int>(treasures_.size());
        case BagListKind::Guoshi:
            return static_cast<int>(fruits_.size());
        case BagListKind::Yuansu:
            return static_cast<int>(elements_.size());
    }
    return 0;
}

int UIBag::cellCount(TableView&) {
    // Rounds up so that a partly filled last row still gets a cell. With four icons a row, 9 items
    // would give (9 + 3) / 4 = 3 rows, and an empty list gives 0.
    return (itemcount() + kPerRow - 1) / kPerRow;
}

Size UIBag::cellSize(TableView&) {
    return kRowSize;
}

TableViewCell* UIBag::cellAt(TableView& table, int index) {
    TableViewCell* cell = table.freshCell();
    // Old icons are cleared first, so a cell that is handed out again doesn't keep the previous
    // row's icons under the new ones.
    cell->removeAllChildren();
    const int n = itemcount();
    // Item number is index * kPerRow + i; the second condition ends the last row early when the
    // list runs out. The tag is the column alone, which is how selecticon finds icons within a
    // cell. A skipped item leaves its column blank, because the position depends on i and not on
    // the icons added.
    for (int i = 0; i < kPerRow && index * kPerRow + i < n; ++i) {
        auto icon = createccb<IconItem>("IconItem");
        icon->setTag(kIconTag + i);
        fillicon(*icon, index * kPerRow + i);
        // An item that left its list since the fill is not drawn.
        if (std::holds_alternative<std::monostate>(icon->item())) continue;
        icon->showchose(false);
        icon->setPosition(kIconStep * static_cast<float>(i) + kIconFirstX, kIconY);
        cell->addChild(icon);
    }
    return cell;
}

void UIBag::fillicon(IconItem& icon, int index) {
    const auto at = static_cast<std::size_t>(index);
    switch (listkind) {
        case BagListKind::Equip:
            // Returning before setdata leaves the icon without an item, and cellAt recognises that
            // as a sign not to add it. The other kinds do the same.
            if (!inList(equips_[at])) return;
            icon.setdata(equips_[at]);
            icon.addtouch(this, &UIBag::choseeq);
            return;
        case BagListKind::UseItem:
            if (!inList(useitems_[at])) return;
            // The cast makes the icon hold the ItemwithCount alternative and not UseItem. The tap
            // handler, owned and selecticon each allow for that, so dropping the cast means
            // changing them too.
            icon.setdata(static_cast<ItemwithCount*>(useitems_[at]), true);
            // The icon keeps the stack as a plain stack; it is matched by address with the owned stacks
            // before it is read as a usable item, since it may have been used up meanwhile.
            icon.addtouch(ItemHandler(this, [this](const ShownItem& shown) {
                if (!owned(shown)) {
                    refill();
                    return;
                }
                choseit(shownAs<UseItem>(shown));
            }));
            return;
        case BagListKind::Shizhuang:
            if (!inList(costumes_[at])) return;
            icon.setdata(costumes_[at]);
            icon.addtouch(this, &UIBag::choseshizhuang);
            return;
        case BagListKind::Baowu:
            if (!inList(treasures_[at])) return;
            icon.setdata(treasures_[at]);
            icon.addtouch(this, &UIBag::chosebw);
            return;
        case BagListKind::Guoshi:
            if (!inList(fruits_[at])) return;
            icon.setdata(fruits_[at]);
            icon.addtouch(this, &UIBag::chosegs);
            return;
        case BagListKind::Yuansu:
            if (!inList(elements_[at])) return;
            icon.setdata(elements_[at]);
            icon.addtouch(this, &UIBag::choseys);
            return;
    }
}

// ---------------------------------------------------------------- taps and the pop-up

bool UIBag::owned(const ShownItem& item) {
    // Only pointers are compared here: a stale one is never read through.
    if (auto* p = std::get_if<EquipObj*>(&item)) return inList(*p);
    if (auto* p = std::get_if<UseItem*>(&item)) return inList(*p);
    // Both sides are compared as ItemwithCount pointers. The owned stack is converted to the base
    // type, since a derived object and its base part need not share an address.
    if (auto* p = std::get_if<ItemwithCount*>(&item)) {
        const auto& list = GameData::getIns()->useitemvec;
        return *p && std::any_of(list.begin(), list.end(), [p](const auto& s) {
            return static_cast<const ItemwithCount*>(s.get()) == *p;
        });
    }
    if (auto* p = std::get_if<ShizhuangObj*>(&item)) return inList(*p);
    if (auto* p = std::get_if<BaowuObj*>(&item)) return inList(*p);
    if (auto* p = std::get_if<EMGuoshiObj*>(&item)) return inList(*p);
    if (auto* p = std::get_if<YuansuObj*>(&item)) return inList(*p);
    // Reached by an empty item, which is therefore never owned.
    return false;
}

// The typed handlers below exist so that each icon can be given a member function for its own item
// type; the shared work is in open.
void UIBag::choseeq(EquipObj* piece) {
    open(piece);
}
void UIBag::choseit(UseItem* stack) {
    open(stack);
}
void UIBag::choseshizhuang(ShizhuangObj* costume) {
    open(costume);
}
void UIBag::chosebw(BaowuObj* treasure) {
    open(treasure);
}
void UIBag::chosegs(EMGuoshiObj* fruit) {
    open(fruit);
}
void UIBag::choseys(YuansuObj* element) {
    open(element);
}

template <class Item>
void UIBag::open(Item* item) {
    // The old pop-up goes before the ownership check, so a failed tap leaves none behind. anchor_
    // has to be set before buildpopup, which reads it for the position.
    closepopup();
    if (!inList(item)) {
        // The item left its list since the bag was filled: show the list as it is now.
        refill();
        return;
    }
    anchor_ = selecticon(ShownItem(item));
    buildpopup(item);
}

Vec2 UIBag::selecticon(const ShownItem& item) {
    // Starts from the last anchor, which is returned unchanged when there is no grid or the item's
    // row is scrolled out of view.
    Vec2 anchor = anchor_;
    if (!grid_) return anchor;
    for (TableViewCell* cell : grid_->visibleCells()) {
        for (int j = 0; j < kPerRow; ++j) {
            auto* icon = cell->childByTag<IconItem>(kIconTag + j);
            if (!icon) continue;
            // Two forms count as a hit: the same alternative with the same pointer, or a usable
            // item whose icon holds it as a plain stack. Without the second form a UseItem would
            // never match its own icon.
            const bool hit =
                icon->item() == item || (std::holds_alternative<ItemwithCount*>(icon->item()) &&
                                         std::holds_alternative<UseItem*>(item) &&
                                         std::get<ItemwithCount*>(icon->item()) ==
                                             static_cast<ItemwithCount*>(std::get<UseItem*>(item)));
            // Called for misses too, so one pass marks the tapped icon and clears the mark on the
            // other visible ones.
            icon->showchose(hit);
            if (hit) {
                // The icon's place in the bag, through its row and the grid's scroll, a little to its left.
                const Vec2 local = toLocal(cell->toWorld(icon->position()));
                anchor = {local.x - kPopupShiftX, local.y};
            }
        }
    }
    return anchor;
}

namespace {

// The caption and action of a list kind in a mode; an empty caption: no pop-up button in that mode.
struct PopupAction {
    const char* caption = "";
    bool raiseToZero = false;  // the hero-screen pickers of treasures, fruits and elements sit at y 0
};

// Moves a pop-up so that it lies inside the visible window, wherever its anchor put it, and below the hero
// strip while the strip is shown (the strip lies above every panel).
void keepOnScreen(EquipDetil& popup) {
    Size visible = Director::shared().visibleSize();
    if (MainScene* main = MainScene::getIns(); main && main->tophero() && main->tophero()->visibleOnStage()) {
        visible.height = std::min(visible.height, MainScene::kHeroStripY);
    }
    // The size comes from the background when the layout has one, otherwise from the fixed width
    // and the pop-up's own height.
    const Size size =
        popup.s9_back ? popup.s9_back->contentSize() : Size{EquipDetil::kWidth, popup.contentSize().height};
    Node* parent = popup.parent();
    if (!parent) return;
    Vec2 world = parent->toWorld(popup.position());
    const Vec2 before = world;
    // Clamping is done in world coordinates because the parent may itself be shifted. In a window
    // 960 wide, a pop-up 300 wide at x 800 moves to 960 - 300 = 660, and one at -20 moves to 0.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a pop-up larger than the window ends up at 0.
    world.x = std::clamp(world.x, 0.0f, std::max(0.0f, visible.width - size.width));
    world.y = std::clamp(world.y, 0.0f, std::max(0.0f, visible.height - size.height));
    if (world.x != before.x || world.y != before.y) popup.setPosition(parent->toLocal(world));
}

}  // namespace

template <class Item>
EquipDetil* UIBag::buildpopup(Item* item) {
    auto popup = createccb<EquipDetil>("EquipDetil");
    popup->setPosition(anchor_);
    Node* holder = this;
    int z = kPopupZ;
    bool toZero = false;
    // The item type is settled at compile time, so each instance compiles just the actions that
    // take its own pointer type. Within a type, mode picks caption and action; a mode with no
    // action for the type passes an empty caption and adds no touch.
    if constexpr (std::is_same_v<Item, EquipObj>) {
        if (mode == BagMode::Equip) {
            popup->setdata(item, "装备");
            popup->addtouch(this, &UIBag::equip);
        } else if (mode == BagMode::Choose) {
            popup->setdata(item, "选择");
            popup->addtouch(this, &UIBag::fenjie);
        } else if (mode == BagMode::Sell) {
            popup->setdata(item, "卖出");
            popup->addtouch(this, &UIBag::sell);
        } else {
            popup->setdata(item, "");
        }
    } else if constexpr (std::is_same_v<Item, UseItem>) {
        if (mode == BagMode::Use) {
            popup->setdata(item, "使用");
            popup->addtouch(this, &UIBag::useitem);
        } else {
            popup->setdata(item, "");
        }
    } else if constexpr (std::is_same_v<Item, ShizhuangObj>) {
        if (mode == BagMode::Equip) {
            popup->setdata(item, "装备");
            popup->addtouch(this, &UIBag::dress);
        } else if (mode == BagMode::Sell) {
            popup->setdata(item, "卖出");
            popup->addtouch(this, &UIBag::sellshizhuang);
            // Beside the bag, on the node that holds the shop.
            if (parent() && parent()->parent()) {
                holder = parent()->parent();
                popup->setLocalZOrder(kShopCostumeZ);
                popup->setPositionX(anchor_.x + kShopCostumeShiftX);
            }
        } else {
            popup->setdata(item, "");
        }
    } else {
        // Treasures, fruits and elements share the same mode rules, so only the two member
        // pointers differ. Use and Choose give them no button.
        void (UIBag::*equipAction)(Item*) = nullptr;
        void (UIBag::*sellAction)(Item*) = nullptr;
        if constexpr (std::is_same_v<Item, BaowuObj>) {
            equipAction = &UIBag::equipbw;
            sellAction = &UIBag::sellbw;
        } else if constexpr (std::is_same_v<Item, EMGuoshiObj>) {
            equipAction = &UIBag::equipemgs;
            sellAction = &UIBag::sellemgs;
        } else {
            equipAction = &UIBag::equipys;
            sellAction = &UIBag::sellys;
        }
        if (mode == BagMode::Equip) {
            popup->setdata(item, "装备");
            popup->addtouch(this, equipAction);
            toZero = true;
        } else if (mode == BagMode::Sell) {
            popup->setdata(item, "卖出");
            popup->addtouch(this, sellAction);
        } else {
            popup->setdata(item, "");
        }
    }
    if (toZero) popup->setPositionY(0);
    // Remembers who was selected when the pop-up opened. canact compares this with the hero
    // selected at the press, so an item isn't put on someone else after a switch.
    popupHero_ = currentHero();
    // The pop-up must have its parent before keepOnScreen runs, since that function converts
    // through the parent and does nothing without one.
    EquipDetil* shown = holder->addChild(popup, z);
    keepOnScreen(*shown);
    // The token expires with the node. popup() tests it before handing out popupNode_, so a pop-up
    // removed by something else reads as null and not as a dangling pointer.
    popup_ = shown->watch();
    popupNode_ = shown;
    return shown;
}

EquipDetil* UIBag::popup() const {
    return popup_.expired() ? nullptr : popupNode_;
}

void UIBag::closepopup() {
    // Can be called at any time, also twice in a row: popup() answers null once the node is gone,
    // and the reset leaves the same empty state.
    if (EquipDetil* open = popup()) open->removeFromParent();
    popup_.reset();
    popupNode_ = nullptr;
}

bool UIBag::canact(BagMode needed, const ShownItem& item) const {
    // The gate in front of the button actions. mode may have changed and the item may have left
    // its list since the pop-up was built. For Equip a true answer also means that currentHero()
    // is not null, and the equip actions rely on that when they call it without a check.
    if (mode != needed || !owned(item)) return false;
    if (needed == BagMode::Equip) {
        ActorObj* hero = currentHero();
        return hero && hero == popupHero_;
    }
    return true;
}

void UIBag::cb_close(Node*) {
    closepopup();
    switch (mode) {
        case BagMode::Equip:
            // In Equip mode the bag is only hidden, so its host can show it again, and the hero
            // screen two levels up moves back to its resting x. In Choose and Sell the host goes
            // together with the bag; in Use the bag stands alone and removes itself. Removal may
            // end this object's life, so each branch returns straight after it.
            setVisible(false);
            if (parent() && parent()->parent())
                parent()->parent()->setPositionX(MainScene::offx(kHeroScreenRestX));
            return;
        case BagMode::Choose:
        case BagMode::Sell:
            if (parent()) {
                parent()->removeFromParent();
                return;
            }
            removeFromParent();
            return;
        case BagMode::Use:
            removeFromParent();
            return;
    }
    removeFromParent();
}

void UIBag::cb_change(Node*) {}

// ---------------------------------------------------------------- equip actions

template <class Host>
Host* UIBag::host() const {
    // Answers null when the bag has no parent or sits in another kind of screen, so one bag class
    // serves several hosts and the callers skip the redraw of a tab that isn't there.
    return dynamic_cast<Host*>(parent());
}

void UIBag::redrawheroscreen() {
    Node* tab = parent();
    auto* screen = tab ? dynamic_cast<UIHeroState*>(tab->parent()) : nullptr;
    if (!screen) return;
    // The position is saved and put back around the refresh, so the screen stays where it was
    // while the bag is open. Without a hero screen above the tab nothing happens.
    const Vec2 at = screen->position();
    screen->refresh(currentHero());
    screen->setPosition(at);
}

void UIBag::equip(EquipObj* piece) {
    if (!canact(BagMode::Equip, piece)) return;
    // A refusal leaves the bag and its pop-up open. After success the list is filled first, then
    // the tab's slots and the hero screen are redrawn, so all three show the same state; the fill
    // also closes the pop-up.
    if (!currentHero()->equip(piece)) {
        tip("等级不足", kit::kRed);
        return;
    }
    apend(slottype_);
    if (auto* tab = host<UIHeroState_state>()) tab->refreshequip();
    redrawheroscreen();
}

void UIBag::dress(ShizhuangObj* costume) {
    if (!canact(BagMode::Equip, costume)) return;
    // A costume goes to the main actor, whichever hero is selected, and only when its getdresshere
    // equals the main actor's id. The selected hero still has to be the one the pop-up was opened
    // for, through canact.
    MainActorObj* leader = GameData::getIns()->mainactor;
    if (!leader) return;
    if (costume->getdresshere() != leader->getId()) {
        tip("不是该职业的时装", kit::kRed);
        return;
    }
    leader->equipshizhuang(costume);
    apend(slottype_);
    if (auto* tab = host<UIHeroState_state>()) tab->refreshequip();
    redrawheroscreen();
    // Sent last, so that receivers find the costume already changed.
    Notifications::shared().post("shuaxinshizhuang", {});
}

void UIBag::equipbw(BaowuObj* treasure) {
    if (!canact(BagMode::Equip, treasure)) return;
    if (!currentHero()->equipbw(treasure)) {
        tip("等级不足", kit::kRed);
        return;
    }
    apendbaowu(baowutype_);
    if (auto* tab = host<UIHeroState_baowu>()) tab->refreshequip();
    redrawheroscreen();
}

void UIBag::equipemgs(EMGuoshiObj* fruit) {
    if (!canact(BagMode::Equip, fruit)) return;
    auto* tab = host<UIHeroState_emo>();
    // The target slot is the one selected in the tab, read before the tab is refreshed. Without
    // such a tab, 0 is passed.
    const int slot = tab ? tab->choseslot() : 0;
    currentHero()->equipemgs(fruit, slot);
    if (tab) tab->refresh(currentHero());
    redrawheroscreen();
    apendguoshi();
}

void UIBag::equipys(YuansuObj* element) {
    if (!canact(BagMode::Equip, element)) return;
    // A refusal here is silent, unlike equip and equipbw, and leaves everything as it was.
    if (!currentHero()->equipys(element)) return;
    apendyuansu(yuansutype_);
    if (auto* tab = host<UIYuansu>()) tab->refreshequip();
    redrawheroscreen();
}

// ---------------------------------------------------------------- choose and use

void UIBag::fenjie(EquipObj* piece) {
    // Takes nothing apart itself: it hands the piece to the gift house as its choice. The
    // decomposition runs later from that panel's own button, which looks the piece up in the
    // equipment list again.
    if (!canact(BagMode::Choose, piece)) return;
    if (auto* house = host<UIlipinwu>()) house->chose(piece);
}

void UIBag::useitem(UseItem* stack) {
    if (!canact(BagMode::Use, stack)) return;
    // The stack may be gone after this (its last item used).
    stack->use(1);
    // Rebuilds the list before anything else can read the old pointer, and closes the pop-up that
    // showed the stack.
    apenduseitem();
    GameData::getIns()->save(false);
}

// ---------------------------------------------------------------- sales

namespace {

// The coarse guard: balance and price, each counted in whole hundred millions, may add up to 20.
bool wouldOverflow(int balance, int price) {
    return balance / UIBag::kOverflowUnit + price / UIBag::kOverflowUnit > UIBag::kOverflowUnits;
}

// Refuses the sale of a piece with a red tip; answers whether it may be sold.
bool pieceSellable(const EquipObj& piece) {
    // Runs twice for a sale, at the button and again at the confirmation, because a gem or the
    // balance can change in between. A refusal shows its tip either time.
    if (piece.getgem()) {
        tip("镶嵌宝石无法卖出", kit::kRed);
        return false;
    }
    if (wouldOverflow(GameData::getIns()->getMoney(), piece.getAllmoney())) {
        tip("卖出后晶铢会溢出取消操作", kit::kRed);
        return false;
    }
    return true;
}

}  // namespace

void UIBag::sell(EquipObj* piece) {
    if (!canact(BagMode::Sell, piece)) return;
    if (!pieceSellable(*piece)) return;
    // Only equipment is offered with guarded set, as its price depends on the piece. The other
    // kinds sell at kFlatPrice and skip the second look at gem, balance and price.
    offersale(piece, piece->getname(), piece->getAllmoney(), true);
}

void UIBag::sellshizhuang(ShizhuangObj* costume) {
    if (!canact(BagMode::Sell, costume)) return;
    offersale(costume, costume->getname(), kFlatPrice, false);
}

void UIBag::sellbw(BaowuObj* treasure) {
    if (!canact(BagMode::Sell, treasure)) return;
    offersale(treasure, treasure->getname(), kFlatPrice, false);
}

void UIBag::sellemgs(EMGuoshiObj* fruit) {
    if (!canact(BagMode::Sell, fruit)) return;
    offersale(fruit, fruit->getname(), kFlatPrice, false);
}

void UIBag::sellys(YuansuObj* element) {
    if (!canact(BagMode::Sell, element)) return;
    offersale(element, element->getname(), kFlatPrice, false);
}

void UIBag::offersale(const ShownItem& item, const std::string& name, int price, bool guarded) {
    char text[256];
    // The length limit cuts an overlong name short instead of writing past the buffer.
    std::snprintf(text, sizeof text, "卖出%s\n获得晶铢：%d", name.c_str(), price);
    // The closure keeps this token beside a raw pointer to the bag, which alone couldn't tell
    // whether the bag still exists.
    std::weak_ptr<void> alive = watch();
    UIBag* bag = this;
    // The box may stay open while other things happen: the sale checks again that the bag is still there,
    // the item still unsold and, for a piece, still sellable.
    kit::confirmOrRun(
        [alive, bag, item, price, guarded] {
            // The token is tested before bag is used. owned is called without the bag, since it
            // looks only at the game data.
            if (alive.expired() || !owned(item)) return;
            if (guarded) {
                // std::get throws when the variant holds another type, so guarded may be true for
                // an EquipObj alone.
                EquipObj* piece = std::get<EquipObj*>(item);
                // The player agreed to the price in the text. If the piece's value has changed
                // since, the sale is dropped without paying either amount.
                if (!pieceSellable(*piece) || piece->getAllmoney() != price) return;
            }
            bag->dosale(item, price);
        },
        text, "卖出");
}

void UIBag::dosale(const ShownItem& item, int price) {
    GameData* data = GameData::getIns();
    // The price was fixed beforehand, so the item isn't read here. Once a pop call below has run,
    // its pointer is dead and the old list still contains it, so the fill has to follow at once.
    // These fills are the unfiltered ones, so after a sale the bag lists everything of that kind.
    // Usable stacks have no branch, as no sell action exists for them.
    data->addmoney(price);
    if (auto* p = std::get_if<EquipObj*>(&item)) {
        data->popequip(*p);  // the returned owner destroys the piece here
        apendall();
    } else if (auto* c = std::get_if<ShizhuangObj*>(&item)) {
        data->popshizhuang(*c);
        apendshizhuang();
    } else if (auto* b = std::get_if<BaowuObj*>(&item)) {
        data->popbaowu(*b);
        apendallbaowu();
    } else if (auto* f = std::get_if<EMGuoshiObj*>(&item)) {
        data->popemgs(*f);
        apendguoshi();
    } else if (auto* e = std::get_if<YuansuObj*>(&item)) {
        data->popyuansu(*e);
        apendallyuansu();
    }
    tip("卖出成功", kit::kGreen);
}

// The main scene's opener of the bag for using items.
void MainScene::callbag() {
    auto bag = createccb<UIBag>("UIBag");
    bag->setPosition(offx(300), 50);
    UIBag* shown = addChild(bag, kZPanel);
    // The mode is set before the list is filled and shown, since a usable item gets its button in
    // Use mode only and cb_close also chooses by mode.
    shown->mode = BagMode::Use;
    shown->apenduseitem();
    kit::makeModal(*shown);
}
