// Rebirth, favour and advancement: the ways an owned hero grows beyond its level.
#include <cstdint>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

namespace {

// The favour-state row of a favour level ("needLevel", "needRebirth", "info"), or null.
const Json::Value& favourRow(int favourLevel) {
    return member(GameData::getIns()->giftstatedata, itoa(favourLevel));
}

// The favour experience that leads from a favour level to the next, or null where the table ends.
const Json::Value& favourNeed(int favourLevel) {
    return at(GameData::getIns()->giftexpdata, favourLevel);
}

}  // namespace

void ActorObj::zhuanshen() {
    std::int64_t threshold =
        kRebirthBaseLevel + static_cast<std::int64_t>(kRebirthLevelStep) * zhuanshencishu;
    if (lv < threshold) return;
    // The experience spent since the threshold is carried into the new life. The sum stops
    // growing once it reaches the ceiling of stored numbers.
    std::int64_t carried = exp;
    for (std::int64_t i = threshold; i < lv && carried < saturate::kStoredMax; ++i)
        carried += saturate::cube(i) / 2;
    setLv(1);
    setExp(0);
    gainexp(saturate::capStored(carried));
    setZhuanshen(saturate::add(zhuanshencishu, 1));
}

bool ActorObj::canhaogan() const {
    // Past the last favour stage the gate stays closed.
    const Json::Value& row = favourRow(saturate::add(haoganlv, 1));
    if (!row.isObject()) return false;
    int needLevel = getInt(row, "needLevel");
    int needRebirth = getInt(row, "needRebirth");
    if (ismain) return lv >= needLevel;
    return lv >= needLevel || zhuanshencishu >= needRebirth;
}

int ActorObj::getnexthaoganext() const {
    return asInt(favourNeed(haoganlv));
}

void ActorObj::gainhaoganexp(int amount) {
    GameData* gd = GameData::getIns();
    std::int64_t left = amount;
    while (true) {
        // Favour rises only while both tables describe the next level.
        bool open = canhaogan() && !favourNeed(haoganlv).isNull() && haoganlv < saturate::kStoredMax;
        std::int64_t need = static_cast<std::int64_t>(getnexthaoganext()) - haoganExp;
        if (!open || left < need) {
            sethaoganExp(saturate::capStored(static_cast<std::int64_t>(haoganExp) + left));
            return;
        }
        sethaoganExp(0);
        left -= need;
        sethaoganlv(haoganlv + 1);
        if (haoganlv >= getgiftskilllv()) gd->pushbishaskill(getgiftskill());
    }
}

int ActorObj::gethaogannengli(PROPERTY kind) const {
    const Json::Value& info = member(favourRow(haoganlv), "info");
    std::int64_t sum = 0;
    for (int i = 0; i < size(info); ++i) {
        const Json::Value& pair = at(info, i);
        if (asInt(at(pair, 0)) == kind) sum += asInt(at(pair, 1));
    }
    return saturate::toInt(sum);
}

void ActorObj::jinjie(int actorId) {
    normalskill = nullptr;
    bishaskill = nullptr;
    GameData* gd = GameData::getIns();
    actor = gd->getActorbyIdx(actorId);

    int innate = actor != nullptr ? actor->getInnateFruitSkill() : 0;
    if (innate != 0) {
        EMGuoshiObj* held = getEmo1();
        if (held != nullptr && !held->candown) {
            held->init(innate);
        } else {
            // A fruit of the player's own in slot 1 goes back to the fruit bag; the new record's
            // innate fruit takes the slot and cannot be taken off.
            auto fruit = std::make_unique<EMGuoshiObj>();
            fruit->init(innate);
            fruit->candown = false;
            gd->pusheemgs(setEmo1(std::move(fruit)));
        }
    }

    int talentId = actor != nullptr ? actor->getTf() : 0;
    if (talentId != 0) {
        tianfu = std::make_unique<Tianfu>();
        tianfu->init(talentId);
    }
}
