#include "Classes/UI/Pets/PetNode.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/PetKit.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "engine/base/Random.h"

using namespace vorlan;

namespace {

constexpr float kNameSize = 18, kTagSize = 14;
constexpr float kNameY = 10, kTagY = 28;
constexpr float kTagGap = 6;  // between the name's plate and the tag's
// A label's plate reaches this share of the label's height below it; the lowest plate stays this far
// above the island's bottom edge.
constexpr float kPlateOut = 0.15f;
constexpr float kBottomMargin = 6;
constexpr Color3B kTagColour{0, 255, 0};
// A decision starts a walk when the draw mod 100 is above this (49 chances in 100).
constexpr int kStayUpTo = 50;
// Walkers lower on the island are drawn in front: z = kDepth - y.
constexpr float kDepth = 1000;

Json::Value readFrames(const std::string& path) {
    Json::Value value;
    readJsonFrompath(path, value, false);
    return value;
}

}  // namespace

Ptr<PetNode> PetNode::create() {
    return makeNode<PetNode>();
}

PetNode::~PetNode() {
    stopObserving("showpeteq");
    stopObserving("petruku");
}

Vec2 PetNode::randomPlace() {
    Random& dice = Random::shared();
    const int x = dice.below(kWidth) + kLeft;
    const int y = dice.below(kHeight);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void PetNode::setdata(PetObj* shown) {
    pet = shown;
    if (!pet) return;
    const int action = pet->getacionid();
    SpriteFrameCache::shared().addAtlas(petkit::standName(action) + ".plist");
    SpriteFrameCache::shared().addAtlas(petkit::runName(action) + ".plist");
    standjson = readFrames(petkit::standName(action) + ".json");
    runjson = readFrames(petkit::runName(action) + ".json");

    auto figure = AniSprite::create();
    figure->setAnchor({0.5f, 0});
    figure->setautoclean(false);
    ani = addChild(figure);

    char text[128];
    std::snprintf(text, sizeof text, "%sLV.%d", pet->getname().c_str(), pet->getLv());
    Label* name = addChild(Label::create(text, "Arial", kNameSize));
    name->setColor(petkit::qualityColour(*pet));
    name->setPositionY(kNameY);
    petkit::addPlate(*name);
    name_ = name;

    lb_eq = addChild(Label::create("装备中", "Arial", kTagSize));
    lb_eq->setColor(kTagColour);
    lb_eq->setPositionY(kTagY);
    petkit::addPlate(*lb_eq);
    hangtags();

    TouchListener* listener = name->addTouchListener(false);
    listener->onBegan = [this, name](const Touch& touch) {
        const Vec2 p = name->toLocal(touch.location);
        if (p.x < 0 || p.y < 0 || p.x > kTapSide || p.y > kTapSide) return false;
        Notifications::shared().post("showpet", pet);
        return true;
    };

    observe("showpeteq", [this](const std::any& object) { showeq(object); });
    observe("petruku", [this](const std::any& object) { ruku(object); });
    setstand();
    scheduleUpdate();
    showeq({});
}

void PetNode::showeq(const std::any&) {
    if (lb_eq && pet) lb_eq->setVisible(UIPet::slotOf(*pet) == pet);
    hangtags();
}

void PetNode::ruku(const std::any& object) {
    const PetObj* const* stored = std::any_cast<PetObj*>(&object);
    if (stored && *stored == pet) removeFromParent();
}

void PetNode::hangtags() {
    if (!name_ || !lb_eq) return;
    // The name hangs from its line down under the feet, so that it never covers the pet, and the tag
    // hangs on under the name. A pet standing low on the island lifts both, so that they stay whole
    // above the island's bottom edge, which is the window's.
    const float nameTall = name_->contentSize().height, tagTall = lb_eq->contentSize().height;
    if (nameTall <= 0 || tagTall <= 0) return;
    const float hang = nameTall + (lb_eq->visible() ? kTagGap + tagTall : 0) + kPlateOut * nameTall;
    const float room = positionY() + kNameY - kBottomMargin;
    const float lift = std::max(0.0f, hang - room);
    const float nameFoot = kNameY - nameTall + lift;
    name_->setAnchor({0.5f, (kNameY - nameFoot) / nameTall});
    lb_eq->setAnchor({0.5f, (kTagY - (nameFoot - kTagGap - tagTall)) / tagTall});
}

void PetNode::update(float dt) {
    setLocalZOrder(static_cast<int>(kDepth - positionY()));
    hangtags();
    timer += dt;
    if (timer > kDecisionTime) {
        juece();
        timer = 0;
    }
}

void PetNode::juece() {
    if (moving) return;
    if (Random::shared().raw() % 100 <= kStayUpTo) return;
    moving = true;
    const Vec2 target = randomPlace();
    const Vec2 from = position();
    const int d = static_cast<int>(
        std::sqrt((target.x - from.x) * (target.x - from.x) + (target.y - from.y) * (target.y - from.y)));
    faceleft = target.x < from.x;
    const float duration = static_cast<float>(d) / kSpeed;
    if (ani) ani->setdata(runjson, true, faceleft, true, kRunId);
    runAction(act::sequence(act::moveTo(duration, target), act::call([this] {
                                moving = false;
                                setstand();
                            })));
}

void PetNode::setstand() {
    if (ani) ani->setdata(standjson, true, faceleft, true, kStandId);
}
