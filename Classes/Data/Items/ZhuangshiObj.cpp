/*
 * Loads ornament definitions, handles owned ornaments with their potentials, and evaluates
 * ornament sets. An ornament stores no level: it reads and writes the level of its position in the
 * game data, so ornaments of one position share it. Refining takes two steps: xilian fills
 * newprovec, then tihuan or tihuanall brings the result into provec, the list that counts and is
 * saved. A set finds its pieces among the owned ornaments and keeps their number, which decides
 * how many of its bonus pairs apply.
 */
#include "Classes/Data/Items/ZhuangshiObj.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/GoldLevels.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Pets/ProPairs.h"
#include "Classes/Data/Records/Saturate.h"
#include "engine/base/Random.h"

namespace {

// The kinds an ornament potential may take, in draw order.
constexpr PROPERTY kPotentialPool[] = {PRO_LIFE,   PRO_STRENGTH, PRO_AGILITY, PRO_INTELLIGENCE, PRO_PHYATT,
                                       PRO_KILATT, PRO_MAGATT,   PRO_PHYDEF,  PRO_KILDEF,       PRO_MAGDEF,
                                       PRO_HIT,    PRO_CRIT,     PRO_BLOCK,   PRO_DODGE};
constexpr int kPoolSize = static_cast<int>(std::size(kPotentialPool));
// The slot level adds value * level / 40 to each definition pair.
constexpr int kLevelDivisor = 40;
// A damaged table cannot make a roll of more potentials than this.
constexpr int kMostPotentials = 64;

// Bonus pairs that count at a piece count: 1 from 2 pieces, 2 from 4, 3 at 6.
constexpr int kPiecesForEntry[] = {2, 4, 6};

}  // namespace

void DT_Zhuangshi::init(const Json::Value& entry) {
    using namespace itemjson;
    icon = getString(entry, "icon");
    name = getString(entry, "name");
    number = getInt(entry, "number");
    numberlimit = getInt(entry, "numberlimit");
    position = getInt(entry, "position");
    quality = getInt(entry, "quality");
    suitid = getInt(entry, "suitid");
    property = readProPairs(member(entry, "property"));
}

int zsqianneng::getVaule(PROPERTY p) const {
    if (p != key) return 0;
    // The table holds the amount per potential level under the kind's number: 12 per level at
    // level 5 gives 60. A kind missing from it gives 0.
    const int perLevel =
        itemjson::getInt(GameData::getIns()->zsqndata, std::to_string(static_cast<int>(key)).c_str());
    return saturate::mul(perLevel, lv);
}

void ZhuangshiObj::init(int newId) {
    base = GameData::getIns()->getZhuangshiby(newId);
    id = newId;
    // xilian needs `base` for the number and limit of potentials, so the lookup comes first. Its
    // roll is only pending, and tihuanall accepts it at once.
    xilian(false);
    tihuanall();
}

void ZhuangshiObj::init(const Json::Value& save) {
    using namespace itemjson;
    id = getInt(save, "id");
    base = GameData::getIns()->getZhuangshiby(id);
    newprovec.clear();
    provec.clear();
    const Json::Value& keys = member(save, "prokey");
    const Json::Value& levels = member(save, "prolv");
    // The two arrays run in parallel and the keys set the length. A key without a matching level
    // gets level 0 and so adds nothing.
    for (int i = 0; i < size(keys); ++i) provec.emplace_back(asInt(at(keys, i)), asInt(at(levels, i)));
}

void ZhuangshiObj::tojson(Json::Value& out) const {
    out["id"] = id;
    Json::Value keys(Json::arrayValue);
    Json::Value levels(Json::arrayValue);
    for (const zsqianneng& q : provec) {
        keys.append(static_cast<int>(q.key));
        levels.append(q.lv);
    }
    out["prokey"] = keys;
    out["prolv"] = levels;
    // Written only for a worn ornament, so a missing "eq" means not worn. init does not read it.
    if (isequipped()) out["eq"] = true;
}

bool ZhuangshiObj::isequipped() const {
    const auto& worn = GameData::getIns()->eqzhuangshi;
    // Compares addresses, not ids, so a second ornament of the same id does not pass for the worn
    // one.
    return std::find(worn.begin(), worn.end(), this) != worn.end();
}

int ZhuangshiObj::getLv() const {
    return GameData::getIns()->getpos(getpos());
}

void ZhuangshiObj::setSlotLevel(int level) {
    GameData::getIns()->setpos(getpos(), level);
}

int ZhuangshiObj::getvaule(PROPERTY p) const {
    std::int64_t sum = 0;
    const std::int64_t level = getLv();
    if (base) {
        for (const prokeyvaule& pair : base->getProperty()) {
            // The 64-bit level widens the product, and the division drops the fraction: 100 at
            // level 10 gives 100 + 1000 / 40 = 125, while 30 at level 1 stays 30.
            if (pair.key == p) sum += pair.vaule + pair.vaule * level / kLevelDivisor;
        }
    }
    for (const zsqianneng& q : provec) sum += q.getVaule(p);
    return saturate::toInt(sum);
}

bool ZhuangshiObj::upgrage(bool all) {
    const int position = getpos();
    // Without a definition getpos gives 0, so the upgrade is refused here before any gold is
    // spent.
    if (position < 1 || position > kZhuangshiPositions) return false;
    return buyGoldLevels(
        all, kZhuangshiLevelPrice, [this] { return getLv() < kZhuangshiMaxLevel; },
        [this] { setSlotLevel(getLv() + 1); });
}

void ZhuangshiObj::xilian(bool max) {
    newprovec.clear();
    if (!base) return;
    const int count = std::min(base->getNumber(), kMostPotentials);
    const int limit = base->getNumberlimit();
    vorlan::Random& dice = vorlan::Random::shared();
    for (int i = 0; i < count; ++i) {
        // With `max` only the level is fixed, at the limit; the kind below is still drawn at
        // random.
        const int level = max ? limit : dice.below(limit) + 1;
        // Draws are independent, so one kind can appear twice in a roll; getvaule then adds both.
        newprovec.emplace_back(kPotentialPool[dice.below(kPoolSize)], level);
    }
}

void ZhuangshiObj::tihuan(int i) {
    if (newprovec.empty()) return;
    // The index must exist in both lists. Their lengths can differ, because provec may come from a
    // save while the roll follows the definition's number.
    if (i < 0 || i >= static_cast<int>(newprovec.size()) || i >= static_cast<int>(provec.size())) return;
    // The roll stays pending, so further entries of it can still be accepted one by one.
    provec[i] = newprovec[i];
}

void ZhuangshiObj::tihuanall() {
    // Takes over the whole list, so provec gets the length of the roll, and an empty roll leaves
    // it empty. The clear puts the moved-from vector into a known state.
    provec = std::move(newprovec);
    newprovec.clear();
}

std::string ZhuangshiObj::getName() const {
    return base ? base->getName() : std::string();
}
std::string ZhuangshiObj::getIcon() const {
    return base ? base->getIcon() : std::string();
}
int ZhuangshiObj::getpos() const {
    return base ? base->getPosition() : 0;
}
int ZhuangshiObj::getmax() const {
    return base ? base->getNumberlimit() : 0;
}
int ZhuangshiObj::getqua() const {
    return base ? base->getQuality() : 0;
}

std::string ZhuangshiObj::getTypeName() const {
    switch (getpos()) {
        case 1:
            return "物攻装饰";
        case 2:
            return "物防装饰";
        case 3:
            return "必攻装饰";
        case 4:
            return "必防装饰";
        case 5:
            return "魔攻装饰";
        case 6:
            return "魔防装饰";
        default:
            return "";
    }
}

void zssuit::init(const Json::Value& entry) {
    using namespace itemjson;
    name = getString(entry, "name");
    const Json::Value& items = member(entry, "item");
    for (int i = 0; i < kPieces; ++i) {
        itemids[i] = asInt(at(items, i));
        pieces[i] = nullptr;
    }
    provec = readProPairs(member(entry, "pro"));
    // Comes last because the search needs the ids filled in above.
    refresh();
}

// Has to run again after zhuangshivec gains or loses an ornament: `pieces` holds raw pointers to
// the objects it owns, and activeentries relies on the stored count.
void zssuit::refresh() {
    jihuoshu = getjihuoshu();
}

// More than a getter: it also refills `pieces`, but leaves storing the count to refresh.
int zssuit::getjihuoshu() {
    const auto& owned = GameData::getIns()->zhuangshivec;
    int count = 0;
    for (int i = 0; i < kPieces; ++i) {
        // Owning a piece is enough, worn or not. The search stops at the first match, so extra
        // copies do not raise the count.
        auto found = std::find_if(owned.begin(), owned.end(),
                                  [&](const auto& z) { return z && z->getId() == itemids[i]; });
        pieces[i] = found != owned.end() ? found->get() : nullptr;
        if (pieces[i]) ++count;
    }
    return count;
}

int zssuit::activeentries() const {
    int entries = 0;
    for (int need : kPiecesForEntry) {
        // Five pieces meet the needs of 2 and 4 but not 6, which gives two entries.
        if (jihuoshu >= need) ++entries;
    }
    // Keeps the result within provec, since getVaule uses it as an iterator offset.
    return std::min(entries, static_cast<int>(provec.size()));
}

int zssuit::getVaule(PROPERTY p) const {
    const ProList active(provec.begin(), provec.begin() + activeentries());
    return getvaulebypro(active, p);
}
