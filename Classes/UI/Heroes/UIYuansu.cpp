/*
 * Draws a hero's worn elements as icons, one place per type from 1 to 8, and routes slot taps.
 * refresh sets the hero, then refreshequip rebuilds the icons from nothing. The same type number
 * serves as loop index, slot tag and bag filter, so the three must stay in step.
 */
#include "Classes/UI/Heroes/UIYuansu.h"

#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

LayoutTable<UIYuansu> UIYuansu::layout() {
    return {{"cb_equip", &UIYuansu::cb_equip}, {"cb_back", &UIYuansu::cb_back}};
}

UIYuansu::~UIYuansu() = default;

void UIYuansu::onEnter() {
    if (entered_) return;
    entered_ = true;
    holder();
}

void UIYuansu::refresh(ActorObj* hero) {
    sethero(hero);
    refreshequip();
}

void UIYuansu::refreshequip() {
    clearholder();
    if (!hero_) return;
    for (int type = 1; type <= kSlots; ++type)
        if (YuansuObj* element = hero_->getYuansu(type)) addslot(type, element, kSlotPlaces[type]);
}

void UIYuansu::cb_equip(Node* sender) {
    if (!sender || !hero_) return;
    const int tag = sender->tag();
    if (tag < 1 || tag > kSlots) return;
    tapslot(tag, &UIYuansu::equipdown, [tag](UIBag& bag) { bag.apendyuansu(tag); });
}

void UIYuansu::equipdown(YuansuObj* element) {
    // The slot is looked up before downys empties it; 0 counts as not worn and ends the call with
    // nothing changed.
    const int type = heldslot(&ActorObj::getYuansu, element, kSlots);
    if (type == 0) return;
    hero_->downys(type);
    refreshequip();
    if (bag_) bag_->apendyuansu(type);
    redrawscreen();
}

void UIYuansu::cb_back(Node*) {
    if (UIHeroState* s = screen()) {
        s->showstate();
        s->setPositionX(MainScene::offx(UIHeroState::kRestX));
    }
}
