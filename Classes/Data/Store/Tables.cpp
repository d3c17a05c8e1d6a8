// Loading the data tables and the definition lookups built on them.
#include <cstdio>
#include <limits>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Store/OwnedTypes.h"
#include "engine/base/Log.h"

namespace {

// Where a lookup gives the record its id: before it reads its entry, after, or not at all (the record
// keeps the id its entry gives it).
enum class IdRule { BeforeReading, AfterReading, FromEntry };

// One row ties a file path and a short name to the GameData member the file fills. The slot is a
// pointer to member, so one static list serves whichever GameData object applies it with
// this->*t.slot.
struct TableFile {
    const char* file;
    const char* member;
    Json::Value GameData::*slot;
    // Handed to readJsonFrompath as its third argument. A wrong flag here makes that one table be
    // read the wrong way, so it has to match how the file is stored; Data_Talk is the one row with
    // false.
    bool enciphered;
};

// The 43 tables in load order.
const std::vector<TableFile>& tableList() {
    // Built on the first call and shared afterwards. loaddata, tablefiles and table all walk this
    // list, so a new row is loaded, listed and found by name without further changes, and it
    // raises the final progress count by one.
    static const std::vector<TableFile> list = {
        {"Data/DT_zhenxing", "zhenxingdata", &GameData::zhenxingdata, true},
        {"Data/Data_EQFee", "eqfeedata", &GameData::eqfeedata, true},
        {"Data/Data_Exp", "expdata", &GameData::expdata, true},
        {"Data/Data_Gem", "gemdata", &GameData::gemdata, true},
        {"Data/Data_Equip", "equipdata", &GameData::equipdata, true},
        {"Data/Data_Pot", "potdata", &GameData::potdata, true},
        {"Data/Data_Actor", "actordata", &GameData::actordata, true},
        {"Data/Data_EMGS", "emgsdata", &GameData::emgsdata, true},
        {"Data/Data_Skill", "skilldata", &GameData::skilldata, true},
        {"Data/Data_Monster2", "monsterdata", &GameData::monsterdata, true},
        {"Data/Data_Army", "armydata", &GameData::armydata, true},
        {"Data/Data_Talk", "talkdata", &GameData::talkdata, false},
        {"Data/Data_Npc", "npcdata", &GameData::npcdata, true},
        {"Data/Data_Task", "taskdata", &GameData::taskdata, true},
        {"Data/Dt_zhuanzhibiao", "zhuanzhidata", &GameData::zhuanzhidata, true},
        {"Data/Data_HaoganItem", "haoganitemdata", &GameData::haoganitemdata, true},
        {"Data/Data_GiftExp", "giftexpdata", &GameData::giftexpdata, true},
        {"Data/Data_GiftState", "giftstatedata", &GameData::giftstatedata, true},
        {"Data/Data_Pet", "petdata", &GameData::petdata, true},
        {"Data/Data_PetSkill", "petskilldata", &GameData::petskilldata, true},
        {"Data/Data_Star", "stardata", &GameData::stardata, true},
        {"Data/Data_StarExp", "starexpdata", &GameData::starexpdata, true},
        {"Data/Data_JinJie", "jinjiedata", &GameData::jinjiedata, true},
        {"Data/Data_Herocopy", "herocopydata", &GameData::herocopydata, true},
        {"Data/Data_ItemUse", "itemusedata", &GameData::itemusedata, true},
        {"Data/Data_Shop", "shopdata", &GameData::shopdata, true},
        {"Data/Data_Shengwang", "shengwangdata", &GameData::shengwangdata, true},
        {"Data/DataDrop", "dropdata", &GameData::dropdata, true},
        {"Data/Data_Battleback", "battlebackdata", &GameData::battlebackdata, true},
        {"Data/Data_copydata", "copydata", &GameData::copydata, true},
        {"Data/Data_Shizhuang", "shizhuangdata", &GameData::shizhuangdata, true},
        {"Data/Data_Zuoqi", "zuoqidata", &GameData::zuoqidata, true},
        {"Data/Data_Qishi", "qishidata", &GameData::qishidata, true},
        {"Data/Data_bwqn", "bwqndata", &GameData::bwqndata, true},
        {"Data/Data_Baowu", "baowudata", &GameData::baowudata, true},
        {"Data/Data_SeaSoul", "seasouldata", &GameData::seasouldata, true},
        {"Data/Data_SeaSoulStar", "seasoulstardata", &GameData::seasoulstardata, true},
        {"Data/DataXiuluo", "xiuluodata", &GameData::xiuluodata, true},
        {"Data/DataJianyu", "jianyudata", &GameData::jianyudata, true},
        {"Data/DataZsqn", "zsqndata", &GameData::zsqndata, true},
        {"Data/Data_Zhuangshi", "zhuangshidata", &GameData::zhuangshidata, true},
        {"Data/DT_Yuansu", "yuansudata", &GameData::yuansudata, true},
        {"Data/Data_ZhuangshiSuit", "zhuangshisuitdata", &GameData::zhuangshisuitdata, true},
    };
    return list;
}

// The entry of a table under an id in decimal, or null when the table has none.
const Json::Value* findEntry(const Json::Value& table, int id) {
    // JsonCpp's find fails on a value that is neither an object nor null, so a table holding, say,
    // an array is turned away first.
    if (!table.isObject()) return nullptr;
    // The key stays in a local string because find takes a begin and an end pointer into it. The
    // pointer returned leads into the table itself, so it is good only while that entry stays
    // there.
    const std::string key = itoa(id);
    return table.find(key.data(), key.data() + key.size());
}

// Builds a record from an entry. The records read leniently; should one still throw on a damaged
// entry, the record is rebuilt from an empty entry rather than left half-read.
template <class T, IdRule rule>
std::unique_ptr<T> buildRecord(const Json::Value& entry, int id) {
    // A null value, which init reads when the entry gave trouble.
    static const Json::Value kEmpty;
    auto record = std::make_unique<T>();
    try {
        // Setting the id first lets init see it, and an id that init itself assigns replaces it.
        if constexpr (rule == IdRule::BeforeReading) record->setId(id);
        record->init(entry);
    } catch (const std::exception& e) {
        vorlan::log::warning(std::string("damaged table entry ") + itoa(id) + ": " + e.what());
        // Starting from a new object drops the fields already filled before the throw. The new
        // object has lost its id too, so the BeforeReading step is repeated. The second init runs
        // outside the try, so an exception from it would reach the caller.
        record = std::make_unique<T>();
        if constexpr (rule == IdRule::BeforeReading) record->setId(id);
        record->init(kEmpty);
    }
    // Runs after both the normal and the rebuilt path, so the requested id replaces whatever init
    // left there.
    if constexpr (rule == IdRule::AfterReading) record->setId(id);
    return record;
}

// Returns the cached record or builds and caches one, so the result is not null. The cache owns
// the record: callers get a plain pointer, share the same object for the same id, and must not
// delete it.
template <IdRule rule, class T>
T* lookup(std::map<int, std::unique_ptr<T>>& cache, const Json::Value& table, int id, const char* missing,
          const char* function) {
    auto found = cache.find(id);
    if (found != cache.end()) return found->second.get();
    static const Json::Value kEmpty;
    const Json::Value* entry = findEntry(table, id);
    // An entry that is present but holds JSON null counts as missing, the same as an absent key.
    if (entry == nullptr || entry->isNull()) {
        vorlan::log::assertion(missing, "Classes/Data/GameData", function, __LINE__);
        entry = &kEmpty;
    }
    T* record = buildRecord<T, rule>(*entry, id).release();
    // The record built for a missing id is cached as well, so the message is logged on the first
    // request for that id and not on later ones. Map nodes do not move, so pointers handed out
    // earlier survive new insertions.
    cache.emplace(id, std::unique_ptr<T>(record));
    return record;
}

// Raw access: the entry under the id in decimal, added as null when missing. A table that is not an
// object (a damaged file) answers a null value of its own and is left alone.
Json::Value& rawEntry(Json::Value& table, int id) {
    // A null table passes this test, because operator[] turns null into an object and can then add
    // the entry.
    if (!table.isObject() && !table.isNull()) {
        thread_local Json::Value none;
        // Wiped on each call, so what a caller wrote into the earlier answer does not show up in
        // the next. The reference is shared by such calls on one thread.
        none = Json::Value();
        return none;
    }
    // This can write to the table: asking for an absent id inserts a key. It is therefore not a
    // read-only access, even when the caller only looks at the result.
    return table[itoa(id)];
}

}  // namespace

// Copies the paths out of tableList once, in load order, the same text that loaddata puts in
// failedtables_.
const std::vector<std::string>& GameData::tablefiles() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& t : tableList()) out.emplace_back(t.file);
        return out;
    }();
    return names;
}

// Accepts either the path or the member name, so "Data/Data_Gem" and "gemdata" give the same
// table. The match is exact; the pointer leads to the live member, and an unknown name gives null.
Json::Value* GameData::table(std::string_view name) {
    for (const auto& t : tableList()) {
        if (name == t.file || name == t.member) return &(this->*t.slot);
    }
    return nullptr;
}

// Fills the tables in list order and raises the counter once per table, whether or not it loaded,
// so a failed file does not hold back a progress display.
void GameData::loaddata(std::atomic<int>& counter) {
    const auto& list = tableList();
    // A repeated load reports its own failures only.
    failedtables_.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TableFile& t = list[i];
        Json::Value& slot = this->*t.slot;
        if (!readJsonFrompath(t.file, slot, t.enciphered)) {
            // Drops whatever a failed read may have left, so the lookups find an empty table and
            // not half of one.
            slot = Json::Value();
            failedtables_.emplace_back(t.file);
            vorlan::log::error(std::string("table not loaded: ") + t.file);
        }
        // The last table's step is held back until the suits are built. With 43 tables the loop
        // adds 42 and the line after buildsuits adds the 43rd, so a full count means everything is
        // ready.
        if (i + 1 < list.size()) counter.fetch_add(1, std::memory_order_release);
    }
    // Needs zhuangshisuitdata, so it cannot run before the loop has finished.
    buildsuits();
    // The release order makes the tables and suits written above visible to a thread that reads
    // this count with acquire order.
    counter.fetch_add(1, std::memory_order_release);
}

// Rebuilds the suits from ids 1 to kSuitCount, with suit i at index i - 1. A missing entry still
// gets a suit read from a null value, so the later ones keep their places.
void GameData::buildsuits() {
    zssuitvec.clear();
    for (int i = 1; i <= kSuitCount; ++i) {
        auto suit = std::make_unique<zssuit>();
        const Json::Value* entry = findEntry(zhuangshisuitdata, i);
        static const Json::Value kEmpty;
        suit->init(entry ? *entry : kEmpty);
        zssuitvec.push_back(std::move(suit));
    }
}

// The getters from here to getPetSkillbyIdx differ in cache, table, message and IdRule. An unknown
// id gives a record read from a null value, not a null pointer.
DT_Skill* GameData::getSkillbyIdx(int id) {
    return lookup<IdRule::BeforeReading>(skillCache_, skilldata, id, "skill数据不存在", "getSkillbyIdx");
}
DT_Actor* GameData::getActorbyIdx(int id) {
    return lookup<IdRule::BeforeReading>(actorCache_, actordata, id, "角色数据不存在", "getActorbyIdx");
}
DT_Monster* GameData::getMonsterbyIdx(int id) {
    return lookup<IdRule::BeforeReading>(monsterCache_, monsterdata, id, "guaiwu数据不存在",
                                         "getMonsterbyIdx");
}
Equipbase* GameData::getEqpbyIdx(int id) {
    return lookup<IdRule::BeforeReading>(equipCache_, equipdata, id, "装备数据不存在", "getEqpbyIdx");
}
Gem* GameData::getGembyIdx(int id) {
    return lookup<IdRule::BeforeReading>(gemCache_, gemdata, id, "宝石数据不存在", "getGembyIdx");
}
DT_Poten* GameData::getPotbyIdx(int id) {
    return lookup<IdRule::BeforeReading>(potenCache_, potdata, id, "潜能数据不存在", "getPotbyIdx");
}
EMGuoshi* GameData::getEmobyIdx(int id) {
    return lookup<IdRule::BeforeReading>(guoshiCache_, emgsdata, id, "果实数据不存在", "getEmobyIdx");
}
Shizhuang* GameData::getshizhuangbyIdx(int id) {
    return lookup<IdRule::BeforeReading>(shizhuangCache_, shizhuangdata, id, "时装数据不存在",
                                         "getshizhuangbyIdx");
}
DT_Zuoqi* GameData::getZuoqibyIdx(int id) {
    return lookup<IdRule::AfterReading>(zuoqiCache_, zuoqidata, id, "坐骑数据不存在", "getZuoqibyIdx");
}
// With FromEntry the requested id is never set on the record, so for a missing entry it holds only
// what init makes of a null value.
Baowubase* GameData::getBaowubyIdx(int id) {
    return lookup<IdRule::FromEntry>(baowuCache_, baowudata, id, "宝物数据不存在", "getBaowubyIdx");
}
YuansuBase* GameData::getYuansubyIdx(int id) {
    return lookup<IdRule::FromEntry>(yuansuCache_, yuansudata, id, "元素数据不存在", "getYuansubyIdx");
}
DT_Zhuangshi* GameData::getZhuangshiby(int id) {
    return lookup<IdRule::FromEntry>(zhuangshiCache_, zhuangshidata, id, "zhuangshi数据不存在",
                                     "getZhuangshiby");
}
DT_Pet* GameData::getPetbyIdx(int id) {
    return lookup<IdRule::AfterReading>(petCache_, petdata, id, "宠物数据不存在", "getPetbyIdx");
}
DT_PetSkill* GameData::getPetSkillbyIdx(int id) {
    return lookup<IdRule::AfterReading>(petSkillCache_, petskilldata, id, "宠物技能数据不存在",
                                        "getPetSkillbyIdx");
}

// This and the four getters below hand out the table's own value, so changes made through the
// reference stay in the table.
Json::Value& GameData::gettalkdata(int id) {
    return rawEntry(talkdata, id);
}
Json::Value& GameData::getarmydata(int id) {
    return rawEntry(armydata, id);
}
Json::Value& GameData::getdropdata(int id) {
    return rawEntry(dropdata, id);
}
Json::Value& GameData::gettaskdata(int id) {
    return rawEntry(taskdata, id);
}
Json::Value& GameData::getnpcdata(int id) {
    return rawEntry(npcdata, id);
}

// The row holds running totals, and the result is the step between two neighbours. For a row of
// 100, 250, 450, index 1 gives 250 - 100 = 150, and index 0 gives 100 - 0 = 100, because the
// element before the first counts as 0.
int GameData::getnextexp(int key, int index) {
    const Json::Value* entry = findEntry(expdata, key);
    if (entry == nullptr || !entry->isArray()) return 0;
    // Working in long long keeps both index - 1 and the subtraction of two int values from
    // overflowing.
    auto element = [entry](long long i) -> long long {
        if (i < 0 || i >= static_cast<long long>(entry->size())) return 0;
        const Json::Value& v = (*entry)[static_cast<Json::ArrayIndex>(i)];
        return v.isInt() ? v.asInt() : 0;
    };
    return capped(element(index) - element(static_cast<long long>(index) - 1),
                  std::numeric_limits<int>::max());
}

// Destroys the gem and equipment records, so pointers from getGembyIdx and getEqpbyIdx must not be
// used afterwards. The next lookup builds them again from the tables; the other caches stay.
void GameData::clear() {
    gemCache_.clear();
    equipCache_.clear();
}
