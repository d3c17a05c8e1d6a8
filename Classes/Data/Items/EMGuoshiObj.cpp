/*
 * Builds a fruit as a tree from its definition and answers questions about it at the stored level.
 * Both init overloads go through build, which looks up the definition and recurses into its
 * combination list, while setLv keeps one level across the whole tree. The getters read the
 * definition again through base on each call, so a level change needs no recalculation. Until init
 * has run, base is null and they return 0 or an empty value.
 */
#include "Classes/Data/Items/EMGuoshiObj.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/GoldLevels.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Records/Saturate.h"

void EMGuoshiObj::setLv(int v) {
    lv = saturate::capStored(v);
    for (auto& sub : zuhevec) sub->setLv(lv);
}

void EMGuoshiObj::init(int newId) {
    std::vector<int> chain;
    build(newId, chain);
}

// Builds this fruit and its sub-fruits. `chain` holds the ids of the fruits this one sits in, so a
// table whose combination lists lead back to a fruit already being built cannot recurse forever.
void EMGuoshiObj::build(int newId, std::vector<int>& chain) {
    id = newId;
    base = GameData::getIns()->getEmobyIdx(newId);
    // A fruit built again (a hero's innate fruit changing its id) drops the old definition's sub-fruits.
    zuhevec.clear();
    chain.push_back(newId);
    for (int subId : base->getzuhe()) {
        // Only ids on the path down to this fruit are skipped, not all ids built so far. If 1
        // lists 2 and 3, and both list 4, fruit 4 is built under each; if 4 lists 1, that entry is
        // dropped.
        if (std::find(chain.begin(), chain.end(), subId) != chain.end()) continue;
        auto sub = std::make_unique<EMGuoshiObj>();
        sub->build(subId, chain);
        // A new sub-fruit starts at level 0, so a fruit rebuilt at a higher level has to hand its
        // own level down.
        sub->setLv(lv);
        zuhevec.push_back(std::move(sub));
    }
    chain.pop_back();
}

void EMGuoshiObj::init(const Json::Value& save) {
    init(itemjson::getInt(save, "id"));
    setLv(itemjson::getInt(save, "lv"));
}

void EMGuoshiObj::tojson(Json::Value& out) const {
    out["id"] = id;
    out["lv"] = lv;
}

int EMGuoshiObj::getvaule(PROPERTY p) const {
    if (!base) return 0;
    const ProList& pairs = base->getvec();
    const std::vector<int>& growth = base->getprovec();
    std::int64_t sum = 0;
    // The growth list runs parallel to the pairs by index, and a missing entry counts as no
    // growth. Entries of the same kind add up: 20 with growth 3 plus 5 without growth gives 20 + 3
    // × 4 + 5 = 37 at level 4.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].key != p) continue;
        const std::int64_t perLevel = i < growth.size() ? growth[i] : 0;
        sum += pairs[i].vaule + perLevel * lv;
    }
    return saturate::toInt(sum);
}

bool EMGuoshiObj::qianghua(bool all) {
    // The limit is tested against the current lv as it rises, and raising it through setLv carries
    // each bought level to the sub-fruits.
    return buyGoldLevels(
        all, kLevelPrice, [this] { return lv < kMaxLevel; }, [this] { setLv(lv + 1); });
}

std::string EMGuoshiObj::getname() const {
    return base ? base->getName() : std::string();
}
int EMGuoshiObj::getqua() const {
    return base ? base->getQuality() : 0;
}
std::string EMGuoshiObj::geticon() const {
    return base ? base->getIcon() : std::string();
}
std::string EMGuoshiObj::getdes() const {
    return base ? base->getmiaoshu(lv) : std::string();
}

const ProList& EMGuoshiObj::getvec() const {
    // Returned by reference, so the empty list has to outlive the call.
    static const ProList kNone;
    return base ? base->getvec() : kNone;
}
const std::vector<int>& EMGuoshiObj::getprovec() const {
    static const std::vector<int> kNone;
    return base ? base->getprovec() : kNone;
}

int EMGuoshiObj::getskill() const {
    return base ? base->getskill(lv) : 0;
}
int EMGuoshiObj::getskillgl() const {
    return base ? base->getskillgl(lv) : 0;
}
int EMGuoshiObj::getplbggailv() const {
    return base ? base->getplbigv(lv) : 0;
}
int EMGuoshiObj::getpluspg() const {
    return base ? base->getpluspg(lv) : 0;
}
int EMGuoshiObj::getplusbg() const {
    return base ? base->getplusbg(lv) : 0;
}
int EMGuoshiObj::getgsv() const {
    return base ? base->getvuale(lv) : 0;
}
std::vector<buffsruct> EMGuoshiObj::getbfuffs() const {
    return base ? base->getbfuffs(lv) : std::vector<buffsruct>{};
}
std::vector<buffsruct> EMGuoshiObj::getplbfuffs() const {
    return base ? base->getplusbuffs(lv) : std::vector<buffsruct>{};
}
int EMGuoshiObj::getgspw() const {
    return base ? base->getvfanwei() : 0;
}
int EMGuoshiObj::getgstp() const {
    return base ? base->getvtype() : 0;
}
int EMGuoshiObj::getgstj() const {
    return base ? base->getvtiaojian() : 0;
}
