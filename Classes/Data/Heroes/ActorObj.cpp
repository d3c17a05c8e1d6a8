/*
 * Holds one hero's progress and possessions: it is built from a record id or a save object, works
 * out what each stat is worth, takes in experience and moves items in and out of its slots. A stat
 * query goes to getvaule, which adds recordPart (record values grown by level and rebirths) to
 * bonusPart (slots, favour, talent and what the player has in GameData). Items have a single
 * owner: putting one on pops it from its bag in GameData, places it in the slot and pushes the
 * earlier one back. The record pointer may be null, and the getters then fall back to neutral
 * values.
 */
#include "Classes/Data/Heroes/ActorObj.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/DataSoul.h"
#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

namespace {

// The save keys of the equipment slots, Eqtype 1..7.
constexpr const char* kEquipKeys[ActorObj::kEquipSlots] = {"weapon", "ring",    "book",     "cloth",
                                                           "hat",    "doupeng", "xianglian"};
// The save keys of the fruit slots 1..3.
constexpr const char* kFruitKeys[CobjBase::kFruitSlots] = {"emo1", "emo2", "emo3"};
// The extra key of a talent that the hero keeps although its record names none (or another).
constexpr const char* kKeptTalentKey = "tfid";

// Writes the filled slots of one kind as an array whose element t - 1 is the item of type t:
// empty slots before a filled one are null, trailing empty slots are left out.
template <class Slots>
void writeSlotArray(Json::Value& save, const char* key, const Slots& slots) {
    // Finds the highest filled index first. With only types 1 and 3 filled, last becomes 2 and the
    // array gets three elements: item, null, item.
    int last = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (slots[static_cast<std::size_t>(i)]) last = i;
    }
    // With no filled slot the key is not written at all.
    if (last < 0) return;
    Json::Value list(Json::arrayValue);
    for (int i = 0; i <= last; ++i) {
        Json::Value element;  // null for an empty slot
        if (const auto& item = slots[static_cast<std::size_t>(i)]) item->tojson(element);
        list.append(element);
    }
    save[key] = list;
}

// Reads the slots of one kind from such an array.
template <class Item, class Slots>
void readSlotArray(const Json::Value& save, const char* key, Slots& slots) {
    const Json::Value& list = member(save, key);
    // The loop runs over the slots and not over the array, so elements past the last slot are
    // ignored.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const Json::Value& element = at(list, i);
        // The nulls written for empty slots are skipped here. The position in the array alone
        // decides the slot, which is why writeSlotArray has to keep those nulls.
        if (!element.isObject()) continue;
        auto item = std::make_unique<Item>();
        item->init(element);
        slots[static_cast<std::size_t>(i)] = std::move(item);
    }
}

// A new innate fruit of that id: the fruit a hero always carries in slot 1 and cannot take off.
std::unique_ptr<EMGuoshiObj> innateFruit(int fruitId) {
    auto fruit = std::make_unique<EMGuoshiObj>();
    fruit->init(fruitId);
    // Set after init, so that nothing init does can undo it. equipemgs and downemgs read this flag
    // to refuse the removal.
    fruit->candown = false;
    return fruit;
}

// A slot index for a type 1..count, or -1.
int slotOf(int type, int count) {
    // With count 7, type 1 gives index 0 and type 7 gives 6, while 0 and 8 give -1. Callers have
    // to test for a negative result before they index an array.
    return type >= 1 && type <= count ? type - 1 : -1;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the item
// classes, and the unique_ptr slots need the complete types to destroy their items.
ActorObj::ActorObj() = default;
ActorObj::~ActorObj() = default;

// ---- Creation and save.

void ActorObj::init(int actorId) {
    // The pointer is only borrowed. If it is null, the hero gets neither innate fruit nor talent
    // and reports id 0.
    actor = GameData::getIns()->getActorbyIdx(actorId);
    setLv(1);
    setExp(0);
    sethaoganlv(0);
    sethaoganExp(0);
    setZhuanshen(0);
    // Slot 1 is emptied first, so a record without an innate fruit leaves it empty. A fruit that
    // was in it is destroyed, since the returned pointer is dropped.
    setEmo1(nullptr);
    int fruitId = actor != nullptr ? actor->getInnateFruitSkill() : 0;
    if (fruitId != 0) setEmo1(innateFruit(fruitId));
    int talentId = actor != nullptr ? actor->getTf() : 0;
    if (talentId != 0) {
        tianfu = std::make_unique<Tianfu>();
        tianfu->init(talentId);
    }
}

void ActorObj::init(const Json::Value& save) {
    // readHero and writeHero are not virtual, while init and tojson are. A subclass can therefore
    // override the latter two, add its own fields and still reuse the common part.
    readHero(save);
}

void ActorObj::tojson(Json::Value& save) const {
    writeHero(save);
}

void ActorObj::writeHero(Json::Value& save) const {
    save["id"] = getId();
    if (tianfu) {
        save["tflv"] = tianfu->getLv();
        // A talent kept through an advancement into a record that names none (or another) is
        // not rebuilt from the record; its id travels with the hero.
        if (actor == nullptr || actor->getTf() != tianfu->getId()) save[kKeptTalentKey] = tianfu->getId();
    }
    save["lv"] = lv;
    save["exp"] = exp;
    save["haoganlv"] = haoganlv;
    save["haoganexp"] = haoganExp;
    save["zhuanshen"] = zhuanshencishu;
    if (ismain) save["ismain"] = true;
    // Unlike treasures and elements, each equipment piece and fruit has a key of its own, and an
    // empty slot writes none. Index i stands for Eqtype i + 1, so reordering kEquipKeys would load
    // existing saves into the wrong slots.
    for (int i = 0; i < kEquipSlots; ++i) {
        if (equips_[static_cast<std::size_t>(i)]) {
            Json::Value piece(Json::objectValue);
            equips_[static_cast<std::size_t>(i)]->tojson(piece);
            save[kEquipKeys[i]] = piece;
        }
    }
    for (int i = 0; i < kFruitSlots; ++i) {
        if (emo_[static_cast<std::size_t>(i)]) {
            Json::Value fruit(Json::objectValue);
            emo_[static_cast<std::size_t>(i)]->tojson(fruit);
            save[kFruitKeys[i]] = fruit;
        }
    }
    writeSlotArray(save, "baowu", baowu_);
    writeSlotArray(save, "yuansu", yuansu_);
}

void ActorObj::readHero(const Json::Value& save) {
    actor = GameData::getIns()->getActorbyIdx(getInt(save, "id"));
    int recordTalent = actor != nullptr ? actor->getTf() : 0;
    int talentId = recordTalent != 0 ? recordTalent : getInt(save, kKeptTalentKey);
    if (talentId != 0) {
        tianfu = std::make_unique<Tianfu>();
        tianfu->init(talentId);
        tianfu->setLv(getInt(save, "tflv"));
    }
    // A level outside 1..180 or a negative rebirth count comes only from a damaged save; read as the
    // nearest end, so that levelling loops stay short and the rebirth sum cannot overflow.
    setLv(std::clamp(getInt(save, "lv"), 1, kMaxLevel));
    setExp(getInt(save, "exp"));
    sethaoganlv(getInt(save, "haoganlv"));
    sethaoganExp(getInt(save, "haoganexp"));
    setZhuanshen(std::max(getInt(save, "zhuanshen"), 0));
    for (int i = 0; i < kEquipSlots; ++i) {
        const Json::Value& piece = member(save, kEquipKeys[i]);
        // A key that is absent or holds something other than an object leaves the slot as it was.
        if (!piece.isObject()) continue;
        auto e = std::make_unique<EquipObj>();
        e->init(piece);
        equips_[static_cast<std::size_t>(i)] = std::move(e);
    }
    for (int i = 0; i < kFruitSlots; ++i) {
        const Json::Value& fruit = member(save, kFruitKeys[i]);
        if (!fruit.isObject()) continue;
        auto f = std::make_unique<EMGuoshiObj>();
        f->init(fruit);
        emo_[static_cast<std::size_t>(i)] = std::move(f);
    }
    readSlotArray<BaowuObj>(save, "baowu", baowu_);
    readSlotArray<YuansuObj>(save, "yuansu", yuansu_);
    // Has to come after the fruit loop: it inspects slot 1 and looks for room in slots 2 and 3.
    // Run earlier, it could move a fruit into a slot that the loop then overwrites.
    installInnateFruit();
}

void ActorObj::installInnateFruit() {
    int innate = actor != nullptr ? actor->getInnateFruitSkill() : 0;
    if (innate == 0) return;
    EMGuoshiObj* held = getEmo1();
    // A matching fruit stays as the save gave it, and only the flag is set again. Replacing it
    // with a new one would lose whatever else was loaded with it.
    if (held != nullptr && held->getId() == innate) {
        held->candown = false;
        return;
    }
    // A fruit of another id in slot 1 is one of the player's own, left there by an older save: it is
    // not turned into the innate fruit. It moves to a free fruit slot, or else waits for the game
    // data to put it back into the fruit bag once the whole save is accepted.
    std::unique_ptr<EMGuoshiObj> own = setEmo1(innateFruit(innate));
    // Null means that slot 1 was empty, so there is nothing to rehouse.
    if (!own) return;
    // setEmo hands back what the slot held, which is null for a free slot, so a successful move
    // also ends the loop. With slot 2 taken and slot 3 free, the fruit lands in slot 3.
    for (int slot = 2; slot <= kFruitSlots && own; ++slot) {
        if (getEmo(slot) == nullptr) own = setEmo(slot, std::move(own));
    }
    if (own) returnedfruits_.push_back(std::move(own));
}

std::vector<std::unique_ptr<EMGuoshiObj>> ActorObj::takereturnedfruits() {
    // Moving the vector into the result leaves the member empty, so a second call returns no
    // fruits and none is handed over twice.
    return std::move(returnedfruits_);
}

// ---- Record pass-throughs.

int ActorObj::getId() const {
    // Without a record the number getters in this group answer 0 and the text getters an empty
    // string, so callers need no null check of their own.
    return actor != nullptr ? actor->getId() : 0;
}
std::string ActorObj::getname() const {
    return actor != nullptr ? actor->getName() : std::string();
}
std::string ActorObj::getAcionId() const {
    return actor != nullptr ? actor->getAtctionId() : std::string();
}
std::string ActorObj::geticon() const {
    return actor != nullptr ? actor->getHeadId() : std::string();
}
int ActorObj::getgiftskill() const {
    return actor != nullptr ? actor->getGood_will_skillid() : 0;
}
int ActorObj::getgiftskilllv() const {
    return actor != nullptr ? actor->getGood_will_skilllv() : 0;
}
int ActorObj::getstarlv() const {
    return actor != nullptr ? actor->getStarLevel() : 0;
}
int ActorObj::getlike() const {
    // The liked and disliked kinds fall back to the DT_Actor defaults instead of 0.
    return actor != nullptr ? actor->getGood_will_like() : DT_Actor::kDefaultLike;
}
int ActorObj::getunlike() const {
    return actor != nullptr ? actor->getGood_will_mislike() : DT_Actor::kDefaultMislike;
}
int ActorObj::getstrup() const {
    return actor != nullptr ? actor->getStgRebirth() : 0;
}
int ActorObj::getagiup() const {
    return actor != nullptr ? actor->getAglRebirth() : 0;
}
int ActorObj::getintup() const {
    return actor != nullptr ? actor->getItgRebirth() : 0;
}

// The skill is looked up on first use and then kept. Code that points actor at another record has
// to clear the kept pointer as well, or the old skill stays. A null result is not remembered and
// is looked up again on the next call.
DT_Skill* ActorObj::getNormalskill() const {
    if (normalskill == nullptr) {
        normalskill = GameData::getIns()->getSkillbyIdx(actor != nullptr ? actor->getNormalAtk() : 0);
    }
    return normalskill;
}

// Cached in the same way as the normal skill, with the same need to be cleared when the record
// changes.
DT_Skill* ActorObj::getBishaskill() const {
    if (bishaskill == nullptr) {
        bishaskill = GameData::getIns()->getSkillbyIdx(actor != nullptr ? actor->getRageAtkSkill() : 0);
    }
    return bishaskill;
}

// ---- Attributes.

int ActorObj::getstr() const {
    if (actor == nullptr) return 0;
    // A record strength of 80 with growth 3 gives 80 + 3 x 4 = 92 after four rebirths. Item
    // bonuses are not included here; they join in getvaule, and the percent bonus only in
    // getstrall.
    return saturate::add(actor->getStrength(), saturate::mul(actor->getStgRebirth(), zhuanshencishu));
}
int ActorObj::getagi() const {
    if (actor == nullptr) return 0;
    return saturate::add(actor->getAgile(), saturate::mul(actor->getAglRebirth(), zhuanshencishu));
}
int ActorObj::getint() const {
    if (actor == nullptr) return 0;
    return saturate::add(actor->getIntelligence(), saturate::mul(actor->getItgRebirth(), zhuanshencishu));
}
int ActorObj::getzpatk() const {
    return actor != nullptr ? actor->getPhyFDmgRatio() : 0;
}
int ActorObj::getzbatk() const {
    return actor != nullptr ? actor->getKillFDmgRatio() : 0;
}
int ActorObj::getzmatk() const {
    return actor != nullptr ? actor->getMgcFDmgRatio() : 0;
}
int ActorObj::getzpdef() const {
    return actor != nullptr ? actor->getPhyFEptRatio() : 0;
}
int ActorObj::getzbdef() const {
    return actor != nullptr ? actor->getKillFEptRatio() : 0;
}
int ActorObj::getzmdef() const {
    return actor != nullptr ? actor->getMgcFEptRatio() : 0;
}

int ActorObj::recordPart(PROPERTY kind) const {
    using saturate::add;
    using saturate::mul;
    switch (kind) {
        case PRO_LIFE:
            // At level 10, with 20 life per level and a base of 300, this gives 500. Without a
            // record life is 0, whereas attack and defence below still grow with the level.
            return actor != nullptr ? add(mul(lv, actor->getHpIcs()), actor->getHp()) : 0;
        case PRO_PHYATT:
            // At level 50 the level part is 50 x 6 = 300, so a record attack of 40 makes 340.
            return add(mul(lv, kAttackPerLevel), actor != nullptr ? actor->getPhyAttack() : 0);
        case PRO_KILATT:
            return add(mul(lv, kAttackPerLevel), actor != nullptr ? actor->getKillAttack() : 0);
        case PRO_MAGATT:
            return add(mul(lv, kAttackPerLevel), actor != nullptr ? actor->getMgcAttack() : 0);
        case PRO_PHYDEF:
            // Defence grows by 2 per level, so level 50 adds 100 to the record value.
            return add(mul(lv, kDefencePerLevel), actor != nullptr ? actor->getPhyDefend() : 0);
        case PRO_KILDEF:
            return add(mul(lv, kDefencePerLevel), actor != nullptr ? actor->getKillDefend() : 0);
        case PRO_MAGDEF:
            return add(mul(lv, kDefencePerLevel), actor != nullptr ? actor->getMgcDefend() : 0);
        case PRO_STRENGTH:
            // From here on the virtual getters supply the values, so a subclass that overrides one
            // of them also changes getvaule.
            return getstr();
        case PRO_AGILITY:
            return getagi();
        case PRO_INTELLIGENCE:
            return getint();
        case PRO_PHYATT_RATIO:
            return getzpatk();
        case PRO_PHYDEF_RATIO:
            return getzpdef();
        case PRO_KILATT_RATIO:
            return getzbatk();
        case PRO_KILDEF_RATIO:
            return getzbdef();
        case PRO_MAGATT_RATIO:
            return getzmatk();
        case PRO_MAGDEF_RATIO:
            return getzmdef();
        default:
            // Kinds without a case, such as PRO_LIFE_PERCENT, have no record part and come from
            // bonusPart alone.
            return 0;
    }
}

int ActorObj::bonusPart(PROPERTY kind) const {
    GameData* gd = GameData::getIns();
    // Summed in 64 bits and cut to int once at the end. Cutting at each step would make the result
    // depend on the order: 2000000000 + 2000000000 - 2100000000 is 1900000000, but capping after
    // the second term would leave 47483647.
    std::int64_t sum = 0;
    // The hero's own slots.
    for (const auto& e : equips_)
        if (e) sum += e->getvaule(kind);
    for (const auto& b : baowu_)
        if (b) sum += b->getvaule(kind);
    for (const auto& y : yuansu_)
        if (y) sum += y->getvaule(kind);
    for (const auto& f : emo_)
        if (f) sum += f->getvaule(kind);
    // What the player has, shared by every hero.
    sum += gd->getzuoqitisheng(kind);
    // The star chart and the sea soul may be absent, as may the formation and the two pets below;
    // each is tested before use.
    if (gd->star) sum += gd->star->getvale(kind);
    if (gd->seasoul) sum += gd->seasoul->getvale(kind);
    if (DT_zhenxing* formation = gd->getcurrentzhenzheng()) sum += formation->getvale(kind);
    // Favour belongs to this hero and not to the player, and so does the talent added further
    // down.
    sum += gethaogannengli(kind);
    if (gd->eqingpet != nullptr) sum += gd->eqingpet->getvale(kind);
    if (gd->eqfcingpet != nullptr) sum += gd->eqfcingpet->getvale(kind);
    if (tianfu) sum += tianfu->getallvaule(kind);
    for (ZhuangshiObj* ornament : gd->eqzhuangshi)
        if (ornament != nullptr) sum += ornament->getvaule(kind);
    for (const auto& suit : gd->zssuitvec)
        if (suit) sum += suit->getVaule(kind);
    return saturate::toInt(sum);
}

int ActorObj::getvaule(PROPERTY kind) const {
    // This override is what CobjBase::total calls, so both the flat and the percent kinds of a
    // final stat pass through here.
    return saturate::add(recordPart(kind), bonusPart(kind));
}

ZhuanhuanGrade zhuanhuanGrade(bool attackSide, float value) {
    struct Grade {
        const char* name;
        float attack;
        float defence;
        vorlan::Color3B color;
    };
    // Both threshold columns have to rise from row to row, because the search stops at the first
    // threshold above the value.
    static constexpr Grade kGrades[] = {
        {"E", 1.3f, 0.35f, {90, 220, 230}},  {"D", 1.6f, 0.5f, {100, 215, 145}},
        {"C", 1.9f, 0.65f, {200, 230, 75}},  {"B-", 2.0f, 0.7f, {255, 218, 45}},
        {"B", 2.1f, 0.75f, {255, 218, 45}},  {"B+", 2.2f, 0.8f, {255, 218, 45}},
        {"A-", 2.3f, 0.85f, {235, 120, 35}}, {"A", 2.4f, 0.9f, {235, 120, 35}},
        {"A+", 2.5f, 0.95f, {235, 120, 35}}, {"S-", 2.65f, 1.025f, {240, 15, 30}},
        {"S", 2.8f, 1.1f, {240, 15, 30}},    {"S+", 2.95f, 1.2f, {240, 15, 30}},
        {"SS-", 3.1f, 1.3f, {240, 15, 30}},  {"SS", 3.25f, 1.4f, {240, 15, 30}},
        {"SS+", 3.4f, 1.5f, {240, 15, 30}},  {"SSS-", 3.55f, 1.6f, {255, 0, 255}},
        {"SSS", 3.7f, 1.7f, {255, 0, 255}},  {"SSS+", 3.85f, 1.8f, {255, 0, 255}},
        {"X", 10.0f, 10.0f, {255, 150, 0}},
    };
    for (const Grade& grade : kGrades) {
        // The comparison is strict, so a value equal to a threshold belongs to the next grade: an
        // attack ratio of exactly 2.0 is "B", not "B-". A defence ratio of 0.72 is also "B", as
        // 0.7 is not above it and 0.75 is.
        if ((attackSide ? grade.attack : grade.defence) > value) return {grade.name, grade.color};
    }
    // A value beyond the last threshold stays in the last grade.
    const Grade& top = kGrades[std::size(kGrades) - 1];
    return {top.name, top.color};
}

ZhuanhuanGrade ActorObj::getzhuanhuan(int which) const {
    // The three attack ratios have to stay in front, because kAttackRatios splits the table by
    // index to choose the threshold column.
    static constexpr PROPERTY kKinds[] = {PRO_PHYATT_RATIO, PRO_KILATT_RATIO, PRO_MAGATT_RATIO,
                                          PRO_PHYDEF_RATIO, PRO_KILDEF_RATIO, PRO_MAGDEF_RATIO};
    constexpr int kAttackRatios = 3;
    // An index outside 0..5 gives a grade with an empty name.
    if (which < 0 || which >= static_cast<int>(std::size(kKinds))) return {};
    // getvaule includes all bonuses, so the grade can change with what the hero wears. A stored
    // attack ratio of 20500 becomes 2.05, which is "B".
    float value = static_cast<float>(getvaule(kKinds[which])) / kPercentUnit;
    return zhuanhuanGrade(which < kAttackRatios, value);
}

// ---- Experience.

void ActorObj::sethaoganExp(int v) {
    // The setters for experience, favour and rebirths pass their value through
    // saturate::capStored. Changing a field directly would bypass that limit.
    haoganExp = saturate::capStored(v);
}
void ActorObj::sethaoganlv(int v) {
    haoganlv = saturate::capStored(v);
}
void ActorObj::setExp(int v) {
    exp = saturate::capStored(v);
}
void ActorObj::setZhuanshen(int v) {
    zhuanshencishu = saturate::capStored(v);
}

int ActorObj::getNextexp() const {
    // Level 2 needs 3 cubed = 27, halved to 13 by integer division, plus 10, which makes 23. The
    // level is widened before the addition so that the sum is done in 64 bits.
    std::int64_t cube = saturate::cube(static_cast<std::int64_t>(lv) + 1);
    return saturate::capStored(cube / 2 + 10);
}

// Spends the amount level by level: each round either stores what is left and stops, or pays for
// one level and goes on with the rest.
void ActorObj::gainexp(int amount) {
    if (lv >= kMaxLevel) return;
    GameData* gd = GameData::getIns();
    std::int64_t left = amount;
    while (true) {
        // The need can be negative when a held-back hero has stored more than a level costs, and
        // the surplus then carries over. At level 2 (cost 23) with 30 stored, a gain of 5 finds a
        // need of -7, so 12 is left after the rise, which is 30 + 5 - 23.
        std::int64_t need = static_cast<std::int64_t>(getNextexp()) - exp;
        // Heroes other than the main character rise only while below the main character's level,
        // and not at all when there is none. Until then their experience piles up and is spent by
        // a later call.
        bool mayRise = ismain || (gd->mainactor != nullptr && lv < gd->mainactor->getLv());
        // Tested again because the loop itself may reach the cap. Experience was set to 0 just
        // before, so a hero arriving at level 180 stands at 0 and the rest of the gain is dropped.
        if (lv >= kMaxLevel) return;
        if (left < need || !mayRise) {
            setExp(saturate::capStored(static_cast<std::int64_t>(exp) + left));
            return;
        }
        setExp(0);
        left -= need;
        setLv(lv + 1);
    }
}

// ---- Slots.

bool ActorObj::canwear(int limit) const {
    // Reaching the limit by level is enough for any hero. For the main character it is the only
    // way.
    if (lv >= limit) return true;
    std::int64_t rebirthLimit = kWearBase + static_cast<std::int64_t>(kWearStep) * zhuanshencishu;
    // With 3 rebirths the bound is 45 + 5 x 3 = 60, so a level 40 hero may wear an item of limit
    // 60, but not with 2 rebirths, where it is 55. The test for at least one rebirth keeps a hero
    // without any from getting the base of 45.
    return !ismain && zhuanshencishu >= 1 && limit <= rebirthLimit;
}

EquipObj* ActorObj::getEquip(int t) const {
    int slot = slotOf(t, kEquipSlots);
    // The pointer is borrowed; the slot keeps the ownership.
    return slot < 0 ? nullptr : equips_[static_cast<std::size_t>(slot)].get();
}

// Checks neither the level rule nor the piece's own type; equip does that. For a slot number
// outside 1..7 the piece itself comes back, so it is not lost.
std::unique_ptr<EquipObj> ActorObj::setEquip(int t, std::unique_ptr<EquipObj> e) {
    int slot = slotOf(t, kEquipSlots);
    if (slot < 0) return e;
    std::swap(equips_[static_cast<std::size_t>(slot)], e);
    return e;
}

std::unique_ptr<EquipObj> ActorObj::setWeapon(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_WEAPON, std::move(e));
}
std::unique_ptr<EquipObj> ActorObj::setRing(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_RING, std::move(e));
}
std::unique_ptr<EquipObj> ActorObj::setBook(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_BOOK, std::move(e));
}
std::unique_ptr<EquipObj> ActorObj::setCloth(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_CLOTH, std::move(e));
}
std::unique_ptr<EquipObj> ActorObj::setHat(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_HAT, std::move(e));
}
std::unique_ptr<EquipObj> ActorObj::setDoupeng(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_DOUPENG, std::move(e));
}
std::unique_ptr<EquipObj> ActorObj::setXianglian(std::unique_ptr<EquipObj> e) {
    return setEquip(EQ_XIANGLIAN, std::move(e));
}

BaowuObj* ActorObj::getBaowu(int t) const {
    int slot = slotOf(t, kBaowuSlots);
    return slot < 0 ? nullptr : baowu_[static_cast<std::size_t>(slot)].get();
}

YuansuObj* ActorObj::getYuansu(int t) const {
    int slot = slotOf(t, kYuansuSlots);
    return slot < 0 ? nullptr : yuansu_[static_cast<std::size_t>(slot)].get();
}

bool ActorObj::equip(EquipObj* piece) {
    // All refusals come before the pop, so a rejected piece never leaves the bag.
    if (piece == nullptr || !isEquipSlot(piece->gettype()) || !canwear(piece->getlvlimit())) return false;
    GameData* gd = GameData::getIns();
    std::unique_ptr<EquipObj> taken = gd->popequip(piece);
    if (!taken) return false;
    // piece is still valid here, since the object it points to is only changing owners. pushequip
    // receives null when the slot was empty.
    gd->pushequip(setEquip(piece->gettype(), std::move(taken)));
    return true;
}

void ActorObj::down(Eqtype t) {
    if (!isEquipSlot(t)) return;
    GameData::getIns()->pushequip(setEquip(t, nullptr));
}

bool ActorObj::equipbw(BaowuObj* treasure) {
    if (treasure == nullptr) return false;
    int slot = slotOf(treasure->gettype(), kBaowuSlots);
    if (slot < 0 || !canwear(treasure->getlvlimit())) return false;
    GameData* gd = GameData::getIns();
    std::unique_ptr<BaowuObj> taken = gd->popbaowu(treasure);
    if (!taken) return false;
    // After the swap, taken holds the treasure worn before, or null, and that goes to the list.
    std::swap(baowu_[static_cast<std::size_t>(slot)], taken);
    gd->pushbaowu(std::move(taken));
    return true;
}

void ActorObj::downbw(int t) {
    int slot = slotOf(t, kBaowuSlots);
    if (slot < 0) return;
    GameData::getIns()->pushbaowu(std::move(baowu_[static_cast<std::size_t>(slot)]));
}

bool ActorObj::equipys(YuansuObj* element) {
    if (element == nullptr) return false;
    int slot = slotOf(element->gettype(), kYuansuSlots);
    // Only the type is checked: elements go on at any hero level, without canwear.
    if (slot < 0) return false;
    GameData* gd = GameData::getIns();
    std::unique_ptr<YuansuObj> taken = gd->popyuansu(element);
    if (!taken) return false;
    std::swap(yuansu_[static_cast<std::size_t>(slot)], taken);
    gd->pushyuansu(std::move(taken));
    return true;
}

void ActorObj::downys(int t) {
    int slot = slotOf(t, kYuansuSlots);
    if (slot < 0) return;
    GameData::getIns()->pushyuansu(std::move(yuansu_[static_cast<std::size_t>(slot)]));
}

bool ActorObj::equipemgs(EMGuoshiObj* fruit, int slot) {
    if (fruit == nullptr || slot < 1 || slot > kFruitSlots) return false;
    EMGuoshiObj* held = getEmo(slot);
    // Has to precede the pop, or the refused fruit would already be out of the list. An empty slot
    // 1, or one with a removable fruit, accepts the new fruit.
    if (slot == 1 && held != nullptr && !held->candown) return false;
    GameData* gd = GameData::getIns();
    std::unique_ptr<EMGuoshiObj> taken = gd->popemgs(fruit);
    if (!taken) return false;
    gd->pusheemgs(setEmo(slot, std::move(taken)));
    return true;
}

void ActorObj::downemgs(EMGuoshiObj* fruit) {
    if (fruit == nullptr || !fruit->candown) return;
    for (int slot = 1; slot <= kFruitSlots; ++slot) {
        // Compares the object and not its id, so of two equal fruits exactly the given one comes
        // off. A fruit this hero does not hold changes nothing.
        if (getEmo(slot) == fruit) {
            GameData::getIns()->pusheemgs(setEmo(slot, nullptr));
            return;
        }
    }
}

// The costume passed in is left untouched and stays with its owner.
void ActorObj::equipshizhuang(ShizhuangObj*) {}

ShizhuangObj* ActorObj::getshizhuang() const {
    return nullptr;
}
