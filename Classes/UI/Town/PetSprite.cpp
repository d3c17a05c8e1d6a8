/*
 * Shows a pet that stands or runs, from two animations that setdata reads once and keeps. setmove
 * and setstand switch between them and read the public mirrored flag, so a caller that turns the
 * pet sets the flag first and then calls one of them.
 */
#include "Classes/UI/Town/PetSprite.h"

#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/TownFormat.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

// ---- PetSprite.

Ptr<PetSprite> PetSprite::create() {
    return makeNode<PetSprite>();
}

void PetSprite::setdata(PetObj* pet) {
    // Without a pet the action number is 0, and the files of that number are asked for.
    const int action = pet ? pet->getacionid() : 0;
    town::registerAtlas(town::format("animation/pet/pet_%d_stand.plist", action));
    town::registerAtlas(town::format("animation/pet/pet_%d_run.plist", action));
    standdata_ = readTownJson(town::format("animation/pet/pet_%d_stand.json", action));
    rundata_ = readTownJson(town::format("animation/pet/pet_%d_run.json", action));
    auto figure = AniSprite::create();
    figure->setautoclean(false);
    figure->setAnchor({0.5f, 0});
    figure_ = addChild(figure);
    setstand();
}

void PetSprite::setheel(float heel) {
    heel_ = heel;
    placefigure();
}

void PetSprite::placefigure() {
    // A heel of 30 draws the figure at x = -30, or at 30 when mirrored. Only the figure shifts;
    // the node stays on its spot. The null test lets setheel come before setdata, whose setstand
    // then applies the stored heel.
    if (figure_) figure_->setPositionX(mirrored ? heel_ : -heel_);
}

void PetSprite::setmove() {
    moving = true;
    placefigure();
    if (figure_) figure_->setdata(rundata_, true, mirrored, true, 2);
}

void PetSprite::setstand() {
    moving = false;
    placefigure();
    if (figure_) figure_->setdata(standdata_, true, mirrored, true, 1);
}
