#pragma once
// UIHeroState_state: the equipment tab of the hero screen. It shows the hero's seven equipment pieces,
// the leader's costume and the hero's talent as item icons. A tap on an occupied slot offers to take the
// item off; a tap on an empty slot opens the embedded bag with the owned pieces for that slot; a tap on
// the talent offers its paid upgrade. Three links lead to the values, treasure and element tabs.
#include "Classes/UI/Heroes/UIHeroStateTab.h"
#include "Classes/UI/Widgets/IconItem.h"

class EquipObj;
class ShizhuangObj;
class Tianfu;

class UIHeroState_state : public UIHeroStateTab {
  public:
    // The slot tag of the costume (shizhuang); 1..7 are the equipment slots (Eqtype).
    static constexpr int kCostumeTag = 8;
    // The talent upgrade's price in gold and the level from which it is no longer offered.
    static constexpr int kTalentPrice = 2000;
    static constexpr int kTalentTopLevel = 10;
    // Where each slot's icon stands, by tag 1..8 (index 0 unused); the talent shares the costume's place.
    static constexpr vorlan::Vec2 kSlotPlaces[9] = {{0, 0},    {365, 295}, {365, 205}, {365, 115}, {60, 205},
                                                    {60, 385}, {60, 295},  {60, 115},  {365, 385}};

    static vorlan::LayoutTable<UIHeroState_state> layout();
    ~UIHeroState_state() override;
    void onEnter() override;

    // Makes the hero the tab's hero and redraws.
    void refresh(ActorObj* hero);
    // Redraws the icons of the current hero; the bag calls it after putting a piece or a costume on.
    void refreshequip();
    // Adds one equipment icon with the slot tag at the position, selection frame off.
    void addicon(int tag, EquipObj* piece, vorlan::Vec2 position);

    void cb_equip(vorlan::Node* sender);
    void cb_chakanshuzhi(vorlan::Node* sender);  // chakan shuzhi: look at the values
    void cb_chakanbaowu(vorlan::Node* sender);   // look at the treasures
    void cb_chakanyuansu(vorlan::Node* sender);  // look at the elements
    void cb_huanzhuang(vorlan::Node* sender);    // huanzhuang: change costume (does nothing)

    // Handlers of the detail pop-ups: take a piece or the costume off; show and upgrade (shengji) the talent.
    void equipdown(EquipObj* piece);
    void shizhuangdown(ShizhuangObj* costume);
    void showtf(Tianfu* talent);
    void tfshengji(Tianfu* talent);

    // The talent icon, or null.
    IconItem* talenticon() const { return talent_; }

    vorlan::MenuItem* mi_shizhuang = nullptr;  // the costume slot's button, shown for the leader only

  private:
    void openpopup(int tag, IconItem& icon);
    // Pays and raises the talent when it still belongs to the hero it was offered for.
    void upgradetalent(ActorObj* owner, Tianfu* talent);

    IconItem* talent_ = nullptr;
    bool entered_ = false;
};
