/*
 * Turns a treasure definition, a level and a list of potentials into attribute amounts, and
 * handles buying levels, re-rolling and saving. The definition is looked up by id in the game data
 * and shared; the object itself holds the id, the level and two potential lists. A roll lands in
 * the pending list and changes no stat until it is accepted into the current list, the one that
 * the stat sums and the save read. While no definition is set, the seven base stats read as 0.
 */
#include "Classes/Data/Items/BaowuObj.h"

#include <cstdint>
#include <iterator>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/GoldLevels.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Records/Saturate.h"
#include "engine/base/Random.h"

namespace {

// The level cap of each of the eight potential slots.
constexpr int kSlotCaps[BaowuObj::kPotentials] = {9, 12, 15, 18, 22, 26, 31, 37};

// The kinds a treasure potential may take, in draw order.
constexpr PROPERTY kPotentialPool[] = {PRO_LIFE,
                                       PRO_LIFE_PERCENT,
                                       PRO_STRENGTH,
                                       PRO_AGILITY,
                                       PRO_INTELLIGENCE,
                                       PRO_PHYATT,
                                       PRO_KILATT,
                                       PRO_MAGATT,
                                       PRO_PHYDEF,
                                       PRO_KILDEF,
                                       PRO_MAGDEF,
                                       PRO_PHYATT_PERCENT,
                                       PRO_PHYDEF_PERCENT,
                                       PRO_KILATT_PERCENT,
                                       PRO_KILDEF_PERCENT,
                                       PRO_MAGATT_PERCENT,
                                       PRO_MAGDEF_PERCENT,
                                       PRO_PHYATT_RATIO,
                                       PRO_PHYDEF_RATIO,
                                       PRO_KILATT_RATIO,
                                       PRO_KILDEF_RATIO,
                                       PRO_MAGATT_RATIO,
                                       PRO_MAGDEF_RATIO,
                                       PRO_STRENGTH_PERCENT,
                                       PRO_AGILITY_PERCENT,
                                       PRO_INTELLIGENCE_PERCENT,
                                       PRO_NORMAL_DAMAGE,
                                       PRO_NORMAL_REDUCTION,
                                       PRO_RAGE_DAMAGE,
                                       PRO_RAGE_REDUCTION};
constexpr int kPoolSize = static_cast<int>(std::size(kPotentialPool));
static_assert(kPoolSize == 30);

// The treasure level stays below the leader's level divided by this.
constexpr int kLeaderLevelDivisor = 3;

}  // namespace

void BaowuObj::setLv(int v) {
    lv = saturate::capStored(v);
}

void BaowuObj::init(int newId) {
    base = GameData::getIns()->getBaowubyIdx(newId);
    setLv(0);
    id = newId;
    // Rolling and accepting in a row fills provec and leaves nothing pending; with the roll alone,
    // a new treasure would have no current potentials.
    xilian(false);
    tihuanall();
}

void BaowuObj::init(const Json::Value& save) {
    using namespace itemjson;
    id = getInt(save, "id");
    base = GameData::getIns()->getBaowubyIdx(id);
    setLv(getInt(save, "lv"));
    newprovec.clear();
    provec.clear();
    const Json::Value& keys = member(save, "prokey");
    const Json::Value& levels = member(save, "prolv");
    // Position ties the two arrays together: prokey[2] and prolv[2] make the third potential. The
    // key array alone sets the count, so five saved keys load as five potentials, not eight.
    for (int i = 0; i < size(keys); ++i) provec.emplace_back(asInt(at(keys, i)), asInt(at(levels, i)));
}

void BaowuObj::tojson(Json::Value& out) const {
    out["id"] = id;
    out["lv"] = lv;
    // Explicit array values make a treasure without potentials save as [] and not as null.
    Json::Value keys(Json::arrayValue);
    Json::Value levels(Json::arrayValue);
    for (const baowuqianneng& q : provec) {
        keys.append(static_cast<int>(q.pro));
        levels.append(q.lv);
    }
    out["prokey"] = keys;
    out["prolv"] = levels;
}

int BaowuObj::getHp() const {
    return base ? base->getHp(lv) : 0;
}
int BaowuObj::getPhyAtt() const {
    return base ? base->getPhyAtt(lv) : 0;
}
int BaowuObj::getKilAtt() const {
    return base ? base->getKilAtt(lv) : 0;
}
int BaowuObj::getMagAtt() const {
    return base ? base->getMagAtt(lv) : 0;
}
int BaowuObj::getPhyDef() const {
    return base ? base->getPhyDef(lv) : 0;
}
int BaowuObj::getKilDef() const {
    return base ? base->getKilDef(lv) : 0;
}
int BaowuObj::getMagDef() const {
    return base ? base->getMagDef(lv) : 0;
}

// The seven stats of the definition have a case; other kinds start from 0 and collect just
// potentials and awakening entries. With 500 base hp and one PRO_LIFE potential worth 30 per level
// at level 4, PRO_LIFE gives 500 + 30 x 4 = 620.
int BaowuObj::getvaule(PROPERTY p) const {
    std::int64_t sum = 0;
    switch (p) {
        case PRO_LIFE:
            sum = getHp();
            break;
        case PRO_PHYATT:
            sum = getPhyAtt();
            break;
        case PRO_KILATT:
            sum = getKilAtt();
            break;
        case PRO_MAGATT:
            sum = getMagAtt();
            break;
        case PRO_PHYDEF:
            sum = getPhyDef();
            break;
        case PRO_KILDEF:
            sum = getKilDef();
            break;
        case PRO_MAGDEF:
            sum = getMagDef();
            break;
        default:
            break;
    }
    for (const baowuqianneng& q : provec) sum += q.getVaule(p);
    for (const baowuqianneng& q : getjuexing()) sum += q.getVaule(p);
    return saturate::toInt(sum);
}

bool BaowuObj::upgrage(bool all) {
    // Integer division sets the limit: a leader at level 31 gives 31 / 3 = 10, so a treasure at 9
    // can still go to 10, and one at 10 stops. The lambda reads lv at the time of the call, not a
    // copy taken earlier.
    const auto belowCap = [this] { return lv < GameData::getIns()->getmainlv() / kLeaderLevelDivisor; };
    return buyGoldLevels(all, kLevelPrice, belowCap, [this] { setLv(lv + 1); });
}

void BaowuObj::xilian(bool max) {
    newprovec.clear();
    vorlan::Random& dice = vorlan::Random::shared();
    for (int cap : kSlotCaps) {
        const int level = max ? cap : dice.below(cap) + 1;
        // Slots draw from the whole pool independently, so a kind can appear more than once. The
        // list follows the order of kSlotCaps, which keeps entry i within the cap of slot i.
        newprovec.emplace_back(kPotentialPool[dice.below(kPoolSize)], level);
    }
}

void BaowuObj::tihuan(int i) {
    if (newprovec.empty()) return;
    // Both lists are checked, since a loaded treasure may hold fewer current potentials than the
    // eight pending ones.
    if (i < 0 || i >= static_cast<int>(newprovec.size()) || i >= static_cast<int>(provec.size())) return;
    provec[i] = newprovec[i];
}

void BaowuObj::tihuanall() {
    provec = std::move(newprovec);
    // A moved-from vector has no guaranteed content; clearing it makes the emptiness test in
    // tihuan reliable.
    newprovec.clear();
}

int BaowuObj::gettype() const {
    const int type = base ? base->getBwtpye() : 0;
    // A definition type of 9, or the 0 used without a definition, comes out as 6.
    return type >= BAOWU_WATER && type <= BAOWU_DARK ? type : BAOWU_DARK;
}

int BaowuObj::getlvlimit() const {
    return base ? base->getLvLimit() : 0;
}

const std::vector<baowuqianneng>& BaowuObj::getjuexing() const {
    // Being static, the empty list outlives the call, so the returned reference stays valid
    // without a definition.
    static const std::vector<baowuqianneng> kNone;
    return base ? base->getjuexing() : kNone;
}

std::string BaowuObj::getname() const {
    return base ? base->getName() : std::string();
}
std::string BaowuObj::getIcon() const {
    return base ? base->getIcon() : std::string();
}
int BaowuObj::getQuality() const {
    return base ? base->getQuality() : 0;
}
vorlan::Color3B BaowuObj::getnamecolor() const {
    return ItemBase::getqualitycolor(getQuality());
}

std::string BaowuObj::gettypename() const {
    switch (gettype()) {
        case BAOWU_WATER:
            return "水属性宝物";
        case BAOWU_FIRE:
            return "火属性宝物";
        case BAOWU_WIND:
            return "风属性宝物";
        case BAOWU_THUNDER:
            return "雷属性宝物";
        case BAOWU_LIGHT:
            return "光属性宝物";
        default:
            return "暗属性宝物";
    }
}
