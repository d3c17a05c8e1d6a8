#pragma once
// UIJinhuaCell (jinhua: evolution): one side of the evolution panel: the pet at its current evolution
// level or at the next one, with its figure, name, level, evolution progress, skill slots, starting
// skill points and the skills it can learn there.
#include "Classes/UI/Widgets/CCBLayerBase.h"

class PetObj;

class UIJinhuaCell : public CCBLayerBase {
  public:
    static constexpr vorlan::Vec2 kFigureAt{110, 350};
    static constexpr float kSkillsX = 5;
    static constexpr int kSkillColumns = 2;

    static vorlan::LayoutTable<UIJinhuaCell> layout() {
        return {{"sp_jexp", &UIJinhuaCell::sp_jexp},
                {"lb_jexp", &UIJinhuaCell::lb_jexp},
                {"lb_lv", &UIJinhuaCell::lb_lv},
                {"lb_name", &UIJinhuaCell::lb_name},
                {"lb_jinhualv", &UIJinhuaCell::lb_jinhualv},
                {"lb_jinengdian", &UIJinhuaCell::lb_jinengdian},
                {"lb_jinengshu", &UIJinhuaCell::lb_jinengshu}};
    }

    // Fills the cell for the pet's evolution level, or (next) the level after it.
    void setdata(PetObj* pet, bool next);

    vorlan::Sprite* sp_jexp = nullptr;
    vorlan::Label* lb_jexp = nullptr;
    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_jinhualv = nullptr;
    vorlan::Label* lb_jinengdian = nullptr;  // jinengdian: skill points
    vorlan::Label* lb_jinengshu = nullptr;   // jinengshu: number of skill slots
    vorlan::ProgressBar* progress = nullptr;
};
