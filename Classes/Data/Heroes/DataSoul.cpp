/*
 * Gathers the sea soul's bonuses level by level from the tables in GameData. Levelling up and
 * loading a save both go through addStar and addAffix, so a rebuilt bonus list matches one grown
 * step by step. Teaching skills belongs to the level-up path alone.
 */
#include "Classes/Data/Heroes/DataSoul.h"

#include <algorithm>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/BonusList.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

namespace {

const Json::Value& milestoneRow(int m) {
    return member(GameData::getIns()->seasouldata, itoa(DataSoul::milestoneId(m)));
}

}  // namespace

void DataSoul::setLv(int v) {
    lv = saturate::capStored(v);
}

int DataSoul::costyuli() const {
    return saturate::add(saturate::mul(lv, kCostPerLevel), kCostBase);
}

// Milestones and steps count from 1: m = 10 gives stage 1, step 10, id 110, while m = 11 gives
// stage 2, step 1, id 201.
int DataSoul::milestoneId(int m) {
    if (m < 1) return 0;
    int stage = (m - 1) / kStepsPerStage + 1;
    int step = (m - 1) % kStepsPerStage + 1;
    return stage * 100 + step;
}

int DataSoul::getvale(PROPERTY kind) const {
    return getvaulebypro(pro, kind);
}

void DataSoul::addStar(int level) {
    const Json::Value& star = at(GameData::getIns()->seasoulstardata, level);
    // A table shorter than the road gives the missing levels no bonus.
    if (!star.isArray()) return;
    addbonus(pro, static_cast<PROPERTY>(asInt(at(star, 0))), asInt(at(star, 1)));
}

void DataSoul::addAffix(int milestone) {
    const Json::Value& row = milestoneRow(milestone);
    int affix = getInt(row, "affixId");
    if (affix != 0) addbonus(pro, static_cast<PROPERTY>(affix), getInt(row, "affixValue"));
}

void DataSoul::slvup() {
    if (lv >= kMaxLevel) return;
    // The star table is indexed by the level being left, so this must run before setLv; init
    // counts from 0 for the same reason.
    addStar(lv);
    setLv(lv + 1);
    if (lv % kMilestoneStep == 0) lvup();
}

void DataSoul::lvup() {
    int m = lv / kMilestoneStep;
    addAffix(m);
    GameData* gd = GameData::getIns();
    // The skills are keyed by the main character's id. Without one, the bonus above still counts.
    if (gd->mainactor == nullptr) return;
    const Json::Value& row = milestoneRow(m);
    std::string hero = itoa(gd->mainactor->getId());
    if (has(row, "angerSkill")) gd->pushbishaskill(asInt(member(member(row, "angerSkill"), hero)));
    if (has(row, "normalSkill")) gd->pushnormalskill(asInt(member(member(row, "normalSkill"), hero)));
}

void DataSoul::init(int level) {
    // A saved level beyond the sea soul's range is read as its nearest end.
    setLv(std::clamp(level, 0, kMaxLevel));
    for (int l = 0; l < lv; ++l) addStar(l);
    // At level 25 this adds milestones 1 and 2.
    for (int m = 1; m <= lv / kMilestoneStep; ++m) addAffix(m);
}
