#pragma once
// UIJianyu (jianyu: prison): the prison tower, a climb of 320 floors in six levels, each floor guarded by
// one army. Floors are fought in order: those up to the tower progress can be fought (beaten ones again
// for their rewards), later ones are shown dimmed. A win on the next floor raises the progress, and the
// page redraws at once so that the following floor opens.
#include <array>
#include <memory>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"

class UIJianyu : public CCBLayerBase {
  public:
    static constexpr int kLevels = 6;
    // Floors of each level and the floors below it.
    static constexpr std::array<int, kLevels> kFloors = {30, 40, 50, 60, 80, 60};
    static constexpr int kColumns = 4;
    static constexpr vorlan::Size kCellSize{280, 245};
    static constexpr vorlan::Size kTableSize{800, 440};
    static constexpr vorlan::Vec2 kTablePlace{640, 85};
    static constexpr vorlan::Color3B kClosedTint{100, 100, 100};

    static vorlan::LayoutTable<UIJianyu> layout();
    ~UIJianyu() override;
    void onEnter() override;

    // Recolours the level buttons and rebuilds the floors; also the observer of "refreshcopy".
    void refresh(vorlan::Node* sender);
    // Shows the mark of the chosen level.
    void refreshchose();
    // lv: level. Chooses the level of the sender's tag.
    void cb_lv(vorlan::Node* sender);
    void cb_friend(vorlan::Node* sender);
    void cb_zx(vorlan::Node* sender);
    void cb_back(vorlan::Node* sender);

    // The floors below a level (1..6), and the level the progress has reached.
    static int floorsBelow(int level);
    static int reachedLevel(int progress);
    int chosenLevel() const { return level_; }
    vorlan::TableView* table() const { return table_; }

    vorlan::Sprite* sp_back = nullptr;
    vorlan::Node* nd_light = nullptr;
    vorlan::Node* mu_menu = nullptr;
    vorlan::Node* nd_rightm = nullptr;

  private:
    void fillRow(vorlan::TableViewCell& cell, int row);
    void fight(int armyId, int floor);

    int lastarmy_ = 0;
    int level_ = 1;
    vorlan::TableView* table_ = nullptr;
    std::unique_ptr<kit::ListSource> source_;
    bool entered_ = false;
};
