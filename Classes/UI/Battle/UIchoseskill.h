#pragma once
// UIchoseskill (chose skill: choose a skill): the panel in which the player picks the leader's battle
// skills among those learned: one rage (bisha) skill and one normal skill. Two tabs, one per kind, each a
// table of skill icons five to a row; a tap selects an icon and shows the skill's detail; confirm stores
// the selection of the open tab in the game data and asks the parent (the class-change tab of the hero
// screen) to redraw its skill row. The choice reaches the save with the game's next save.
#include <memory>
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"

class DT_Skill;

class UIchoseskill : public CCBLayerBase {
  public:
    // Which tab is open.
    enum Mode : int { kModeBisha = 1, kModeNormal = 2 };
    // Icons a row, the row's size, the tables' size and place, the panel's x.
    static constexpr int kPerRow = 5;
    static constexpr vorlan::Size kCellSize{700, 140};
    static constexpr float kIconStep = 140;
    static constexpr vorlan::Size kTableSize{700, 350};
    static constexpr vorlan::Vec2 kTablePlace{0, 80};
    static constexpr float kPanelX = -150;
    static constexpr vorlan::Vec2 kGouPlace{60, 0};  // gou: the check mark

    static vorlan::LayoutTable<UIchoseskill> layout();
    UIchoseskill();
    ~UIchoseskill() override;
    void onEnter() override;

    void cb_bx(vorlan::Node* sender);  // bx (bisha): the rage-skill tab
    void cb_pt(vorlan::Node* sender);  // pt (putong): the normal-skill tab
    void cb_ok(vorlan::Node* sender);  // stores the selection of the open tab
    void cb_close(vorlan::Node* sender);

    int mode() const { return mode_; }
    int selection() const { return selection_; }
    vorlan::TableView* bishaTable() const { return bishatable_; }
    vorlan::TableView* normalTable() const { return normaltable_; }

    vorlan::Node* nd_menu = nullptr;
    vorlan::Sprite* sp_light = nullptr;   // the selection light
    vorlan::Sprite* sp_gou1 = nullptr;    // the check mark on the rage skill in use
    vorlan::Sprite* sp_gou2 = nullptr;    // the check mark on the normal skill in use
    vorlan::Sprite* sp_selete = nullptr;  // selete: the marker on the open tab's button

  private:
    // Fills one row of either table.
    void fillRow(vorlan::TableViewCell& cell, int row, bool bisha);
    // A tap on an icon of either table.
    bool tapped(const vorlan::Touch& touch, vorlan::Node& icon, bool bisha, int id, const DT_Skill* skill);
    static int rows(const std::vector<int>& list);
    const std::vector<int>& list(bool bisha) const { return bisha ? bishalist_ : normallist_; }

    vorlan::TableView* bishatable_ = nullptr;
    vorlan::TableView* normaltable_ = nullptr;
    std::vector<int> bishalist_;
    std::vector<int> normallist_;
    int selection_ = 0;
    int mode_ = kModeBisha;
    bool entered_ = false;
    // The moving light and check marks outlive the icons they sit on.
    vorlan::Ptr<vorlan::Sprite> holdlight_, holdgou1_, holdgou2_;
    std::unique_ptr<kit::ListSource> bishasource_;
    std::unique_ptr<kit::ListSource> normalsource_;
};
