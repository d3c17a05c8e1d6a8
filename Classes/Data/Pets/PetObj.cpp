/*
 * Runs the growth of a pet: levels from experience, advancement from its own experience, aptitudes
 * from fish and skills from points. Limits are computed on demand from the shared template and the
 * advancement level, so an evolution raises the aptitude caps at once and, at 15 and 20, changes
 * what can be learned. Templates, skills, fish stock and the leader's level come from GameData. In
 * the end getvale folds aptitudes, learned skills and the innate skill into one number per
 * attribute.
 */
#include "Classes/Data/Pets/PetObj.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Records/Saturate.h"
#include "engine/base/Random.h"

namespace {

// Advancement levels that change what a pet can learn.
constexpr int kStrongSkillsJLv = 15;  // learnable ids + 3000, basic skills upgraded
constexpr int kExtraSlotJLv = 20;     // one more skill slot, ids 4001..4007, 20 more points
// Basic skill 3, for example, has its stronger form at id 3003.
constexpr int kStrongSkillOffset = 3000;
constexpr int kExtraSkillFirst = 4001;
constexpr int kExtraSkillLast = 4007;
constexpr int kBasicSkillLast = 7;
constexpr int kExtraPoints = 20;
// One skill point every five levels.
constexpr int kLevelsPerPoint = 5;
// Experience of a level: level * level * 50.
constexpr int kExpFactor = 50;
// Advancement experience of an evolution: jlv * 300 + 820; level needed: max(jlv * 5, 50).
constexpr int kJExpPerJLv = 300;
constexpr int kJExpBase = 820;
constexpr int kLevelPerJLv = 5;
constexpr int kMinJinhuaLevel = 50;
// A new skill is tried on draws 51..99 of 0..99.
constexpr int kLearnDrawAbove = 50;

// These numbers only link the draw in eat to the switch in feed; they are not saved.
enum Aptitude : int { APT_STR = 1, APT_AGI = 2, APT_INT = 3, APT_VIT = 4 };

int cap(std::int64_t v) {
    return saturate::capStored(v);
}

// The aptitude bonus of one kind, truncated toward zero and kept within int.
int aptitudeBonus(int aptitude, double factor) {
    // Converting a double outside the range of int is undefined in C++, so both bounds are tested
    // before the cast. An aptitude of 101 with factor 0.225 gives 22.725 and so 22.
    double v = aptitude * factor;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

// Like the other setters here, this goes through capStored, so values from a save and values from
// play are held to the same range.
void PetObj::setLv(int v) {
    lv = saturate::capStored(v);
}
void PetObj::setJLv(int v) {
    jlv = saturate::capStored(v);
}
void PetObj::setExp(int v) {
    exp = saturate::capStored(v);
}
void PetObj::setJExp(int v) {
    jexp = saturate::capStored(v);
}
void PetObj::setSkillpoint(int v) {
    skillpoint = saturate::capStored(v);
}
void PetObj::setStr(int v) {
    str = saturate::capStored(v);
}
void PetObj::setAgi(int v) {
    agi = saturate::capStored(v);
}
void PetObj::setInt(int v) {
    intel = saturate::capStored(v);
}
void PetObj::setVit(int v) {
    vit = saturate::capStored(v);
}

void PetObj::init(int id) {
    GameData* gd = GameData::getIns();
    base = gd->getPetbyIdx(id);
    natureskill = nullptr;
    // An id of 0 means no innate skill, so the pointer stays null and getvale skips it.
    if (base->getNaturalSkills() != 0) natureskill = gd->getPetSkillbyIdx(base->getNaturalSkills());
    resetskillpoint();
}

void PetObj::init(const Json::Value& save) {
    namespace js = itemjson;
    setLv(js::getInt(save, "lv"));
    // This call also resets the skill points from the level read just before. The saved count must
    // therefore be set after it, or the points already spent would come back on every load.
    init(js::getInt(save, "id"));
    setJLv(js::getInt(save, "jlv"));
    setExp(js::getInt(save, "exp"));
    setJExp(js::getInt(save, "jexp"));
    setSkillpoint(js::getInt(save, "skillpoint"));
    setStr(js::getInt(save, "str"));
    setAgi(js::getInt(save, "agi"));
    setInt(js::getInt(save, "int"));
    setVit(js::getInt(save, "vit"));
    skillvec.clear();
    const Json::Value& ids = js::member(save, "skillsid");
    const Json::Value& levels = js::member(save, "skillslv");
    GameData* gd = GameData::getIns();
    for (int i = 0; i < js::size(ids); ++i) {
        // The two arrays run in parallel: entry i of one is the skill id, entry i of the other its
        // level.
        skillvec.emplace_back(gd->getPetSkillbyIdx(js::asInt(js::at(ids, i))), js::asInt(js::at(levels, i)));
    }
}

void PetObj::tojson(Json::Value& out) const {
    out["id"] = base ? base->getId() : 0;
    out["lv"] = lv;
    out["jlv"] = jlv;
    out["exp"] = exp;
    out["jexp"] = jexp;
    out["skillpoint"] = skillpoint;
    out["str"] = str;
    out["agi"] = agi;
    out["int"] = intel;
    out["vit"] = vit;
    Json::Value ids(Json::arrayValue);
    Json::Value levels(Json::arrayValue);
    for (const auto& [skill, level] : skillvec) {
        // An empty slot is written as id 0 rather than skipped, which keeps ids and levels aligned
        // by index.
        ids.append(skill ? skill->getId() : 0);
        levels.append(level);
    }
    out["skillsid"] = ids;
    out["skillslv"] = levels;
}

int PetObj::getstrup() const {
    return base ? base->getStrup() : 0;
}
int PetObj::getagiup() const {
    return base ? base->getAgiup() : 0;
}
int PetObj::getintup() const {
    return base ? base->getIntup() : 0;
}
int PetObj::getvitup() const {
    return base ? base->getVitup() : 0;
}
// The cap grows with advancement: a growth of 30 at advancement level 10 allows 300. At
// advancement level 0 the cap is 0.
int PetObj::getmaxstr() const {
    return saturate::mul(jlv, getstrup());
}
int PetObj::getmaxagi() const {
    return saturate::mul(jlv, getagiup());
}
int PetObj::getmaxint() const {
    return saturate::mul(jlv, getintup());
}
int PetObj::getmaxvit() const {
    return saturate::mul(jlv, getvitup());
}
int PetObj::getmaxskilllv() const {
    return base ? base->getMaxSkillLv() : 0;
}

int PetObj::getmaxskillsize(int jlvArg) const {
    int slots = base ? base->getMaxSkillSlot() : 0;
    return ownOrGiven(jlvArg) >= kExtraSlotJLv ? saturate::add(slots, 1) : slots;
}

std::vector<int> PetObj::canlenskill(int jlvArg) const {
    const int level = ownOrGiven(jlvArg);
    std::vector<int> ids;
    if (base) ids = base->getCanLearnSkills();
    if (level >= kStrongSkillsJLv) {
        // The shift has to come before the extra ids are appended, or 4001 would turn into 7001.
        // Template ids 1 and 2 give 3001 and 3002 from level 15 on; from level 20 the seven extra
        // ids follow them.
        for (int& id : ids) id = saturate::add(id, kStrongSkillOffset);
    }
    if (level >= kExtraSlotJLv) {
        for (int id = kExtraSkillFirst; id <= kExtraSkillLast; ++id) ids.push_back(id);
    }
    return ids;
}

int PetObj::getstartpoint(int jlvArg) const {
    int points = base ? base->getBaseComprehend() : 0;
    return ownOrGiven(jlvArg) >= kExtraSlotJLv ? saturate::add(points, kExtraPoints) : points;
}

void PetObj::resetskillpoint() {
    // Gives the total the pet has earned, whatever it has spent. At level 23 with 10 base points
    // that is 4 + 10 = 14, and 34 once the extra points of advancement level 20 count.
    setSkillpoint(saturate::add(lv / kLevelsPerPoint, getstartpoint(-1)));
}

// Forgets all learned skills before the points are handed out again, so no skill is kept for free.
// The innate skill is held apart and stays.
void PetObj::chongzhi() {
    skillvec.clear();
    resetskillpoint();
}

bool PetObj::caneat(int kind) const {
    const GameData* gd = GameData::getIns();
    switch (kind) {
        case FISH_LANTIAOYU:
            return gd->getLantiaoyu() >= 1;
        case FISH_DENGLONG:
            return gd->getDenglong() >= 1;
        case FISH_SHAYU:
            return gd->getShayu() >= 1;
        default:
            return true;
    }
}

// Uses up one fish without testing the stock, so the caller checks first, as autoeate does before
// each call.
void PetObj::eat(int kind) {
    // The two gains of one fish: lantiaoyu 1..6, denglong 8..15, shayu 12..21.
    int spread = 0;
    int least = 0;
    switch (kind) {
        case FISH_LANTIAOYU:
            spread = 6, least = 1;
            break;
        case FISH_DENGLONG:
            spread = 8, least = 8;
            break;
        case FISH_SHAYU:
            spread = 10, least = 12;
            break;
        default:
            return;
    }
    vorlan::Random& dice = vorlan::Random::shared();
    const int first = dice.below(spread) + least;
    const int second = dice.below(spread) + least;
    GameData::getIns()->eatfish(kind - 1, 1);

    // Two different aptitudes: one of four, then one of the three left.
    std::vector<int> aptitudes{APT_STR, APT_AGI, APT_INT, APT_VIT};
    const int a = aptitudes[dice.below(4)];
    aptitudes.erase(std::find(aptitudes.begin(), aptitudes.end(), a));
    const int b = aptitudes[dice.below(3)];
    feed(a, first);
    feed(b, second);
    // Whatever a gain adds beyond the cap is lost: strength 95 with a cap of 100 and a gain of 12
    // ends at 100.
    capAptitudes();
}

void PetObj::feed(int aptitude, int gain) {
    switch (aptitude) {
        case APT_STR:
            setStr(saturate::add(str, gain));
            break;
        case APT_AGI:
            setAgi(saturate::add(agi, gain));
            break;
        case APT_INT:
            setInt(saturate::add(intel, gain));
            break;
        // Takes APT_VIT, the one aptitude without a case of its own.
        default:
            setVit(saturate::add(vit, gain));
            break;
    }
}

// Trims all four aptitudes, not just the two that were fed, so a loaded value above its cap comes
// down with the next fish.
void PetObj::capAptitudes() {
    setStr(std::min(str, getmaxstr()));
    setAgi(std::min(agi, getmaxagi()));
    setInt(std::min(intel, getmaxint()));
    setVit(std::min(vit, getmaxvit()));
}

bool PetObj::nengliman() const {
    return str >= getmaxstr() && agi >= getmaxagi() && intel >= getmaxint() && vit >= getmaxvit();
}

void PetObj::autoeate() {
    const GameData* gd = GameData::getIns();
    int eaten = 0;
    // The count is shared by the three loops, so the limit holds for the whole call. It also
    // bounds the run when draws keep hitting aptitudes that are already full.
    auto hungry = [&] { return !nengliman() && eaten < kMostFishAtOnce; };
    for (; hungry() && gd->getLantiaoyu() >= 1; ++eaten) eat(FISH_LANTIAOYU);
    for (; hungry() && gd->getDenglong() >= 1; ++eaten) eat(FISH_DENGLONG);
    for (; hungry() && gd->getShayu() > 0; ++eaten) eat(FISH_SHAYU);
}

int PetObj::getnextExp() const {
    // Widened before multiplying, because from level 6554 on the product no longer fits an int.
    return saturate::toInt(static_cast<std::int64_t>(lv) * lv * kExpFactor);
}

void PetObj::gainexp(int n) {
    if (n < 0) return;  // experience is only ever gained
    const int leaderLevel = GameData::getIns()->getmainlv();
    std::int64_t pool = static_cast<std::int64_t>(exp) + n;
    while (pool >= getnextExp()) {
        // At the leader's level the pet stops rising and keeps all it has as experience.
        if (lv >= leaderLevel) break;
        // Must come before the level rises, since getnextExp reads lv. From level 4 with 100
        // experience, a gain of 1000 makes 1100; 800 is paid, level 5 is reached with one skill
        // point, and the remaining 300 is short of the next 1250.
        pool -= getnextExp();
        setLv(lv + 1);
        if (lv % kLevelsPerPoint == 0) setSkillpoint(saturate::add(skillpoint, 1));
    }
    setExp(cap(pool));
}

int PetObj::getnextJinjieExp(int jlvArg) const {
    return saturate::toInt(static_cast<std::int64_t>(ownOrGiven(jlvArg)) * kJExpPerJLv + kJExpBase);
}

int PetObj::getneedjinjielv() const {
    // The minimum of 50 decides up to advancement level 10; at 12 the pet needs level 60.
    return std::max(saturate::mul(jlv, kLevelPerJLv), kMinJinhuaLevel);
}

bool PetObj::canjinhua() const {
    return lv >= getneedjinjielv() && jexp >= getnextJinjieExp(-1);
}

void PetObj::jinhua() {
    if (!canjinhua()) return;
    // The price depends on jlv, so it is paid before jlv rises. At advancement level 14 it is 14 *
    // 300 + 820 = 5020, so 5500 leaves 480.
    setJExp(saturate::sub(jexp, getnextJinjieExp(-1)));
    setJLv(saturate::add(jlv, 1));
    if (jlv == kStrongSkillsJLv) updateskill();
    // Advancement rises by one per call, so this equality holds just once on the way up. Later
    // resets include the same 20 points through getstartpoint.
    if (jlv == kExtraSlotJLv) setSkillpoint(saturate::add(skillpoint, kExtraPoints));
}

void PetObj::gainjexp(int n) {
    // Only collects the experience; the advancement itself waits for a call to jinhua.
    setJExp(saturate::add(jexp, n));
}

int PetObj::lingwu() {
    if (skillpoint <= 0) return LINGWU_NO_POINT;
    std::int64_t levels = 0;
    for (const auto& slot : skillvec) levels += slot.second;
    // The pet is full when the skill levels add up to slots times the level cap, for example 5 *
    // 10 = 50.
    const std::int64_t full = static_cast<std::int64_t>(getmaxskillsize(-1)) * getmaxskilllv();
    if (levels >= full) return LINGWU_FULL;
    // The point pays for the attempt and is not returned when shej answers LINGWU_FAILED.
    setSkillpoint(skillpoint - 1);

    // A pet without skills goes straight to learning, with no draw. Otherwise a new skill needs a
    // free slot and a draw above 50, which is 49 chances in 100. If nothing new is left to learn,
    // the attempt goes on to raise a known skill.
    const bool tryNew =
        skillvec.empty() || (vorlan::Random::shared().below(100) > kLearnDrawAbove &&
                             static_cast<std::int64_t>(skillvec.size()) < getmaxskillsize(-1));
    if (tryNew && trylearnnew()) return LINGWU_OK;
    return shej();
}

// Learns a random learnable skill that the pet does not know yet; false when none is left.
bool PetObj::trylearnnew() {
    std::vector<int> candidates;
    for (int id : canlenskill(-1)) {
        const bool known = std::any_of(skillvec.begin(), skillvec.end(), [id](const PetSkillSlot& s) {
            return s.first && s.first->getId() == id;
        });
        if (!known) candidates.push_back(id);
    }
    if (candidates.empty()) return false;
    const int pick = vorlan::Random::shared().below(static_cast<int>(candidates.size()));
    skillvec.emplace_back(GameData::getIns()->getPetSkillbyIdx(candidates[pick]), 1);
    return true;
}

int PetObj::shej() {
    if (skillvec.empty()) return LINGWU_FAILED;
    PetSkillSlot& slot = skillvec[vorlan::Random::shared().below(static_cast<int>(skillvec.size()))];
    // The slot is drawn from all known skills, including those at the cap, so this can fail while
    // another skill still has room.
    if (slot.second >= getmaxskilllv()) return LINGWU_FAILED;
    ++slot.second;
    return LINGWU_OK;
}

void PetObj::updateskill() {
    GameData* gd = GameData::getIns();
    for (auto& slot : skillvec) {
        if (!slot.first) continue;
        const int id = slot.first->getId();
        // Once advancement reaches 15, canlenskill offers the shifted ids. Without this swap a pet
        // that knows skill 1 could learn 3001 beside it. Only the pointer changes, so the learned
        // level is kept.
        if (id >= 1 && id <= kBasicSkillLast) slot.first = gd->getPetSkillbyIdx(id + kStrongSkillOffset);
    }
}

int PetObj::getvale(PROPERTY p) const {
    std::int64_t sum = 0;
    switch (p) {
        case PRO_LIFE:
            sum = aptitudeBonus(vit, 1.5);
            break;
        case PRO_PHYATT:
            sum = aptitudeBonus(str, 0.3);
            break;
        case PRO_KILATT:
            sum = aptitudeBonus(agi, 0.3);
            break;
        case PRO_MAGATT:
            sum = aptitudeBonus(intel, 0.3);
            break;
        case PRO_PHYDEF:
            sum = aptitudeBonus(str, 0.225);
            break;
        case PRO_KILDEF:
            sum = aptitudeBonus(agi, 0.225);
            break;
        case PRO_MAGDEF:
            sum = aptitudeBonus(intel, 0.225);
            break;
        default:
            break;
    }
    for (const auto& [skill, level] : skillvec) {
        if (!skill) continue;
        for (const prokeyvaule& pair : skill->getPro()) {
            // A learned skill counts once per level, the innate one below just once. With strength
            // 101, a level 3 skill worth 40 physical attack and an innate skill worth 40, the sum
            // is 30 + 120 + 40 = 190.
            if (pair.key == p) sum += static_cast<std::int64_t>(level) * pair.vaule;
        }
    }
    if (natureskill) {
        for (const prokeyvaule& pair : natureskill->getPro()) {
            if (pair.key == p) sum += pair.vaule;
        }
    }
    // The sum is kept in 64 bits and narrowed only here, so adding the skills cannot wrap an int.
    return saturate::toInt(sum);
}

std::string PetObj::getname() const {
    return base ? base->getName() : std::string();
}
std::string PetObj::geticon() const {
    return base ? base->getIcon() : std::string();
}
int PetObj::getquality() const {
    return base ? base->getQuality() : 0;
}
int PetObj::getacionid() const {
    return base ? base->getActionTempID() : 0;
}
bool PetObj::isfuchong() const {
    return base && base->getFuchong();
}
