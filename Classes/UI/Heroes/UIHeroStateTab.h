#pragma once
// What the item tabs of the hero screen share (equipment, fruits, treasures, elements): the hero the tab
// shows, the one embedded bag it makes on the first tap on an empty slot and then only shows and hides,
// the holder of its slot icons, and the redraw of the hero screen that keeps the screen where it stands
// (at x 20 while a bag is in view).
#include <functional>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "engine/scene/Scene.h"

class UIBag;
class UIHeroState;

class UIHeroStateTab : public CCBLayerBase {
  public:
    // The bag lies at x kBagX in the tab; the screen then stands at offwidth / 2 + 20, so that the two are
    // centred together.
    static constexpr float kBagX = 500;

    // The hero the tab shows (the hero screen's current hero); null before the first refresh.
    ActorObj* hero() const { return hero_; }
    // The embedded bag, null until the first tap on an empty slot.
    UIBag* bag() const { return bag_; }
    // Hides the bag if it has been made.
    void hidebag();
    // The slot icon with this tag, or null.
    IconItem* iconAt(int tag) const;
    // Turns every slot icon's selection frame off.
    void clearchose();

  protected:
    // The slot 1..slots in which the tab's hero holds exactly this item, or 0. Only pointers are
    // compared, so an item that has left the hero, or no longer exists, is never touched.
    template <class Item>
    int heldslot(Item* (ActorObj::*get)(int) const, const Item* item, int slots) const {
        if (!hero_ || !item) return 0;
        for (int t = 1; t <= slots; ++t)
            if ((hero_->*get)(t) == item) return t;
        return 0;
    }
    // A tap on slot `tag` of a tab that keeps one item per slot: an occupied slot highlights its icon and
    // opens the take-off pop-up whose button calls `down`; an empty one opens the bag for `fill` to fill.
    template <class Item, class Tab>
    void tapslot(int tag, void (Tab::*down)(Item*), const std::function<void(UIBag&)>& fill) {
        clearchose();
        if (IconItem* icon = iconAt(tag)) {
            icon->showchose(true);
            auto popup = createccb<EquipDetil>("EquipDetil");
            popup->setdata(shownAs<Item>(icon->item()), "卸下");
            popup->addtouch(static_cast<Tab*>(this), down);
            addpopup(popup, icon->position());
            return;
        }
        fill(*openbag());
    }
    // Makes the hero the tab's hero; the bag hides when the hero differs from the one shown.
    void sethero(ActorObj* hero);
    // The hero screen holding the tab, or null.
    UIHeroState* screen() const;
    // Makes the bag on first use (equip mode, x offwidth / 2 + 500), moves the hero screen to x 20 and
    // shows the bag. The caller fills it.
    UIBag* openbag();
    // Redraws the hero screen for the tab's hero and puts it back where it stood.
    void redrawscreen();
    // Places an item detail pop-up beside the slot at `slot` (to its right for the left column, to its
    // left for the right column) and adds it to the tab at z-order z.
    EquipDetil* addpopup(const vorlan::Ptr<EquipDetil>& popup, vorlan::Vec2 slot, int z = 0);
    // The node that holds the slot icons, made on first use.
    vorlan::Node* holder();
    // Empties the holder before a redraw.
    void clearholder();
    // Adds one slot icon showing the item to the holder, with the tag, at the position, frame off.
    template <class Item>
    IconItem* addslot(int tag, Item* item, vorlan::Vec2 position) {
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(item);
        icon->setTag(tag);
        icon->setPosition(position);
        icon->showchose(false);
        return holder()->addChild(icon);
    }

    ActorObj* hero_ = nullptr;
    UIBag* bag_ = nullptr;
    vorlan::Node* holder_ = nullptr;
};
