/*
 * Loads a monster from its compact table entry, where the numbers are told apart only by their
 * position in one array. It sets the shared fighter fields through their setters and does not call
 * the base init, which expects the named keys of the hero layout.
 */
#include "Classes/Data/Records/DT_Monster.h"

#include "Classes/Data/Records/RecordJson.h"

using namespace recordjson;

namespace {

// Positions in the monster table's array "c".
enum MonsterColumn {
    // The enumerators count up from 0 to 18, so their order is the table's column order; inserting
    // or moving one shifts every later field.
    kStrength = 0,
    kAgile,
    kIntelligence,
    kHp,
    kPhyAttack,
    kKillAttack,
    kMgcAttack,
    kPhyDefend,
    kKillDefend,
    kMgcDefend,
    kPhyFDmgRatio,
    kKillFDmgRatio,
    kMgcFDmgRatio,
    kPhyFEptRatio,
    kKillFEptRatio,
    kMgcFEptRatio,
    kNormalAtk,
    kRageAtkSkill,
    kInnateFruit,
};

}  // namespace

void DT_Monster::init(const Json::Value& entry) {
    setHeadId(getString(entry, "a"));
    setAtctionId(getString(entry, "b"));
    const Json::Value& c = member(entry, "c");
    auto column = [&c](MonsterColumn k) { return asInt(at(c, k)); };
    setStrength(column(kStrength));
    setAgile(column(kAgile));
    setIntelligence(column(kIntelligence));
    setHp(column(kHp));
    setPhyAttack(column(kPhyAttack));
    setKillAttack(column(kKillAttack));
    setMgcAttack(column(kMgcAttack));
    setPhyDefend(column(kPhyDefend));
    setKillDefend(column(kKillDefend));
    setMgcDefend(column(kMgcDefend));
    // Runs once all six attacks and defences are set, since it replaces those that are still 0.
    applyDefaults();
    setPhyFDmgRatio(column(kPhyFDmgRatio));
    setKillFDmgRatio(column(kKillFDmgRatio));
    setMgcFDmgRatio(column(kMgcFDmgRatio));
    setPhyFEptRatio(column(kPhyFEptRatio));
    setKillFEptRatio(column(kKillFEptRatio));
    setMgcFEptRatio(column(kMgcFEptRatio));
    setNormalAtk(column(kNormalAtk));
    setRageAtkSkill(column(kRageAtkSkill));
    setInnateFruitSkill(column(kInnateFruit));
}
