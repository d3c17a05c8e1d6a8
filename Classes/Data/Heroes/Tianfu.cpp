/*
 * Turns a talent's record and level into attribute shares, skills and buffs. Loading copies the
 * record into the members, and the getters here work from those and lv, so a new level counts at
 * the next read.
 */
#include "Classes/Data/Heroes/Tianfu.h"

#include <algorithm>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/ProPairs.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

void Tianfu::init(int talentId) {
    setId(talentId);
    init(member(GameData::getIns()->xiuluodata, itoa(talentId)));
}

// Expects a fresh object: the lists are appended to, and a second call would double them.
void Tianfu::init(const Json::Value& record) {
    len = getInt(record, "len");
    len2 = getInt(record, "len2");
    apend = getInt(record, "apend");
    name = getString(record, "name");
    icon = getString(record, "icon");
    desplus = getString(record, "desplus");
    des7 = getString(record, "des7");
    des8 = getString(record, "des8");
    des9 = getString(record, "des9");
    des10 = getString(record, "des10");
    appendProGrowth(member(record, "pro"), pro, proup);
    const Json::Value& secrets = member(record, "aomi");
    aomi[0] = static_cast<PROPERTY>(asInt(at(secrets, 0)));
    aomi[1] = static_cast<PROPERTY>(asInt(at(secrets, 1)));
    for (int v : intList(member(record, "skillnr"))) skillnr.push_back(v);
    for (int v : intList(member(record, "skillbs"))) skillbs.push_back(v);
    for (int v : intList(member(record, "xixue"))) xixue.push_back(v);
    for (const buffsruct& b : parseBuffList(getString(record, "plbuff"))) plbuff.push_back(b);
}

void Tianfu::setLv(int v) {
    lv = std::clamp(v, 0, kMaxLevel);
}

int Tianfu::getvaule(PROPERTY kind) const {
    int sum = 0;
    for (std::size_t i = 0; i < pro.size(); ++i) {
        if (pro[i].key != kind) continue;
        // pro and proup run in parallel. A value of 100 with growth 5 gives 120 at level 4; an
        // entry without growth keeps its plain value.
        int growth = i < proup.size() ? proup[i] : 0;
        sum = saturate::add(sum, saturate::add(pro[i].vaule, saturate::mul(growth, lv)));
    }
    return sum;
}

int Tianfu::getallvaule(PROPERTY kind) const {
    int sum = getvaule(kind);
    int secret = saturate::mul(kSecretPerLevel, lv);
    // The level must exceed the threshold, not just reach it. If both secrets name the same kind,
    // it can gain the amount twice.
    if (lv > kFirstSecretAbove && kind == aomi[0]) sum = saturate::add(sum, secret);
    if (lv > kSecondSecretAbove && kind == aomi[1]) sum = saturate::add(sum, secret);
    return sum;
}

int Tianfu::atBattleLevel(const std::vector<int>& list) const {
    if (lv < kBattleLevel) return 0;
    // The list's first entry belongs to kBattleLevel itself, and each level above moves one entry
    // on. Below that level or past the end, the answer is 0.
    std::size_t index = static_cast<std::size_t>(lv - kBattleLevel);
    return index < list.size() ? list[index] : 0;
}

int Tianfu::getnormalskill() const {
    return atBattleLevel(skillnr);
}
int Tianfu::getbishaskill() const {
    return atBattleLevel(skillbs);
}
int Tianfu::getxixue() const {
    return atBattleLevel(xixue);
}

std::vector<buffsruct> Tianfu::getplbfuffs() const {
    if (lv < kBattleLevel) return {};
    return plbuff;
}

void Tianfu::lvup() {
    if (lv < kMaxLevel) ++lv;
}
