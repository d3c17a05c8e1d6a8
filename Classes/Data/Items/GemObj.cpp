/*
 * Builds gems from the item table or a save, writes them back, sums their bonuses and levels them
 * up for gem experience. The definition pointer is looked up by id in the game data; without one,
 * name, icon, quality and slot read as empty text, 0 or EQ_NONE. Levelling takes a price from
 * getnext, tests it in canUpgrade, and buyLevel then changes level, value and balance together.
 */
#include "Classes/Data/Items/GemObj.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"
#include "engine/base/Log.h"

using namespace itemjson;

namespace {
const std::string kEmpty;
GameData& data() {
    return *GameData::getIns();
}
}  // namespace

void GemObj::init(int id) {
    id_ = id;
    base_ = data().getGembyIdx(id);
    setAllmoney(base_->getSellNum());
    setLv(1);
}

void GemObj::init(const Json::Value& save) {
    id_ = getInt(save, "id");
    base_ = data().getGembyIdx(id_);
    setAllmoney(getInt(save, "allmoney"));
    // A level below 1 comes only from a damaged save; it reads as a new gem's 1, so levelling never
    // walks up from it.
    setLv(std::max(getInt(save, "lv"), 1));
}

void GemObj::tojson(Json::Value& out) const {
    out["id"] = id_;
    out["allmoney"] = allmoney_;
    out["lv"] = lv_;
}

const std::string& GemObj::getname() const {
    return base_ ? base_->getName() : kEmpty;
}
const std::string& GemObj::getIcon() const {
    return base_ ? base_->getIcon() : kEmpty;
}
int GemObj::getQuality() const {
    return base_ ? base_->getQuality() : 0;
}
Eqtype GemObj::gettype() const {
    return base_ ? base_->getTargetType() : EQ_NONE;
}
std::string GemObj::geteqtypename() const {
    return ItemBase::geteqtypename(gettype());
}

int GemObj::getvaule(PROPERTY k) const {
    if (!base_) return 0;
    std::int64_t sum = 0;
    // The base value is added once per matching pair, not once per gem. Two pairs of 10 and 5 for
    // one kind with base value 3 give at level 4 (40 + 3) + (20 + 3) = 66.
    for (const auto& p : base_->getprovec())
        if (p.key == k) sum += static_cast<std::int64_t>(p.vaule) * lv_ + base_->getBaseValue();
    return saturateInt(sum);
}

Json::Value GemObj::getupgragedata() const {
    const std::string key = std::to_string(base_ ? base_->getUpgradeID() : 0);
    const Json::Value& row = member(*data().getExpdata(), key.c_str());
    VORLAN_ASSERT(!row.isNull(), "宝石强化表不存在");
    return row;
}

int GemObj::getnext() const {
    if (lv_ >= kHighLevel) return kHighLevelCost;
    // Element 0 prices the step from level 1, so a gem at level 7 reads element 6.
    return asInt(at(getupgragedata(), lv_ < 1 ? -1 : lv_ - 1));  // a level below 1 has no row element
}

bool GemObj::canUpgrade(int cost) const {
    const int maxLevel = base_ ? base_->getMaxLevel() : Gem::kMaxLevel;
    return data().getBaoshiexp() >= cost && lv_ < maxLevel;
}

// One level up, its price added to the gem's value and paid in gem experience.
void GemObj::buyLevel(int cost) {
    setLv(lv_ + 1);
    setAllmoney(saturateInt(static_cast<std::int64_t>(allmoney_) + cost));
    data().addbaoshiexp(negated(cost));
}

bool GemObj::upgrage(bool all) {
    int cost = getnext();
    if (!canUpgrade(cost)) return false;
    do {
        buyLevel(cost);
        // The price depends on the level just reached, so it is read again before the next check.
        cost = getnext();
    } while (all && canUpgrade(cost));
    return true;
}
