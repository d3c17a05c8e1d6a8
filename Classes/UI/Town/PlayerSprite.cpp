/*
 * Draws the leader in the town, on foot or mounted, from three stacked sprites: mount body, figure
 * and mount head. refresh reads the leader and the mount from GameData, loads a run and a stand
 * animation into the sprites under the keys kRun and kStand, and notes the outcome in riding_.
 * chaneani then switches by key without reading files, so refresh has to run first and again after
 * the leader's action or mount changes.
 */
#include "Classes/UI/Town/PlayerSprite.h"

#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/UI/Town/TownFormat.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

namespace {

// The rider animation number for the leader's action on a mount position, or -1 when the table
// names none.
int riderNumber(const std::string& action, int pos) {
    const Json::Value& table = GameData::getIns()->qishidata;
    if (!table.isObject() || !table.isMember(action)) return -1;
    const Json::Value& row = table[action];
    // The sign is tested before the cast, because a negative position would turn into a huge
    // unsigned index. With a row of two numbers, positions 0 and 1 are read and position 2 gives
    // -1.
    if (!row.isArray() || pos < 0 || static_cast<Json::ArrayIndex>(pos) >= row.size()) return -1;
    const Json::Value& value = row[static_cast<Json::ArrayIndex>(pos)];
    return value.isInt() ? value.asInt() : -1;
}

}  // namespace

Json::Value readTownJson(const std::string& path) {
    Json::Value value;
    // On failure a fresh null value is returned, so nothing half read reaches the sprites.
    if (!readJsonFrompath(path, value, false)) return Json::Value();
    return value;
}

// ---- PlayerSprite.

Ptr<PlayerSprite> PlayerSprite::create() {
    return makeNode<PlayerSprite>();
}

PlayerSprite::PlayerSprite() {
    // The order of adding is the order of drawing: the figure comes over the mount's body and
    // under its head.
    mountbody_ = addChild(AniSprite::create());
    figure_ = addChild(AniSprite::create());
    mounthead_ = addChild(AniSprite::create());
    for (AniSprite* part : {mountbody_, figure_, mounthead_}) {
        // The sprites are members used for the whole life of the node, so they must not clean
        // themselves away.
        part->setautoclean(false);
        part->setAnchor({0.5f, 0});
    }
}

void PlayerSprite::refresh() {
    // Drops the old animations from all three sprites; otherwise the mount would still be drawn
    // after the leader dismounts.
    for (AniSprite* part : {mountbody_, figure_, mounthead_}) part->clearjson();
    GameData* data = GameData::getIns();
    const std::string action = data->mainactor ? data->mainactor->getAcionId() : std::string();
    riding_ = false;
    if (data->eqzuoqi && data->showzuoqi) {
        const int rider = riderNumber(action, data->eqzuoqi->getpos());
        // When the table has no rider for this action and position, the leader is shown on foot
        // although a mount is in use.
        if (rider >= 0) {
            buildRider(rider, data->eqzuoqi->getbody(), data->eqzuoqi->gethead());
            riding_ = true;
            return;
        }
    }
    buildOnFoot(action);
}

void PlayerSprite::buildOnFoot(const std::string& action) {
    town::registerAtlas(town::format("animation/player/town_%s_run.plist", action));
    town::registerAtlas(town::format("animation/player/town_%s_stand.plist", action));
    // The json names on foot end in an underscore, the plist names do not. Stand is set after run,
    // so the figure is left with the stand data.
    figure_->setdata(readTownJson(town::format("animation/player/town_%s_run_.json", action)), true, false,
                     true, kRun);
    figure_->setdata(readTownJson(town::format("animation/player/town_%s_stand_.json", action)), true, false,
                     true, kStand);
}

void PlayerSprite::buildRider(int rider, int body, int head) {
    town::registerAtlas(town::format("animation/mounts/%d_stand.plist", rider));
    town::registerAtlas(town::format("animation/mounts/%d_run.plist", rider));
    // The rider's json names carry no underscore at the end, unlike those of the mount's body and
    // head below.
    figure_->setdata(readTownJson(town::format("animation/mounts/%d_run.json", rider)), true, false, true,
                     kRun);
    figure_->setdata(readTownJson(town::format("animation/mounts/%d_stand.json", rider)), true, false, true,
                     kStand);
    // Body and head share one naming pattern and differ only in their number, so one loop serves
    // both. Each gets its run data here and its stand data in the loop below, the same order as
    // the figure.
    for (auto [part, number] : {std::pair{mountbody_, body}, std::pair{mounthead_, head}}) {
        town::registerAtlas(town::format("animation/mounts/%d_run.plist", number));
        part->setdata(readTownJson(town::format("animation/mounts/%d_run_.json", number)), true, false, true,
                      kRun);
    }
    for (auto [part, number] : {std::pair{mountbody_, body}, std::pair{mounthead_, head}}) {
        town::registerAtlas(town::format("animation/mounts/%d_stand.plist", number));
        part->setdata(readTownJson(town::format("animation/mounts/%d_stand_.json", number)), true, false,
                      true, kStand);
    }
}

void PlayerSprite::chaneani(int key, bool mirrored) {
    const Json::Value none;
    // The null value brings no new data; the key alone picks the animation that refresh stored.
    figure_->setdata(none, true, mirrored, true, key);
    // On foot the mount sprites were cleared by refresh and have nothing to switch. When riding,
    // all three get the same key and mirroring, so rider and mount stay together.
    if (!riding_) return;
    mountbody_->setdata(none, true, mirrored, true, key);
    mounthead_->setdata(none, true, mirrored, true, key);
}
