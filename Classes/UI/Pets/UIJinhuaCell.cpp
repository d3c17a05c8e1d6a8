/*
 * Fills one evolution card from a pet. The figure, name, level and evolution experience are the
 * pet's own, while the experience needed, skill slots, starting points and learnable skills are
 * read for the evolution level that next selects.
 */
#include "Classes/UI/Pets/UIJinhuaCell.h"

#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/PetKit.h"
#include "Classes/UI/Pets/PetSkillTable.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

void UIJinhuaCell::setdata(PetObj* pet, bool next) {
    if (!pet) return;
    auto figure = createanisprite(petkit::standName(pet->getacionid()), true, false, true, 0);
    figure->setScale(1);
    figure->setAnchor({0.5f, 0});
    figure->setPosition(kFigureAt);
    addChild(figure);

    for (Label* label : {lb_name, lb_lv, lb_jexp})
        if (label) label->setLocalZOrder(1);
    if (lb_name) lb_name->setColor(petkit::qualityColour(*pet));

    // A pet at evolution level 2 gives 2 here, or 3 with next.
    const int level = pet->getJLv() + (next ? 1 : 0);
    progress = petkit::makeBar(sp_jexp);
    // The bar stands in for the picture from here on, so the pointer is dropped.
    sp_jexp = nullptr;
    petkit::fillBar(progress, lb_jexp, petkit::kJExpPrefix, pet->getJExp(), pet->getnextJinjieExp(level));

    char text[32];
    std::snprintf(text, sizeof text, "LV.%d", pet->getLv());
    if (lb_lv) lb_lv->setText(text);
    if (lb_name) {
        lb_name->setText(pet->getname());
        petkit::addPlate(*lb_name);  // the quality colour may be dark blue, as dark as the card
    }
    if (lb_jinhualv) lb_jinhualv->setText(itoa(level));
    if (lb_jinengshu) lb_jinengshu->setText(itoa(pet->getmaxskillsize(level)));
    if (lb_jinengdian) lb_jinengdian->setText(itoa(pet->getstartpoint(level)));

    auto skills = PetSkillTable::create();
    // The grid adds the step for next itself, so it gets the flag and not level.
    skills->setdata(pet, next, kSkillColumns);
    skills->setPositionX(kSkillsX);
    addChild(skills);
}
