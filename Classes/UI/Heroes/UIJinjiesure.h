#pragma once
// UIJinjiesure (jinjie sure: confirm the advancement): one advancement side by side, the hero before and
// after (names, figures, main stats, the six grades, both skills), with its needs and price. Its advance
// button checks in a fixed order, pays, turns the owned hero into its new id, records it, tells the
// advancement screen to redraw and saves.
#include "Classes/Data/Records/DT_Jinjie.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

class UIJinjiesure : public CCBLayerBase {
  public:
    static constexpr vorlan::Vec2 kBeforePos{220, 230};
    static constexpr vorlan::Vec2 kAfterPos{830, 230};

    static vorlan::LayoutTable<UIJinjiesure> layout();
    void onEnter() override;
    // Copies the row and fills the panel; once, right after it is built.
    void setdata(const DT_Jinjie& row);

    void cb_jinjie(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);
    const DT_Jinjie& row() const { return row_; }

    vorlan::Label *lb_name1 = nullptr, *lb_name2 = nullptr;
    vorlan::Label *lb_str1 = nullptr, *lb_agi1 = nullptr, *lb_int1 = nullptr;
    vorlan::Label *lb_str2 = nullptr, *lb_agi2 = nullptr, *lb_int2 = nullptr;
    vorlan::Label *lb_wugong1 = nullptr, *lb_bigong1 = nullptr, *lb_mogong1 = nullptr;
    vorlan::Label *lb_wufang1 = nullptr, *lb_bifang1 = nullptr, *lb_mofang1 = nullptr;
    vorlan::Label *lb_wugong2 = nullptr, *lb_bigong2 = nullptr, *lb_mogong2 = nullptr;
    vorlan::Label *lb_wufang2 = nullptr, *lb_bifang2 = nullptr, *lb_mofang2 = nullptr;
    vorlan::Label *lb_putongname1 = nullptr, *lb_bishaname1 = nullptr;
    vorlan::Label *lb_putongname2 = nullptr, *lb_bishaname2 = nullptr;
    vorlan::Label* lb_needlv = nullptr;
    vorlan::Label* lb_needzhuan = nullptr;  // zhuan: rebirths
    vorlan::Label* lb_needhun = nullptr;    // hun: souls
    vorlan::Label* lb_needyueli = nullptr;
    vorlan::Sprite* sp_hun2 = nullptr;  // the blue soul icon
    vorlan::Sprite* sp_hun = nullptr;   // the purple soul icon

  private:
    DT_Jinjie row_;
    bool entered_ = false;
};
