/*
 * Copies a hero's numbers and skill texts into the labels that the layout table binds by name.
 * Data flows one way, from the hero passed to refresh into the labels, and no hero pointer is
 * kept, so a change to the hero shows only after the next refresh.
 */
#include "Classes/UI/Heroes/UIHeroState_vaule.h"

#include <cstdio>
#include <string>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Heroes/UIHeroState.h"

using namespace vorlan;

namespace {

// A label that has not been bound is null and is skipped, so the others are still filled.
void put(Label* label, const std::string& text) {
    if (label) label->setText(text);
}

// A main stat stored in hundredths, shown with two decimals.
std::string hundredths(int value) {
    char out[32];
    // A stored 1234 prints as 12.34 and 5 as 0.05; any int divided this way fits the 32 bytes.
    std::snprintf(out, sizeof out, "%.2f", static_cast<float>(value) / 100.0f);
    return out;
}

}  // namespace

LayoutTable<UIHeroState_vaule> UIHeroState_vaule::layout() {
    using V = UIHeroState_vaule;
    return {
        {"lb_zizhi", &V::lb_zizhi},
        {"lb_str1", &V::lb_str1},
        {"lb_agi1", &V::lb_agi1},
        {"lb_int1", &V::lb_int1},
        {"lb_wugong1", &V::lb_wugong1},
        {"lb_wufang1", &V::lb_wufang1},
        {"lb_bigong1", &V::lb_bigong1},
        {"lb_bifang1", &V::lb_bifang1},
        {"lb_mogong1", &V::lb_mogong1},
        {"lb_mofang1", &V::lb_mofang1},
        {"lb_wugong2", &V::lb_wugong2},
        {"lb_wufang2", &V::lb_wufang2},
        {"lb_bigong2", &V::lb_bigong2},
        {"lb_bifang2", &V::lb_bifang2},
        {"lb_mogong2", &V::lb_mogong2},
        {"lb_mofang2", &V::lb_mofang2},
        {"lb_putongname", &V::lb_putongname},
        {"lb_bishaname", &V::lb_bishaname},
        {"lb_putongdes1", &V::lb_putongdes1},
        {"lb_bishades1", &V::lb_bishades1},
        {"lb_putongdes2", &V::lb_putongdes2},
        {"lb_bishades2", &V::lb_bishades2},
        {"cb_back", &V::cb_back},
    };
}

void UIHeroState_vaule::refresh(ActorObj* hero) {
    // A null hero leaves the labels with their previous texts.
    if (!hero) return;
    put(lb_zizhi, std::to_string(hero->getstarlv()));
    put(lb_str1, hundredths(hero->getstrall()));
    put(lb_agi1, hundredths(hero->getagiall()));
    put(lb_int1, hundredths(hero->getintall()));
    // The six conversion grades: physical, bisha, magic attack, then the three defences.
    Label* grades[] = {lb_wugong1, lb_bigong1, lb_mogong1, lb_wufang1, lb_bifang1, lb_mofang1};
    // The index i, not the label, tells the hero which ratio to write, so the array order must
    // match the numbering 0 to 5. For example, lb_wufang1 is number 3 although it is declared
    // right after lb_wugong1.
    for (int i = 0; i < 6; ++i)
        if (grades[i]) hero->setzhuanhuan(grades[i], i);
    put(lb_wugong2, std::to_string(hero->getpatk()));
    put(lb_bigong2, std::to_string(hero->getbatk()));
    put(lb_mogong2, std::to_string(hero->getmatk()));
    put(lb_wufang2, std::to_string(hero->getpdef()));
    put(lb_bifang2, std::to_string(hero->getbdef()));
    put(lb_mofang2, std::to_string(hero->getmdef()));
    // A missing skill is skipped together with its three labels, and the other skill is still
    // written.
    if (const DT_Skill* normal = hero->getNormalskill()) {
        put(lb_putongname, normal->getName());
        put(lb_putongdes2, normal->getDes());
        put(lb_putongdes1, normal->getSkillTip());
    }
    if (const DT_Skill* rage = hero->getBishaskill()) {
        put(lb_bishaname, rage->getName());
        put(lb_bishades2, rage->getDes());
        put(lb_bishades1, rage->getSkillTip());
    }
}

void UIHeroState_vaule::cb_back(Node*) {
    // This tab does not derive from UIHeroStateTab, so it looks up the screen itself; with another
    // kind of parent the cast gives null and the tap does nothing.
    if (auto* s = dynamic_cast<UIHeroState*>(parent())) s->showstate();
}
