#pragma once
// UIbuzhen (buzhen: arranging the formation): the formation editor. The player picks one of the
// formations, raises its level, marks it as the formation in use and places heroes on its 3 x 3 grid by
// dragging their portraits; tapping a hero in the hero strip adds that hero. Every edit goes straight into
// the formations of the game data; closing the editor saves the game.
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"

class ActorObj;
class DT_zhenxing;

class UIbuzhen : public CCBLayerBase {
  public:
    // Where the main scene places the editor: x = offwidth / 2 + kX.
    static constexpr float kX = 120;
    // A portrait rests at its cell's position less this.
    static constexpr float kPortraitOffset = 43;
    // The portrait layer's bounds of the grid (inclusive) and the drop centres: columns 2, 1, 0 and rows
    // 2, 1, 0.
    static constexpr float kGridLow = -60, kGridHigh = 420;
    static constexpr int kColumnCentres[3] = {47, 182, 317};
    static constexpr int kRowCentres[3] = {44, 181, 321};
    // The formation list: three slots a row.
    static constexpr float kListX = 500, kListY = 390, kListStepX = 100, kListStepY = 90, kGouDrop = 10;
    // The levels at which the closed cells open, in opening order.
    static constexpr int kOpenLevels[3] = {2, 7, 10};

    static vorlan::LayoutTable<UIbuzhen> layout();
    ~UIbuzhen() override;
    void onEnter() override;

    // Redraws texts, buttons, markers, grid and portraits of the viewed formation.
    void refresh();
    // Redraws the small maps of every formation.
    void refreshlv();
    // Adds a hero chosen in the hero strip to the viewed formation.
    void creaticon(ActorObj* hero);

    void cb_shengji(vorlan::Node* sender);  // shengji: level up
    void cb_use(vorlan::Node* sender);
    void cb_chose(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);

    // The cell a portrait released at this point of the portrait layer lands on; -1 off the grid.
    static int cellAt(vorlan::Vec2 p);

    vorlan::Node* nd_left = nullptr;  // left: the grid, its cells tagged 0..8
    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_des = nullptr;
    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_yueli = nullptr;
    vorlan::Label* lb_use = nullptr;
    vorlan::MenuItem* mi_shengji = nullptr;
    vorlan::MenuItem* mi_qiyong = nullptr;  // qiyong: put into use
    vorlan::Sprite* sp_chose = nullptr;
    vorlan::Sprite* sp_gou = nullptr;
    vorlan::Node* portraits() const { return portraits_; }

  private:
    static vorlan::Vec2 listBase(int index);
    void showTexts(DT_zhenxing& formation);
    void showGrid(DT_zhenxing& formation);
    void showHints(const DT_zhenxing& formation);
    void addPortrait(ActorObj* hero, int cell, DT_zhenxing& formation);
    void dropped(vorlan::Node& portrait, int cell, DT_zhenxing* formation);

    vorlan::Node* minimaps_ = nullptr;
    vorlan::Node* portraits_ = nullptr;
    bool entered_ = false;
};
