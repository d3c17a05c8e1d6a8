/*
 * Creates, saves and levels elements and passes on the data of their definition. The definition
 * computes a bonus from the kind and the current level, and upgrades run through buyGoldLevels,
 * which calls back into setLv. Without a definition the bonus, type and quality read 0, and name
 * and icon are empty.
 */
#include "Classes/Data/Items/YuansuObj.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/GoldLevels.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Records/Saturate.h"

namespace {

// Display groups of element types.
constexpr int kAttackType = 1;
constexpr int kFirstDefenceType = 2;
constexpr int kLastDefenceType = 5;
constexpr int kLifeType = 6;

}  // namespace

void YuansuObj::setLv(int v) {
    lv = saturate::capStored(v);
}

void YuansuObj::init(int newId) {
    base = GameData::getIns()->getYuansubyIdx(newId);
    setLv(0);
    id = newId;
}

void YuansuObj::init(const Json::Value& save) {
    id = itemjson::getInt(save, "id");
    base = GameData::getIns()->getYuansubyIdx(id);
    // A saved level above kMaxLevel is not lowered to it; upgrage then buys nothing and returns
    // false.
    setLv(itemjson::getInt(save, "lv"));
}

void YuansuObj::tojson(Json::Value& out) const {
    out["id"] = id;
    out["lv"] = lv;
}

int YuansuObj::getvaule(PROPERTY p) const {
    return base ? base->getvaule(p, lv) : 0;
}

bool YuansuObj::upgrage(bool all) {
    // Both callbacks work on the live level, so from level 28 with 5000 gold `all` buys two levels
    // for 1000 and stops at 30.
    return buyGoldLevels(
        all, kLevelPrice, [this] { return lv < kMaxLevel; }, [this] { setLv(lv + 1); });
}

int YuansuObj::gettype() const {
    return base ? base->getYstpye() : 0;
}

std::string YuansuObj::gettypename() const {
    const int type = gettype();
    if (type == kAttackType) return "攻击型";
    if (type >= kFirstDefenceType && type <= kLastDefenceType) return "防御型";
    if (type == kLifeType) return "生命型";
    // Every type outside 1 to 6 ends here, including the 0 that gettype gives without a
    // definition.
    return "技能型";
}

std::string YuansuObj::getname() const {
    return base ? base->getName() : std::string();
}
std::string YuansuObj::geticon() const {
    return base ? base->getIcon() : std::string();
}
int YuansuObj::getQuality() const {
    return base ? base->getQuality() : 0;
}
vorlan::Color3B YuansuObj::getnamecolor() const {
    return ItemBase::getqualitycolor(getQuality());
}
