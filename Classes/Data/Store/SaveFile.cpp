// The save file: the whole game state as one JSON record, enciphered, in "savevr" and its backup.
#include <string>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Store/OwnedTypes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

// Stored numbers saved through their accessors.
struct StoredKey {
    // The key is part of the save format. Renaming it makes older saves read 0 for the value, as a
    // missing key is not an error.
    const char* key;
    int (GameData::*get)() const;
    // Loading goes through the setter, so whatever rule the setter has for its number applies to
    // saved values too.
    void (GameData::*set)(int);
};

// One row is enough to have a number written, type-checked and loaded, as tosaverecord,
// scalarRefusal and takeplainvalues all walk this table. Some keys differ from their accessors,
// for example "lantiao" or "zsqianglv1", and have to stay as they are.
const StoredKey kStoredKeys[] = {
    {"shuangjingzhu", &GameData::getShuangjingzhu, &GameData::setShuangjingzhu},
    {"shuangexp", &GameData::getShuangexp, &GameData::setShuangexp},
    {"money", &GameData::getMoney, &GameData::setMoney},
    {"rmb", &GameData::getRmbMoney, &GameData::setRmbMoney},
    {"yueli", &GameData::getYueli, &GameData::setYueli},
    {"shengwang", &GameData::getShengwang, &GameData::setShengwang},
    {"baoshiexp", &GameData::getBaoshiexp, &GameData::setBaoshiexp},
    {"xinpanexp", &GameData::getXinpanexp, &GameData::setXinpanexp},
    {"shayu", &GameData::getShayu, &GameData::setShayu},
    {"lantiao", &GameData::getLantiaoyu, &GameData::setLantiaoyu},
    {"denglong", &GameData::getDenglong, &GameData::setDenglong},
    {"zihun", &GameData::getZihun, &GameData::setZihun},
    {"lanhun", &GameData::getLanhun, &GameData::setLanhun},
    {"zsqianglv1", &GameData::getpos1, &GameData::setpos1},
    {"zsqianglv2", &GameData::getpos2, &GameData::setpos2},
    {"zsqianglv3", &GameData::getpos3, &GameData::setpos3},
    {"zsqianglv4", &GameData::getpos4, &GameData::setpos4},
    {"zsqianglv5", &GameData::getpos5, &GameData::setpos5},
    {"zsqianglv6", &GameData::getpos6, &GameData::setpos6},
};

// Plain int members saved as they are.
struct PlainKey {
    // As above, the key is the name in the file and need not follow the member if that is renamed.
    const char* key;
    int GameData::*member;
};

// These are set without a setter, so a value with a limited range needs its own check after
// loading; takeformations does that for currentzhenxing.
const PlainKey kPlainKeys[] = {
    {"jianyujindu", &GameData::jianyujindu},
    {"year", &GameData::year},
    {"month", &GameData::month},
    {"day", &GameData::day},
    {"zhangjiejindu", &GameData::zhangjiejindu},
    {"copyjindu", &GameData::copyjindu},
    {"bishaskill", &GameData::bishaskill},
    {"normalskill", &GameData::normalskill},
    {"currentzhenxing", &GameData::currentzhenxing},
};

// Ints read elsewhere in the load.
const char* const kOtherIntKeys[] = {"taskid", "taskstate", "seasoul"};

// Lists of ints, saved element by element (ints also for the parallel stack and lottery arrays).
struct IntListKey {
    const char* key;
    // With a member set, the list is written and read straight from this table.
    std::vector<int> GameData::*member;  // null: a parallel array read with its partner
};

// Rows with a null member are listed for their type check alone. Their writing and reading stands
// elsewhere: skills are pushed again one by one, stacks and lottery entries are put together from
// two arrays.
const IntListKey kIntLists[] = {
    {"jinjievec", &GameData::jinjievec},
    {"copyvec", &GameData::copyvec},
    {"mycopyvec", &GameData::mycopyvec},
    {"skillvec", nullptr},
    {"ptsvec", nullptr},
    {"swjihuo", &GameData::swjihuo},
    {"haoganvec", nullptr},
    {"haoganveccount", nullptr},
    {"useitemvec", nullptr},
    {"useitemveccount", nullptr},
    {"huitankey", nullptr},
    {"huitanvaule", nullptr},
};

// Lists of objects, and the flags their elements may carry.
struct ObjectListKey {
    const char* key;
    // A flag may be missing or a bool; any other type refuses the whole record.
    std::vector<const char*> flags;
};

// The type check of the object lists. The key "zhiangshivec" is spelled the same way where
// ornaments are written and read, and has to change in none of these places or existing saves lose
// their ornaments.
const ObjectListKey kObjectLists[] = {
    {"actorvec", {"ismain"}},
    {"actorcangkuvec", {}},
    {"equipvec", {}},
    {"zxvec", {}},
    {"petvec", {"eqing", "eqfcing"}},
    {"petcangkuvec", {}},
    {"gemvec", {}},
    {"shizhuangvec", {}},
    {"zuoqivec", {"eq"}},
    {"baowuvec", {}},
    {"yuansuvec", {}},
    {"guoshivec", {}},
    {"zhiangshivec", {"eq"}},
};

// The target of every failed lookup below. It lives as long as the program, so a reference to it
// can be handed out freely.
const Json::Value kNull;

// Looks a key up without creating it and without throwing on a value that is no object. Lookups
// can therefore be nested: a missing step gives null, and so does everything asked of it.
const Json::Value& member(const Json::Value& v, const char* key) {
    if (!v.isObject()) return kNull;
    const Json::Value* found = v.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

// Once refusal has passed a record, the 0 stands for a key that is missing or null.
int intAt(const Json::Value& record, const char* key) {
    const Json::Value& v = member(record, key);
    return v.isInt() ? v.asInt() : 0;
}

// The type is tested first because asBool would also turn numbers into true or false.
bool flagAt(const Json::Value& object, const char* key) {
    const Json::Value& v = member(object, key);
    return v.isBool() && v.asBool();
}

// An element that is no int becomes 0 instead of being left out, so that the later ones keep their
// index and parallel arrays stay in step.
std::vector<int> intsAt(const Json::Value& record, const char* key) {
    std::vector<int> out;
    const Json::Value& v = member(record, key);
    if (!v.isArray()) return out;
    for (const auto& e : v) out.push_back(e.isInt() ? e.asInt() : 0);
    return out;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the byte there starts none.
std::size_t utf8Length(const std::string& text, std::size_t at) {
    // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // A single-byte character.
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of a single-byte
    // character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Below 0xA0 the sequence would be an overlong form of a shorter one.
        if (lead == 0xE0) low = 0xA0;
        // Above 0x9F lie the surrogates, which are not characters in UTF-8.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same two limits for four bytes: below 0x90 is overlong, and after 0xF4 a byte above
        // 0x8F would pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes standing alone, 0xC0, 0xC1 and everything from 0xF5 up.
        return 0;
    }
    // The length is compared first, so that a sequence cut off by the end of the text is refused
    // before its second byte is read.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    // From the third byte on the full continuation range is allowed; the narrower limits concern
    // the second byte alone.
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

// The text without the bytes that are not UTF-8 (a damaged save's name would not survive a save else).
std::string validUtf8(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        if (length == 0) {
            // Drops one byte and tries again at the next, so that good text after a broken
            // sequence survives. For E4 BD 41 the first two bytes are dropped in turn and the
            // letter A is kept.
            ++at;
            continue;
        }
        out.append(text, at, length);
        at += length;
    }
    return out;
}

// A record from another platform or from a version this game does not read.
std::string originRefusal(const Json::Value& record) {
    // A record without a platform passes, and so does any text other than "IOS".
    const Json::Value& platform = member(record, "plantform");
    if (!platform.isNull() && !platform.isString()) return "wrong type: plantform";
    if (platform.isString() && platform.asString() == "IOS") return "saved on another platform";
    const Json::Value& version = member(record, "banbenhao");
    // Unlike the platform, the version is required.
    if (!version.isNumeric()) return "no version";
    // Compared as a double because tosaverecord writes it as one. Both limits are still accepted.
    const double v = version.asDouble();
    if (v < GameData::kOldestVersion || v > static_cast<double>(GameData::kVersion))
        return "version out of range";
    return {};
}

// A single value of the wrong type.
std::string scalarRefusal(const Json::Value& record) {
    // Null counts as missing, which the load later reads as 0.
    auto isIntOrAbsent = [](const Json::Value& x) { return x.isNull() || x.isInt(); };
    // Walks the same tables the load uses, so that a key of these tables cannot be loaded without
    // having been checked.
    for (const auto& k : kStoredKeys) {
        if (!isIntOrAbsent(member(record, k.key))) return std::string("wrong type: ") + k.key;
    }
    for (const auto& k : kPlainKeys) {
        if (!isIntOrAbsent(member(record, k.key))) return std::string("wrong type: ") + k.key;
    }
    for (const char* k : kOtherIntKeys) {
        if (!isIntOrAbsent(member(record, k))) return std::string("wrong type: ") + k;
    }
    const Json::Value& playerName = member(record, "name");
    if (!playerName.isNull() && !playerName.isString()) return "wrong type: name";
    // A missing star record is fine: stageProgress then leaves the new star object as constructed.
    const Json::Value& starRecord = member(record, "star");
    if (!starRecord.isNull() && !starRecord.isObject()) return "wrong type: star";
    return {};
}

// A list, or an element or flag in one, of the wrong type.
std::string listRefusal(const Json::Value& record) {
    // A missing list is an empty one, because empty lists are not written at all. One element of
    // the wrong type refuses the whole record instead of shifting or losing entries.
    for (const auto& k : kIntLists) {
        const Json::Value& list = member(record, k.key);
        if (list.isNull()) continue;
        if (!list.isArray()) return std::string("wrong type: ") + k.key;
        for (const auto& e : list) {
            if (!e.isInt()) return std::string("wrong element type: ") + k.key;
        }
    }
    for (const auto& k : kObjectLists) {
        const Json::Value& list = member(record, k.key);
        if (list.isNull()) continue;
        if (!list.isArray()) return std::string("wrong type: ") + k.key;
        for (const auto& e : list) {
            if (!e.isObject()) return std::string("wrong element type: ") + k.key;
            // Checked here so that a false from flagAt later means that the flag is missing, null
            // or false, and not that it was unreadable.
            for (const char* flag : k.flags) {
                const Json::Value& f = member(e, flag);
                if (!f.isNull() && !f.isBool()) return std::string("wrong flag type: ") + k.key;
            }
        }
    }
    return {};
}

// A formation whose level or cells are of the wrong type.
std::string formationRefusal(const Json::Value& record) {
    // Runs after listRefusal, which has made sure that zxvec, if present, is a list of objects.
    for (const auto& f : member(record, "zxvec")) {
        if (!member(f, "lv").isNull() && !member(f, "lv").isInt()) return "wrong type: zxvec lv";
        // Both lists are optional, but each entry has to be an int.
        for (const char* list : {"pos", "id"}) {
            const Json::Value& l = member(f, list);
            if (l.isNull()) continue;
            if (!l.isArray()) return "wrong type: zxvec cells";
            for (const auto& e : l) {
                if (!e.isInt()) return "wrong type: zxvec cells";
            }
        }
    }
    return {};
}

// Why a record is refused, for the log; empty when it may be loaded.
std::string refusal(const Json::Value& record) {
    // Tested ahead of the rest, since every check below looks up keys.
    if (!record.isObject()) return "not an object";
    // The checks run in this order and the first reason found is returned; formationRefusal builds
    // on what listRefusal has established.
    for (auto check : {originRefusal, scalarRefusal, listRefusal, formationRefusal}) {
        if (std::string why = check(record); !why.empty()) return why;
    }
    // A record without a leader cannot be used: fromsaverecord reads the id through mainactor as
    // soon as the roster is in place.
    bool leader = false;
    for (const auto& hero : member(record, "actorvec")) leader = leader || flagAt(hero, "ismain");
    if (!leader) return "no leader";
    return {};
}

// Everything a load builds before it touches the game state.
struct Staged {
    // The lists own the objects, while the plain pointers among these members point into them.
    // Moving a list into the game state hands over its buffer and leaves the objects where they
    // are, so the pointers stay valid. If staging fails, everything here is freed together and the
    // game state has not been touched.
    std::vector<std::unique_ptr<ActorObj>> actors, stored;
    MainActorObj* leader = nullptr;
    std::vector<std::unique_ptr<EquipObj>> equips;
    std::vector<std::unique_ptr<PetObj>> pets, storedPets;
    PetObj* petInUse = nullptr;
    PetObj* secondPetInUse = nullptr;
    std::vector<std::unique_ptr<GemObj>> gems;
    std::vector<std::unique_ptr<HaoganItem>> gifts;
    std::vector<std::unique_ptr<UseItem>> useItems;
    std::vector<std::unique_ptr<ShizhuangObj>> costumes;
    std::vector<std::unique_ptr<ZuoqiObj>> mounts;
    ZuoqiObj* mountInUse = nullptr;
    std::vector<std::unique_ptr<BaowuObj>> treasures;
    std::vector<std::unique_ptr<YuansuObj>> elements;
    std::vector<std::unique_ptr<EMGuoshiObj>> fruits;
    std::vector<std::unique_ptr<ZhuangshiObj>> ornaments;
    // The braces set every position to null, which means nothing worn there.
    std::array<ZhuangshiObj*, GameData::kOrnamentPositions> worn{};
    std::unique_ptr<DataStar> star;
};

// Each element of an object list read by a new object of type T.
template <class T>
std::vector<std::unique_ptr<T>> readObjects(const Json::Value& record, const char* key) {
    // One object per element in saved order; a missing list gives an empty one.
    std::vector<std::unique_ptr<T>> out;
    for (const auto& element : member(record, key)) {
        auto obj = std::make_unique<T>();
        obj->init(element);
        out.push_back(std::move(obj));
    }
    return out;
}

// Element i of a list of ints, or 0 past its end (the partner of a longer parallel array).
int intOrZero(const std::vector<int>& list, std::size_t i) {
    // The index test also covers a partner array that is missing altogether, as it then reads as
    // empty.
    return i < list.size() ? list[i] : 0;
}

// One stack per element of the id array; a count missing from the shorter count array reads 0.
template <class T>
std::vector<std::unique_ptr<T>> readStacks(const Json::Value& record, const char* ids, const char* counts) {
    // The id array decides how many stacks there are. Two ids with the counts [5] give stacks of 5
    // and 0, and counts beyond the last id are not used.
    std::vector<std::unique_ptr<T>> out;
    const std::vector<int> id = intsAt(record, ids);
    const std::vector<int> count = intsAt(record, counts);
    for (std::size_t i = 0; i < id.size(); ++i) {
        auto stack = std::make_unique<T>();
        stack->init(id[i], intOrZero(count, i));
        out.push_back(std::move(stack));
    }
    return out;
}

// Builds the roster in saved order and picks the object class by the "ismain" flag. If several
// heroes carry it, the last one becomes the leader; refusal has made sure that there is at least
// one.
void stageHeroes(const Json::Value& record, Staged& s) {
    for (const auto& element : member(record, "actorvec")) {
        if (flagAt(element, "ismain")) {
            auto leader = std::make_unique<MainActorObj>();
            leader->init(element);
            // Taken before the move on the next line, which leaves the local pointer empty.
            s.leader = leader.get();
            s.actors.push_back(std::move(leader));
        } else {
            auto hero = std::make_unique<ActorObj>();
            hero->init(element);
            s.actors.push_back(std::move(hero));
        }
    }
    s.stored = readObjects<ActorObj>(record, "actorcangkuvec");
}

// The two use flags are independent, so one pet may carry both. Among several pets with the same
// flag the last one counts, and with none the pointer stays null.
void stagePets(const Json::Value& record, Staged& s) {
    for (const auto& element : member(record, "petvec")) {
        auto pet = std::make_unique<PetObj>();
        pet->init(element);
        if (flagAt(element, "eqing")) s.petInUse = pet.get();
        if (flagAt(element, "eqfcing")) s.secondPetInUse = pet.get();
        s.pets.push_back(std::move(pet));
    }
    s.storedPets = readObjects<PetObj>(record, "petcangkuvec");
}

// Order matters in one place: the mounts have to be read before the loop that settles which one is
// in use.
void stageItems(const Json::Value& record, Staged& s) {
    s.equips = readObjects<EquipObj>(record, "equipvec");
    s.gems = readObjects<GemObj>(record, "gemvec");
    s.gifts = readStacks<HaoganItem>(record, "haoganvec", "haoganveccount");
    s.useItems = readStacks<UseItem>(record, "useitemvec", "useitemveccount");
    s.costumes = readObjects<ShizhuangObj>(record, "shizhuangvec");
    s.mounts = readObjects<ZuoqiObj>(record, "zuoqivec");
    // The last mount that says it is in use is the one; one mount at most stays in use.
    for (const auto& m : s.mounts) {
        if (!m->eq) continue;
        // Takes the mark from the earlier mount, so that the eq flags in the list agree with
        // mountInUse.
        if (s.mountInUse != nullptr) s.mountInUse->eq = false;
        s.mountInUse = m.get();
    }
    s.treasures = readObjects<BaowuObj>(record, "baowuvec");
    s.elements = readObjects<YuansuObj>(record, "yuansuvec");
    s.fruits = readObjects<EMGuoshiObj>(record, "guoshivec");
}

// Ornaments; one that claims to be worn in a position outside 1..6 stays unworn.
void stageOrnaments(const Json::Value& record, Staged& s) {
    for (const auto& element : member(record, "zhiangshivec")) {
        auto ornament = std::make_unique<ZhuangshiObj>();
        ornament->init(element);
        // The position comes from the object once it has read the element, the worn flag directly
        // from the element.
        const int position = ornament->getpos();
        if (flagAt(element, "eq") && position >= 1 && position <= GameData::kOrnamentPositions) {
            // Positions count from 1 and the array from 0, so position 6 is index 5. The bounds in
            // the condition above keep the index inside the array. Of two ornaments in the same
            // position the later one is worn, and both stay owned.
            s.worn[static_cast<std::size_t>(position - 1)] = ornament.get();
        }
        s.ornaments.push_back(std::move(ornament));
    }
}

// The star object is created in any case, so that the state never receives a null one from a load.
void stageProgress(const Json::Value& record, Staged& s) {
    s.star = std::make_unique<DataStar>();
    const Json::Value& starRecord = member(record, "star");
    if (starRecord.isObject()) s.star->init(starRecord);
}

// The first element of a nested path of the class-change table, or 0.
int firstLearnedNormal(const Json::Value& zhuanzhi, int heroId) {
    // The text from itoa lives until the end of this statement, which is long enough: the result
    // refers into the table and not to the key.
    const Json::Value& normal =
        member(member(member(member(zhuanzhi, "learn"), itoa(heroId).c_str()), "0"), "normal");
    if (!normal.isArray() || normal.empty()) return 0;
    const Json::Value& first = normal[0u];
    return first.isInt() ? first.asInt() : 0;
}

// Keeps the bytes of a refused save beside it under the first free "<name>.refused.<n>".
void keepRefused(const std::string& name, const std::string& bytes) {
    // Bounds the search for a free number.
    constexpr int kMaxCopies = 1000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::string copy = vorlan::files::writableDir() + name + ".refused." + itoa(n);
        // Copies from earlier refusals are left alone; if .refused.1 exists, the next one becomes
        // .refused.2.
        if (vorlan::files::exists(copy)) continue;
        // One attempt is made. A failed write is logged and the function returns without trying
        // further numbers.
        if (vorlan::files::writeAtomic(copy, bytes)) {
            vorlan::log::warning("the refused save was kept as " + name + ".refused." + itoa(n));
        } else {
            vorlan::log::error("the refused save could not be kept");
        }
        return;
    }
    vorlan::log::error("too many refused saves are kept already");
}

// An empty list leaves its key out, and a missing key loads as an empty list again. Element i of
// the list becomes element i of the array, which tosaverecord relies on when it adds flags
// afterwards.
void writeObjects(Json::Value& record, const char* key, const auto& list) {
    if (list.empty()) return;
    Json::Value& out = record[key];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) list[i]->tojson(out[i]);
}

// Same rule as for objects: no key for an empty list.
void writeInts(Json::Value& record, const char* key, const std::vector<int>& list) {
    if (list.empty()) return;
    Json::Value& out = record[key];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) out[i] = list[i];
}

// The counterpart of readStacks. Both arrays are filled in one loop, so that an id and its count
// share an index.
template <class T>
void writeStacks(Json::Value& record, const char* ids, const char* counts,
                 const std::vector<std::unique_ptr<T>>& list) {
    if (list.empty()) return;
    Json::Value& idOut = record[ids];
    Json::Value& countOut = record[counts];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        idOut[i] = list[i]->getId();
        countOut[i] = list[i]->getCount();
    }
}

}  // namespace

// Builds one formation per table record, in table order. The existing ones are destroyed first
// along with their levels and cells, so pointers to them must not be kept across the call. If the
// table is no list, there are no formations afterwards.
void GameData::rebuildformations() {
    zxvec.clear();
    if (!zhenxingdata.isArray()) return;
    for (const auto& record : zhenxingdata) {
        auto formation = std::make_unique<DT_zhenxing>();
        formation->init(record);
        zxvec.push_back(std::move(formation));
    }
}

// Builds the record that fromsaverecord reads back. Task, sea soul and star are read through their
// pointers, so all three must exist before a save.
Json::Value GameData::tosaverecord() const {
    Json::Value record(Json::objectValue);
    record["plantform"] = "ANDROID";
    // Written as a number, as originRefusal refuses a record without a numeric version.
    record["banbenhao"] = static_cast<double>(banbenhao);
    record["name"] = name;
    for (const auto& k : kStoredKeys) record[k.key] = (this->*k.get)();
    for (const auto& k : kPlainKeys) record[k.key] = this->*k.member;
    record["taskid"] = task->taskid;
    record["taskstate"] = task->taskstate;
    record["seasoul"] = seasoul->getLv();
    star->tojson(record["star"]);
    // Makes sure the key holds an object even if the star wrote nothing into it.
    if (!record["star"].isObject()) record["star"] = Json::Value(Json::objectValue);

    for (const auto& k : kIntLists) {
        // Rows without a member are written by the lines further down.
        if (k.member) writeInts(record, k.key, this->*k.member);
    }
    writeInts(record, "skillvec", skillvec);
    writeInts(record, "ptsvec", ptsvec);

    writeObjects(record, "actorvec", actorvec);
    // Done after writeObjects, which has created the elements. The leader is marked by comparing
    // addresses; without this mark the save would be refused as having no leader.
    for (Json::ArrayIndex i = 0; i < actorvec.size(); ++i) {
        if (actorvec[i].get() == mainactor) record["actorvec"][i]["ismain"] = true;
    }
    writeObjects(record, "actorcangkuvec", actorcangkuvec);
    writeObjects(record, "equipvec", equipvec);
    writeObjects(record, "zxvec", zxvec);
    writeObjects(record, "petvec", petvec);
    for (Json::ArrayIndex i = 0; i < petvec.size(); ++i) {
        // Use is kept in the pointers of the game data and not in the pet list, so it has to be
        // added to the elements here. The flags are left out for all other pets.
        if (petvec[i].get() == eqingpet) record["petvec"][i]["eqing"] = true;
        if (petvec[i].get() == eqfcingpet) record["petvec"][i]["eqfcing"] = true;
    }
    writeObjects(record, "petcangkuvec", petcangkuvec);
    writeObjects(record, "gemvec", gemvec);
    writeStacks(record, "haoganvec", "haoganveccount", haoganvec);
    writeStacks(record, "useitemvec", "useitemveccount", useitemvec);
    if (!huitanvec.empty()) {
        for (Json::ArrayIndex i = 0; i < huitanvec.size(); ++i) {
            // Each pair of hero id and taken mark is split over two arrays, which taketalkdraws
            // joins again by index.
            record["huitankey"][i] = huitanvec[i].first;
            record["huitanvaule"][i] = huitanvec[i].second;
        }
    }
    writeObjects(record, "shizhuangvec", shizhuangvec);
    writeObjects(record, "zuoqivec", zuoqivec);
    writeObjects(record, "baowuvec", baowuvec);
    writeObjects(record, "yuansuvec", yuansuvec);
    writeObjects(record, "guoshivec", guoshivec);
    writeObjects(record, "zhiangshivec", zhuangshivec);
    return record;
}

// Writes the state to the normal or the backup file and returns the enciphered text. An empty
// result means that building the record or writing the file failed. A text alone does not prove a
// write, because the case of failed tables below returns it without touching the file.
std::string GameData::save(bool backup) {
    const char* fileName = backup ? kBackupName : kSaveName;
    std::string text;
    // Building or writing the JSON may throw. This is caught before any file is opened, so the
    // existing save stays as it was.
    try {
        Json::FastWriter writer;
        text = writer.write(tosaverecord());
    } catch (const std::exception& e) {
        vorlan::log::error(std::string("the game could not be saved: ") + e.what());
        return {};
    }
    AESEncode(text);
    // A state built on missing tables may lack things the existing save still holds, so that save
    // is not replaced. If there is no file yet, nothing can be lost and the write goes ahead.
    if (!failedtables_.empty() && vorlan::files::exists(vorlan::files::writableDir() + fileName)) {
        vorlan::log::error(std::string("not saved over ") + fileName + ": some tables did not load");
        return text;
    }
    if (!writedatatowritepath(fileName, text.c_str())) {
        vorlan::log::error(std::string("the game could not be saved to ") + fileName);
        vorlan::tips::show(kSaveFailedTip, vorlan::colors::kRed);
        return {};
    }
    return text;
}

// Returns true once the state has been replaced. False stands for a missing file as well as a
// refused one; in both cases the formations are fresh and the rest of the state is unchanged. The
// other file is not tried here, that is up to the caller.
bool GameData::load(bool backup) {
    // Done before the file is looked for, so that the formations exist even when there is no save.
    // takeformations later fills in the saved levels and cells by position.
    rebuildformations();
    const char* fileName = backup ? kBackupName : kSaveName;
    const std::string path = vorlan::files::writableDir() + fileName;
    if (!vorlan::files::exists(path)) return false;
    const std::string bytes = readdatafromwritepath(fileName);
    // Deciphering works in place, so it gets a copy. The original bytes are needed if the save is
    // refused and has to be kept.
    std::string text = bytes;
    AESDecode(text);
    Json::Value record;
    // A text that does not parse skips fromsaverecord, and both failures end in the same handling
    // below.
    if (parseJsonText(text, record) && fromsaverecord(record)) return true;
    vorlan::log::warning(std::string("save refused: ") + fileName);
    keepRefused(fileName, bytes);
    return false;
}

void GameData::takeplainvalues(const Json::Value& record) {
    // A missing key sets 0 instead of leaving the value of the game before.
    for (const auto& k : kPlainKeys) this->*k.member = intAt(record, k.key);
    const Json::Value& playerName = member(record, "name");
    name = playerName.isString() ? validUtf8(playerName.asString()) : std::string();
    // The comparison shows whether bytes were dropped, since validUtf8 returns good text
    // unchanged.
    if (playerName.isString() && name != playerName.asString())
        vorlan::log::warning("the saved name held bytes that are not text; they were dropped");
    for (const auto& k : kStoredKeys) (this->*k.set)(intAt(record, k.key));
    for (const auto& k : kIntLists) {
        if (k.member) this->*k.member = intsAt(record, k.key);
    }
}

// The skill lists are emptied and then filled through the same push methods a new game uses,
// instead of being assigned directly. The entries go in one by one in saved order.
void GameData::takeleaderskills(const Json::Value& record) {
    skillvec.clear();
    ptsvec.clear();
    for (int id : intsAt(record, "skillvec")) pushbishaskill(id);
    for (int id : intsAt(record, "ptsvec")) pushnormalskill(id);
}

void GameData::takeformations(const Json::Value& record) {
    const Json::Value& formations = member(record, "zxvec");
    // Saved formations pair with the table's by position. The loop stops at the shorter side:
    // surplus saved ones are ignored, and formations without saved data stay as the table made
    // them.
    for (Json::ArrayIndex i = 0; formations.isArray() && i < formations.size() && i < zxvec.size(); ++i) {
        zxvec[i]->setsave(formations[i]);
    }
    // The index was taken from the record unchecked and can be judged here, where the number of
    // formations is known. A saved 7 with five formations becomes 0. With no formations it is 0 as
    // well, so 0 does not promise that one exists.
    if (currentzhenxing < 0 || currentzhenxing >= static_cast<int>(zxvec.size())) currentzhenxing = 0;
}

// Joins the two arrays into pairs again. A missing mark reads 0, which dohuitan takes as not yet
// won.
void GameData::taketalkdraws(const Json::Value& record) {
    huitanvec.clear();
    const std::vector<int> huitanIds = intsAt(record, "huitankey");
    const std::vector<int> huitanTaken = intsAt(record, "huitanvaule");
    for (std::size_t i = 0; i < huitanIds.size(); ++i) {
        huitanvec.emplace_back(huitanIds[i], intOrZero(huitanTaken, i));
    }
}

// Heroes may hand back fruits after reading their record, and these go to the bag instead of being
// lost. Both hero lists and guoshivec must already hold the loaded objects: fruits added earlier
// would vanish when the list is replaced.
void GameData::returnunkeptfruits() {
    for (auto* heroes : {&actorvec, &actorcangkuvec}) {
        for (auto& hero : *heroes) {
            for (auto& fruit : hero->takereturnedfruits()) guoshivec.push_back(std::move(fruit));
        }
    }
}

void GameData::takeprogress(const Json::Value& record) {
    task = std::make_unique<DT_task>();
    task->setdata(intAt(record, "taskid"));
    // Set after setdata, so that the saved state has the last word over anything setdata puts
    // there.
    task->taskstate = intAt(record, "taskstate");
    // A task saved as ended moves straight on to the next one.
    if (task->taskstate == DT_task::kStateEnded) task->donext();
    // The sea soul teaches the leader its milestone skills, so it is rebuilt once the leader is in place.
    seasoul = std::make_unique<DataSoul>();
    seasoul->init(intAt(record, "seasoul"));
}

// Works in three steps: check the record, build all objects in Staged, then replace the state. A
// refusal or an exception in the first two leaves the game as it was, so anything that may fail on
// bad data belongs in there and not among the assignments below.
bool GameData::fromsaverecord(const Json::Value& record) {
    if (const std::string why = refusal(record); !why.empty()) {
        vorlan::log::warning("save record refused: " + why);
        return false;
    }
    Staged s;
    try {
        stageHeroes(record, s);
        stagePets(record, s);
        stageItems(record, s);
        stageOrnaments(record, s);
        stageProgress(record, s);
    } catch (const std::exception& e) {
        vorlan::log::warning(std::string("save record refused: ") + e.what());
        return false;
    }

    // From here on the record is accepted and the state is replaced.
    takeplainvalues(record);
    // Runs before the leader's first normal skill is pushed further down, because it empties both
    // skill lists.
    takeleaderskills(record);

    // This frees the former heroes, so mainactor points to a destroyed object until the next line
    // sets it.
    actorvec = std::move(s.actors);
    mainactor = s.leader;
    // Reading through mainactor relies on the leader check in refusal. The skill comes from the
    // class table and is pushed in addition to the saved ones; a table without one passes 0.
    pushnormalskill(firstLearnedNormal(zhuanzhidata, mainactor->getId()));
    actorcangkuvec = std::move(s.stored);
    equipvec = std::move(s.equips);

    takeformations(record);

    petvec = std::move(s.pets);
    petcangkuvec = std::move(s.storedPets);
    // Set together with the list they point into, as the former pets are gone by now. Null means
    // that no pet is in use.
    eqingpet = s.petInUse;
    eqfcingpet = s.secondPetInUse;
    gemvec = std::move(s.gems);
    haoganvec = std::move(s.gifts);
    useitemvec = std::move(s.useItems);
    taketalkdraws(record);
    shizhuangvec = std::move(s.costumes);
    zuoqivec = std::move(s.mounts);
    // Null when no saved mount was marked, which also clears the pointer to a mount of the former
    // state.
    eqzuoqi = s.mountInUse;
    baowuvec = std::move(s.treasures);
    yuansuvec = std::move(s.elements);
    guoshivec = std::move(s.fruits);
    // Has to follow the line above, which would otherwise overwrite the returned fruits.
    returnunkeptfruits();
    // Comes after the leader has been set, as the sea soul built in it teaches the leader skills.
    takeprogress(record);
    star = std::move(s.star);

    zhuangshivec = std::move(s.ornaments);
    // The worn pointers refer to objects that zhuangshivec has owned since the line above.
    eqzhuangshi = s.worn;
    // Last, so that the suits are worked out from the loaded ornaments and not from the former
    // ones.
    for (const auto& suit : zssuitvec) suit->refresh();
    return true;
}
