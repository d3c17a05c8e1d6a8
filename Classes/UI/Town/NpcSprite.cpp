/*
 * Puts a townsman on the town map from one JSON record. setdata comes first: it builds the figure,
 * the badge and the holder for the mark, and sets the height at which marks appear. The task calls
 * then swap the mark in that holder and record it in taskmark, which showtalk passes on to the
 * main scene.
 */
#include "Classes/UI/Town/NpcSprite.h"

#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Town/TownFormat.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

namespace {
constexpr float kMarkY = 170;        // height of a badge or mark above the head offset
constexpr int kBadgedMarkRise = 80;  // a badged NPC carries its mark this far above its badge
constexpr float kBob = 10;
constexpr float kBobTime = 0.5f;

// The head offset of an NPC figure: taller figures carry their badge higher.
int headOffset(int typeId) {
    switch (typeId) {
        case 57:
        case 50:
            return 60;
        case 59:
            return 50;
        case 58:
            return 30;
        default:
            return 0;
    }
}

bool hasBadge(int ability) {
    switch (ability) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 8:
        case 9:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- NpcSprite.

Ptr<NpcSprite> NpcSprite::create() {
    return makeNode<NpcSprite>();
}

// Call it once per node, since each call adds another figure and mark holder.
void NpcSprite::setdata(const Json::Value& record) {
    auto number = [&record](const char* key) {
        // The object test comes first because JsonCpp does not allow a lookup by key on an array
        // or a plain number. A missing key or a value that is not an integer gives 0.
        return record.isObject() && record[key].isInt() ? record[key].asInt() : 0;
    };
    headid = number("headid");
    typeid_ = number("typeid");
    talkid = number("talkid");
    abilityid = number("abilityid");
    id = number("id");
    npcName =
        record.isObject() && record["npcName"].isString() ? record["npcName"].asString() : std::string();
    setPosition(static_cast<float>(number("x")), static_cast<float>(number("y")));

    auto figure = createanisprite(town::format("animation/npc/npc_%d_stand", typeid_), true, false, true, 0);
    // Anchored at the middle of the feet, so x and y of the record are the point where the NPC
    // stands.
    figure->setAnchor({0.5f, 0});
    figure_ = addChild(figure);
    markholder_ = addChild(Node::create());

    const int offset = headOffset(typeid_);
    if (hasBadge(abilityid)) {
        auto badge = Sprite::create(town::format("npcDecoration/npcType_%d.png", abilityid));
        badge->setPosition(0, static_cast<float>(offset) + kMarkY);
        addChild(badge);
        // For type 57 with ability 1 the badge is at 60 + 170 = 230 and the mark at 60 + 80 + 170
        // = 310. Without a badge markbase keeps its 0 and the mark is at 170.
        markbase = offset + kBadgedMarkRise;
    }
}

void NpcSprite::showmark(int mark, const char* picture) {
    taskmark = mark;
    // Empties the holder first, so one mark at most is shown and a new state replaces the old one.
    // The holder is made in setdata, which must have run.
    markholder_->removeAllChildren();
    auto sprite = Sprite::create(picture);
    sprite->setPosition(0, static_cast<float>(markbase) + kMarkY);
    // Up 10 and down 10 cancel out, so the mark bobs in a one-second cycle without drifting away.
    sprite->runAction(act::repeatForever(
        act::sequence(act::moveBy(kBobTime, {0, kBob}), act::moveBy(kBobTime, {0, -kBob}))));
    markholder_->addChild(sprite);
}

void NpcSprite::showtanhao() {
    showmark(kCanAccept, "npcDecoration/canaccept_mark.png");
}

void NpcSprite::Grey() {
    showmark(kAccepted, "npcDecoration/accept_mark.png");
}

void NpcSprite::complet() {
    showmark(kCanFinish, "npcDecoration/complete_mark.png");
}

void NpcSprite::cleartask() {
    // The number is reset with the picture, so that showtalk no longer reports a task.
    taskmark = kNoMark;
    markholder_->removeAllChildren();
}

void NpcSprite::showtalk() {
    if (MainScene* main = MainScene::getIns()) main->shownpctalk(this, taskmark);
}
