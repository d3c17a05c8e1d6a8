/*
 * Draws an icon for each treasure the hero holds, tagged with its type from 1 to 6. That number
 * links the steps: a tap finds the icon by it, and for an empty slot it tells the bag which type
 * to list. Taking a treasure off changes the hero first, then redraws the slots, the bag and the
 * whole screen.
 */
#include "Classes/UI/Heroes/UIHeroState_baowu.h"

#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

LayoutTable<UIHeroState_baowu> UIHeroState_baowu::layout() {
    return {{"cb_equip", &UIHeroState_baowu::cb_equip}, {"cb_back", &UIHeroState_baowu::cb_back}};
}

UIHeroState_baowu::~UIHeroState_baowu() = default;

void UIHeroState_baowu::onEnter() {
    if (entered_) return;
    entered_ = true;
    holder();
}

void UIHeroState_baowu::refresh(ActorObj* hero) {
    sethero(hero);
    refreshequip();
}

void UIHeroState_baowu::refreshequip() {
    clearholder();
    if (!hero_) return;
    for (int type = 1; type <= kSlots; ++type)
        if (BaowuObj* treasure = hero_->getBaowu(type)) addslot(type, treasure, kSlotPlaces[type]);
}

void UIHeroState_baowu::cb_equip(Node* sender) {
    if (!sender || !hero_) return;
    const int tag = sender->tag();
    if (tag < 1 || tag > kSlots) return;
    tapslot(tag, &UIHeroState_baowu::equipdown, [tag](UIBag& bag) { bag.apendbaowu(tag); });
}

void UIHeroState_baowu::equipdown(BaowuObj* treasure) {
    // The pop-up may still be open after the treasure has left the hero, so its type is looked up
    // again; 0 means it is no longer held.
    const int type = heldslot(&ActorObj::getBaowu, treasure, kSlots);
    if (type == 0) return;
    hero_->downbw(type);
    refreshequip();
    if (bag_) bag_->apendbaowu(type);
    redrawscreen();
}

void UIHeroState_baowu::cb_back(Node*) {
    if (UIHeroState* s = screen()) {
        s->showstate();
        // Undoes the sideways shift that openbag gave the screen.
        s->setPositionX(MainScene::offx(UIHeroState::kRestX));
    }
}
