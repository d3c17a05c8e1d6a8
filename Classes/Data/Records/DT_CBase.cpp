/*
 * Loads the fighter fields that heroes and monsters share and replaces zero attacks and defences
 * with defaults. The id is not among the fields read; it arrives through setId.
 */
#include "Classes/Data/Records/DT_CBase.h"

#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

void DT_CBase::setId(int v) {
    id_ = saturate::capStored(v);
}

// Only exact zeros change: attacks of 0, 350 and 0 become 200, 350 and 200, while a negative
// number stays. Running it again changes nothing.
void DT_CBase::applyDefaults() {
    for (int* attack : {&phyAttack_, &killAttack_, &mgcAttack_}) {
        if (*attack == 0) *attack = kDefaultAttack;
    }
    for (int* defence : {&phyDefend_, &killDefend_, &mgcDefend_}) {
        if (*defence == 0) *defence = kDefaultDefence;
    }
}

void DT_CBase::init(const Json::Value& entry) {
    headId_ = getString(entry, "bigHeadImg");
    atctionId_ = getString(entry, "atctionId");
    name_ = getString(entry, "name");
    strength_ = getInt(entry, "strength");
    agile_ = getInt(entry, "agile");
    intelligence_ = getInt(entry, "intelligence");
    hp_ = getInt(entry, "hp");
    phyAttack_ = getInt(entry, "phyAttack");
    killAttack_ = getInt(entry, "killAttack");
    mgcAttack_ = getInt(entry, "mgcAttack");
    phyDefend_ = getInt(entry, "phyDefend");
    killDefend_ = getInt(entry, "killDefend");
    mgcDefend_ = getInt(entry, "mgcDefend");
    // Has to follow the six attack and defence reads; placed earlier, its defaults would be
    // overwritten by the zeros from the table.
    applyDefaults();
    phyFDmgRatio_ = getInt(entry, "phyFDmgRatio");
    killFDmgRatio_ = getInt(entry, "killFDmgRatio");
    mgcFDmgRatio_ = getInt(entry, "mgcFDmgRatio");
    phyFEptRatio_ = getInt(entry, "phyFEptRatio");
    killFEptRatio_ = getInt(entry, "killFEptRatio");
    mgcFEptRatio_ = getInt(entry, "mgcFEptRatio");
    normalAtk_ = getInt(entry, "normalAtk");
    rageAtkSkill_ = getInt(entry, "rageAtkSkill");
    innateFruitSkill_ = getInt(entry, "innateFruitSkill");
}
