#pragma once
// UIHeroState_baowu (baowu: treasure): the treasure tab of the hero screen, with one slot per treasure
// type (water, fire, wind, thunder, light, dark). A tap on a treasure offers to take it off; a tap on an
// empty slot opens the embedded bag with the owned treasures of that type.
#include "Classes/UI/Heroes/UIHeroStateTab.h"

class BaowuObj;

class UIHeroState_baowu : public UIHeroStateTab {
  public:
    static constexpr int kSlots = 6;
    // Where the icons of types 1..6 stand (index 0 unused).
    static constexpr vorlan::Vec2 kSlotPlaces[7] = {{0, 0},     {60, 385}, {365, 385}, {60, 265},
                                                    {365, 265}, {60, 145}, {365, 145}};

    static vorlan::LayoutTable<UIHeroState_baowu> layout();
    ~UIHeroState_baowu() override;
    void onEnter() override;

    // Makes the hero the tab's hero and redraws.
    void refresh(ActorObj* hero);
    // Redraws the treasure icons; the bag calls it after putting a treasure on.
    void refreshequip();

    void cb_equip(vorlan::Node* sender);
    void cb_back(vorlan::Node* sender);
    // The detail pop-up's button: takes the treasure off.
    void equipdown(BaowuObj* treasure);

  private:
    bool entered_ = false;
};
