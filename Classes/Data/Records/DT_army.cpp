#include "Classes/Data/Records/DT_army.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

void DT_army::setExp(int v) {
    exp_ = saturate::capStored(v);
}
void DT_army::setJingzhu(int v) {
    jingzhu_ = saturate::capStored(v);
}
void DT_army::setexperence(int v) {
    experence_ = saturate::capStored(v);
}

int DT_army::getMonsterAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(monsterids.size())) return 0;
    return monsterids[static_cast<std::size_t>(cell)];
}

int DT_army::getDropChance(int index) const {
    if (index < 0 || index >= static_cast<int>(dropgailv.size())) return 0;
    return dropgailv[static_cast<std::size_t>(index)];
}

void DT_army::init(int id) {
    GameData* gd = GameData::getIns();
    const Json::Value& drop = gd->getdropdata(id);
    for (int item : intList(member(drop, "item"))) dropitem.push_back(item);
    for (int chance : intList(member(drop, "gailv"))) dropgailv.push_back(chance);
    // A chance list shorter than the item list gives the missing items chance 0.
    if (dropgailv.size() < dropitem.size()) dropgailv.resize(dropitem.size(), 0);
    drophero = getInt(drop, "hero");

    const Json::Value& army = gd->getarmydata(id);
    setbattleBG(getInt(army, "battleBG"));
    setarmiesBehinde(getInt(army, "armiesBehinde"));
    setarmiesBefore(getInt(army, "armiesBefore"));
    setType(getInt(army, "type"));
    setcopyID(getInt(army, "copyID"));
    setExp(saturate::mul(getInt(army, "exp"), kExpFactor));
    setexperence(saturate::mul(getInt(army, "experence"), kYueliFactor));
    setLv(getInt(army, "level"));
    setTaskNeed(getInt(army, "taskNeed"));
    setTaskID(getInt(army, "taskID"));
    setclickTalkID(getInt(army, "clickTalkID"));
    setvictoryTalkID(getInt(army, "victoryTalkID"));
    setheroDrop(getInt(army, "heroDrop"));
    setnpcFormID(getInt(army, "npcFormID"));
    // The mere presence of the key sets the flag, whatever its value.
    setDisappearedAfterDefeat(has(army, "disappearedAfterDefeat"));
    setIseffect(getInt(army, "iseffect"));

    for (int monster : intList(member(army, "monsters"))) monsterids.push_back(monster);
    // A short monster list leaves the missing cells empty.
    if (monsterids.size() < static_cast<std::size_t>(kCells)) monsterids.resize(kCells, 0);

    // A flat list of (round, talk) pairs; a round keeps its first talk, an odd last element is ignored.
    std::vector<int> talks = intList(member(army, "battleTalkID"));
    for (std::size_t k = 0; k + 1 < talks.size(); k += 2) battletalk.emplace(talks[k], talks[k + 1]);

    setId(id);
    seticonBig(getString(army, "iconBig"));
    setInfo(getString(army, "info"));
    setName(getString(army, "name"));
    setvitorCondition(getString(army, "vitorCondition"));
    setJingzhu(saturate::mul(getLv(), kMoneyPerLevel));
}
