#pragma once
#include "Classes/UI/Widgets/CCBLayerBase.h"

class DT_Skill;

// SkillDetil (detil: detail): the small pop-up with a skill's name and description over the screen that
// opened it. The next touch anywhere closes it and goes no further, so a tap on another skill only closes
// the pop-up.
class SkillDetil : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<SkillDetil> layout();

    // Shows the skill and arms the closing touch; call it once, right after building the pop-up.
    void setdata(const DT_Skill* skill);

    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_des = nullptr;  // des: description
};
