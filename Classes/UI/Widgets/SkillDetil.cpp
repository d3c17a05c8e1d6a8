/*
 * Fills the labels from a skill record and leaves closing to the shared touch helper.
 */
#include "Classes/UI/Widgets/SkillDetil.h"

#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

LayoutTable<SkillDetil> SkillDetil::layout() {
    return {{"lb_name", &SkillDetil::lb_name}, {"lb_des", &SkillDetil::lb_des}};
}

void SkillDetil::setdata(const DT_Skill* skill) {
    if (skill) {
        if (lb_name) lb_name->setText(skill->getName());
        if (lb_des) lb_des->setText(skill->getDes());
    }
    // Armed even for a null skill, so the pop-up can still be dismissed.
    kit::closeOnNextTouch(*this, true);
}
