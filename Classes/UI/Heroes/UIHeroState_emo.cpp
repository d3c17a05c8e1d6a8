#include "Classes/UI/Heroes/UIHeroState_emo.h"

#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Widgets/EquipDetil.h"

using namespace vorlan;

namespace {

// The fruit pop-up lies above the marker.
constexpr int kPopupZ = 2;

// The fruit slot a slot button stands for: its tag for 1 and 2, slot 3 for any other.
int slotOf(int tag) {
    return tag == 1 || tag == 2 ? tag : UIHeroState_emo::kSlots;
}

}  // namespace

LayoutTable<UIHeroState_emo> UIHeroState_emo::layout() {
    return {{"sp_chose", &UIHeroState_emo::sp_chose}, {"cb_equip", &UIHeroState_emo::cb_equip}};
}

UIHeroState_emo::~UIHeroState_emo() = default;

void UIHeroState_emo::onEnter() {
    if (entered_) return;
    entered_ = true;
    if (sp_chose) sp_chose->setLocalZOrder(1);
}

void UIHeroState_emo::refresh(ActorObj* hero) {
    sethero(hero);
    holder()->setTag(kHolderTag);
    clearholder();
    if (!hero_) return;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (EMGuoshiObj* fruit = hero_->getEmo(slot)) addslot(kNoTag, fruit, kSlotPlaces[slot]);
}

void UIHeroState_emo::cb_equip(Node* sender) {
    if (!sender || !hero_) return;
    if (sp_chose) sp_chose->setPosition(sender->position());
    chose_ = sender->tag();
    const int slot = slotOf(chose_);
    if (EMGuoshiObj* fruit = hero_->getEmo(slot)) {
        auto popup = createccb<EquipDetil>("EquipDetil");
        popup->setdata(fruit, fruit->candown ? "卸下" : "");
        popup->addtouch(this, &UIHeroState_emo::equipdown);
        addpopup(popup, kSlotPlaces[slot], kPopupZ);
        return;
    }
    openbag()->apendguoshi();
}

void UIHeroState_emo::equipdown(EMGuoshiObj* fruit) {
    // Only a fruit this hero still holds, and one that may come off.
    if (heldslot<EMGuoshiObj>(&ActorObj::getEmo, fruit, kSlots) == 0 || !fruit->candown) return;
    hero_->downemgs(fruit);
    refresh(hero_);
    if (bag_) bag_->apendguoshi();
    redrawscreen();
}
