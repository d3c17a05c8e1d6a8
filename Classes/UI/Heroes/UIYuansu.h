#pragma once
// UIYuansu (yuansu: element): the element panel of the hero screen, with one slot per element type
// (attack, four defences, life, two skills). A tap on an element offers to take it off; a tap on an empty
// slot opens the embedded bag with the owned elements of that type.
#include "Classes/UI/Heroes/UIHeroStateTab.h"

class YuansuObj;

class UIYuansu : public UIHeroStateTab {
  public:
    static constexpr int kSlots = 8;
    // Where the icons of types 1..8 stand (index 0 unused).
    static constexpr vorlan::Vec2 kSlotPlaces[9] = {{0, 0},    {60, 385},  {365, 385}, {60, 285}, {365, 285},
                                                    {60, 185}, {365, 185}, {60, 85},   {365, 85}};

    static vorlan::LayoutTable<UIYuansu> layout();
    ~UIYuansu() override;
    void onEnter() override;

    // Makes the hero the panel's hero and redraws.
    void refresh(ActorObj* hero);
    // Redraws the element icons; the bag calls it after putting an element on.
    void refreshequip();

    void cb_equip(vorlan::Node* sender);
    void cb_back(vorlan::Node* sender);
    // The detail pop-up's button: takes the element off.
    void equipdown(YuansuObj* element);

  private:
    bool entered_ = false;
};
