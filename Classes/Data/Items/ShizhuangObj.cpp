/*
 * Builds costumes from an id or a save, writes them back and computes their bonuses. The
 * definition supplies only name, icon, quality, wearer and action id. Bonuses come from the level
 * and the fixed numbers in bonusOf, so a costume without a definition still gives them.
 */
#include "Classes/Data/Items/ShizhuangObj.h"

#include <cstdint>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"

using namespace itemjson;

namespace {
const std::string kEmpty;
GameData& data() {
    return *GameData::getIns();
}

// Every costume gives the same bonuses: a base and a growth per level by kind.
struct CostumeBonus {
    std::int64_t base;
    std::int64_t perLevel;
};

// Returns false and leaves `out` alone for a kind costumes do not raise; valueAt turns that into
// 0.
bool bonusOf(PROPERTY k, CostumeBonus& out) {
    if (k == PRO_LIFE) {
        out = {5000, 300};
    } else if (k >= PRO_STRENGTH && k <= PRO_INTELLIGENCE) {
        out = {250, 100};
    } else if ((k >= PRO_PHYATT && k <= PRO_MAGDEF) || (k >= PRO_PHYATT_RATIO && k <= PRO_MAGDEF_RATIO)) {
        // The range tests rely on the numbering of PROPERTY. Ratio kinds count in 1/10000, so
        // their base of 500 means 5 percent.
        out = {500, 30};
    } else {
        return false;
    }
    return true;
}
}  // namespace

void ShizhuangObj::init(int id) {
    base_ = data().getshizhuangbyIdx(id);
    setLv(0);
    id_ = id;
}

void ShizhuangObj::init(const Json::Value& save) {
    id_ = getInt(save, "id");
    base_ = data().getshizhuangbyIdx(id_);
    setLv(getInt(save, "lv"));
}

void ShizhuangObj::tojson(Json::Value& out) const {
    out["id"] = id_;
    out["lv"] = lv_;
}

const std::string& ShizhuangObj::getname() const {
    return base_ ? base_->getName() : kEmpty;
}
const std::string& ShizhuangObj::getIcon() const {
    return base_ ? base_->getIcon() : kEmpty;
}
int ShizhuangObj::getQuality() const {
    return base_ ? base_->getQuality() : 0;
}
int ShizhuangObj::getdresshere() const {
    return base_ ? base_->getDresshero() : 0;
}
const std::string& ShizhuangObj::getActionId() const {
    return base_ ? base_->getActionId() : kEmpty;
}

int ShizhuangObj::valueAt(PROPERTY k, long long lv) {
    CostumeBonus b{};
    if (!bonusOf(k, b)) return 0;
    // Life at level 10 gives 5000 + 300 * 10 = 8000.
    return saturateInt(b.base + b.perLevel * lv);
}
