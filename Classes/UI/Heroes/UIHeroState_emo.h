#pragma once
// UIHeroState_emo (emo guoshi: the demon fruits): the fruit tab of the hero screen, with the hero's three
// fruit slots. A tap on a slot marks it as the chosen slot; a fruit there offers to be taken off (the
// hero's innate fruit cannot be), an empty slot opens the embedded bag with every owned fruit, which puts
// the picked fruit into the chosen slot.
#include "Classes/UI/Heroes/UIHeroStateTab.h"

class EMGuoshiObj;

class UIHeroState_emo : public UIHeroStateTab {
  public:
    // The holder of the fruit icons carries this tag.
    static constexpr int kHolderTag = 10086;
    static constexpr int kSlots = 3;
    // Where the icons of slots 1..3 stand (index 0 unused).
    static constexpr vorlan::Vec2 kSlotPlaces[4] = {{0, 0}, {85, 270}, {347, 270}, {222, 99}};

    static vorlan::LayoutTable<UIHeroState_emo> layout();
    ~UIHeroState_emo() override;
    void onEnter() override;

    // Makes the hero the tab's hero and redraws; the bag calls it after putting a fruit on.
    void refresh(ActorObj* hero);
    // The fruit slot (1..3) last tapped, which the bag fills; 0 before any tap.
    int choseslot() const { return chose_; }

    void cb_equip(vorlan::Node* sender);
    // The detail pop-up's button: takes the fruit off.
    void equipdown(EMGuoshiObj* fruit);

    vorlan::Sprite* sp_chose = nullptr;  // the marker on the last tapped slot

  private:
    int chose_ = 0;
    bool entered_ = false;
};
