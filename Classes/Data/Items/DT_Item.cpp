/*
 * Fills item definitions from table entries, formats attribute names, values and descriptions for
 * display, and rolls and refines potentials. The init methods of derived definitions run the
 * parent's init first and then read their own keys, so they can replace what the parent stored.
 * Several of them append to their lists, so a definition is to be initialised once. A fruit keeps
 * its buff descriptors apart from the per-level numbers; the getters join both in a fresh copy for
 * the level asked for. Potential tables leave their own rows unchanged and return new sets,
 * drawing from the shared random generator.
 */
#include "Classes/Data/Items/DT_Item.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Pets/ProPairs.h"
#include "Classes/Data/Records/RecordJson.h"
#include "engine/base/Random.h"

using namespace itemjson;

namespace {

constexpr const char* kUnknownName = "未知";

struct PropertyNames {
    int kind;
    const char* shortName;
    const char* longName;
};

// Display names of every named attribute kind. The strength, agility and intelligence
// percents have a short name only.
constexpr PropertyNames kPropertyNames[] = {
    {1, "生命", "生命"},
    {2, "生命百分比", "生命百分比"},
    {3, "力量", "力量"},
    {4, "敏捷", "敏捷"},
    {5, "智力", "智力"},
    {6, "物攻", "物理攻击"},
    {7, "必攻", "必杀攻击"},
    {8, "魔攻", "魔法攻击"},
    {9, "物防", "物理防御"},
    {10, "必防", "必杀防御"},
    {11, "魔防", "魔法防御"},
    {12, "怒气", "怒气"},
    {13, "命中", "命中"},
    {14, "暴击", "暴击"},
    {15, "格挡", "格挡"},
    {16, "闪避", "闪避"},
    {17, "风攻击", "风属性攻击"},
    {18, "雷攻击", "雷属性攻击"},
    {19, "水攻击", "水属性攻击"},
    {20, "火攻击", "火属性攻击"},
    {21, "风防御", "风属性防御"},
    {22, "雷防御", "雷属性防御"},
    {23, "水防御", "水属性防御"},
    {24, "火防御", "火属性防御"},
    {25, "物攻百分比", "物攻百分比"},
    {26, "物防百分比", "物防百分比"},
    {27, "必攻百分比", "必攻百分比"},
    {28, "必防百分比", "必防百分比"},
    {29, "魔攻百分比", "魔攻百分比"},
    {30, "魔防百分比", "魔防百分比"},
    {35, "物攻天赋", "物攻天赋"},
    {36, "物防天赋", "物防天赋"},
    {37, "必攻天赋", "必攻天赋"},
    {38, "必防天赋", "必防天赋"},
    {39, "魔攻天赋", "魔攻天赋"},
    {40, "魔防天赋", "魔防天赋"},
    {41, "最终伤害", "最终伤害"},
    {42, "最终免伤", "最终免伤"},
    {43, "力量百分比", kUnknownName},
    {44, "敏捷百分比", kUnknownName},
    {45, "智力百分比", kUnknownName},
    {53, "普通伤害", "普通攻击伤害"},
    {54, "普通免伤", "普通攻击免伤"},
    {55, "怒气伤害", "怒气攻击伤害"},
    {56, "怒气免伤", "怒气攻击免伤"},
    {57, "治疗率", "治疗率"},
    {58, "被治疗率", "被治疗率"},
    {59, "初始怒气", "初始怒气"},
};

// Gives a pointer into the static table, so nobody has to free it, or null for a kind without a
// row, such as 31 to 34 and 46 to 52.
const PropertyNames* findNames(PROPERTY p) {
    for (const auto& n : kPropertyNames)
        if (n.kind == p) return &n;
    return nullptr;
}

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The format must be a constant from this code with one int conversion; texts from tables go
// through fillText instead. Output beyond 63 characters is cut.
std::string formatInt(const char* fmt, int v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

std::string formatDouble(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Single-precision quotient, printed as a double.
double hundredths(int v) {
    return static_cast<double>(static_cast<float>(v) / 100.0f);
}
double tenThousandths(int v) {
    return static_cast<double>(static_cast<float>(v) / 10000.0f);
}

constexpr std::array<vorlan::Color3B, 8> kQualityColors = {{
    {255, 255, 255},
    {0, 255, 0},
    {0, 0, 255},
    {255, 255, 0},
    {255, 0, 0},
    {255, 0, 255},
    {255, 155, 0},
    {255, 200, 0},
}};

using recordjson::intList;

// An outer entry always yields one inner list, so index i keeps matching the buff descriptor at
// index i.
std::vector<std::vector<int>> readIntLists(const Json::Value& lists) {
    std::vector<std::vector<int>> out;
    out.reserve(static_cast<std::size_t>(size(lists)));
    for (int i = 0; i < size(lists); ++i) out.push_back(intList(at(lists, i)));
    return out;
}

// Fruit descriptors carry type, chance and rounds; their parameters come per level.
std::vector<buffsruct> readFruitBuffs(const std::string& text) {
    std::vector<buffsruct> list = parseBuffList(text);
    // Parameters found in the text are wiped, so a descriptor whose per-level number is absent
    // shows 0 and not a leftover. The chained numbers are assigned because both fields start from
    // the same 0.
    for (auto& b : list) b.canshu = b.canshu3 = 0;
    return list;
}

// Element [i][lv] of a list of per-level lists; 0 outside.
int nestedValue(const std::vector<std::vector<int>>& lists, std::size_t i, int lv) {
    if (i >= lists.size()) return 0;
    return EMGuoshi::levelValue(lists[i], lv);
}

// One value for a description text: an integer or a decimal.
struct TextArg {
    // Selects the valid member: d when true, i when false.
    bool isDecimal = false;
    int i = 0;
    double d = 0.0;
};

TextArg intArg(int v) {
    return {false, v, 0.0};
}
TextArg tenthsArg(int v) {
    return {true, 0, static_cast<double>(static_cast<float>(v) / 10.0f)};
}
TextArg hundredthsArg(int v) {
    return {true, 0, hundredths(v)};
}

// Fills a table text with values. Only the conversions the texts are written with are
// substituted, %d and %i with an integer and %f (with optional flags, width and
// precision) with a decimal, plus %%; anything else, and a conversion left without a
// value, stays as written. Table text is never handed to printf as a format.
std::string fillText(const std::string& text, const std::vector<TextArg>& args) {
    // Scans once from left to right; next counts the values used so far. With one tenths value
    // made from 125, the text "+%.1f%%" becomes "+12.5%": the plus is copied, %.1f takes 12.5, and
    // %% shrinks to one percent sign.
    std::string out;
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (c != '%') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < text.size() && text[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        std::size_t q = pos + 1;
        std::string conversion = "%";
        // Flags may repeat. A space counts as a flag, so a percent sign followed by a space and a
        // d is a conversion and uses up a value.
        while (q < text.size() && std::string_view("-+ 0#").find(text[q]) != std::string_view::npos)
            conversion += text[q++];
        int digits = 0;
        // Width and precision take at most two digits each, which keeps results inside the
        // 128-byte buffer: a ten-digit number with %.99f needs about 110 characters. In %100d the
        // third digit stands where the letter is expected, so that text stays as written.
        while (q < text.size() && text[q] >= '0' && text[q] <= '9' && digits < 2)
            conversion += text[q++], ++digits;
        if (q < text.size() && text[q] == '.') {
            conversion += text[q++];
            digits = 0;
            while (q < text.size() && text[q] >= '0' && text[q] <= '9' && digits < 2)
                conversion += text[q++], ++digits;
        }
        char conv = q < text.size() ? text[q] : '\0';
        bool isInt = conv == 'd' || conv == 'i';
        bool isDec = conv == 'f';
        // Just the percent sign is copied and the scan resumes right after it. The characters
        // already looked at are then copied as ordinary text, and no value is used up.
        if ((!isInt && !isDec) || next >= args.size()) {
            out += c;
            ++pos;
            continue;
        }
        const TextArg& a = args[next++];
        char buf[128];
        if (isInt) {
            conversion += 'd';
            // The argument is converted to the type the letter asks for, because a mismatch
            // between format and variadic argument is undefined behaviour in snprintf.
            std::snprintf(buf, sizeof buf, conversion.c_str(), a.isDecimal ? static_cast<int>(a.d) : a.i);
        } else {
            conversion += 'f';
            std::snprintf(buf, sizeof buf, conversion.c_str(), a.isDecimal ? a.d : static_cast<double>(a.i));
        }
        out += buf;
        pos = q + 1;
    }
    return out;
}

// Fruit descriptions, by description kind.
enum FruitText : int {
    // These numbers are compared with the table's "destp", so they cannot be renumbered freely.
    // The names follow the order in which the text takes its values: TEXT_DEX_VAULE passes dex
    // first, then vaule. 14 has no entry and gets the unfilled info text.
    TEXT_GALV = 1,
    TEXT_VAULE = 2,
    TEXT_BUFFV = 3,
    TEXT_BUFFV_TENTHS = 4,
    TEXT_GALV_DEX = 5,
    TEXT_PLBUFFV_TENTHS = 6,
    TEXT_BUFFV_HUNDREDTHS = 7,
    TEXT_VAULE_BUFFV_TENTHS = 8,
    TEXT_BUFFV2_BUFFV = 9,
    TEXT_GALV_BUFFV = 10,
    TEXT_PLBUFGL = 11,
    TEXT_DEX_VAULE = 12,
    TEXT_DEX_BUFFV = 13,
    TEXT_PER_LEVEL = 15,
};

}  // namespace

// ---------------------------------------------------------------- ItemBase

void ItemBase::init(const Json::Value& entry) {
    setName(getString(entry, "name"));
    setInfo(getString(entry, "info"));
    setIcon(getString(entry, "itemSmall"));
    setSellNum(getInt(entry, "sellNum"));
    setQuality(getInt(entry, "quality"));
}

std::string ItemBase::getnamebyPROPERTYeasy(PROPERTY p) {
    const PropertyNames* n = findNames(p);
    return n ? n->shortName : kUnknownName;
}

std::string ItemBase::getnamebyPROPERTY(PROPERTY p) {
    const PropertyNames* n = findNames(p);
    return n ? n->longName : kUnknownName;
}

std::string ItemBase::getvaulebyPROPERTY(PROPERTY p, int a) {
    if (inRange(p, 43, 45)) return formatInt("%d", a);
    // Integer division drops the hundredths: 1250 shows as "12%". Kinds 53 to 58 below keep them
    // and show "12.50%".
    if (inRange(p, 25, 30) || p == PRO_LIFE_PERCENT) return formatInt("%d%%", a / 100);
    if (inRange(p, 3, 5)) return formatInt("%d", a / 100);
    if (inRange(p, 53, 58)) return formatDouble("%.2f%%", hundredths(a));
    if (inRange(p, 35, 40)) return formatDouble("%.3f", tenThousandths(a));
    return formatInt("%d", a);
}

std::string ItemBase::getvaulebyPROPERTYbaowu(PROPERTY p, int a) {
    // Unlike the plain style, percent kinds keep two decimals here, so 1250 of kind 25 shows as
    // "12.50%". Kinds 43 to 45 also become percents, while the plain style prints their raw
    // number.
    if (inRange(p, 43, 45) || inRange(p, 25, 30) || p == PRO_LIFE_PERCENT || inRange(p, 53, 58))
        return formatDouble("%.2f%%", hundredths(a));
    if (inRange(p, 3, 5)) return formatDouble("%.2f", hundredths(a));
    if (inRange(p, 35, 40)) return formatDouble("%.3f", tenThousandths(a));
    return formatInt("%d", a);
}

std::string ItemBase::geteqtypename(Eqtype t) {
    // Slots count from 1 and the array from 0, so the order of the names must follow the slot
    // numbers.
    static const char* const kNames[] = {"武器", "戒指", "魔器", "衣服", "帽子", "披风", "项链"};
    return isEquipSlot(t) ? kNames[t - 1] : "";
}

std::string ItemBase::gethaogantypename(int type) {
    static const char* const kNames[] = {"食物", "机械", "书籍", "厨具", "乐器"};
    return inRange(type, 1, 5) ? kNames[type - 1] : "";
}

vorlan::Color3B ItemBase::getqualitycolor(int quality) {
    if (!inRange(quality, 1, static_cast<int>(kQualityColors.size()))) return vorlan::colors::kWhite;
    return kQualityColors[static_cast<std::size_t>(quality - 1)];
}

// ---------------------------------------------------------------- wearables

void Zhuangbeibase::init(const Json::Value& e) {
    ItemBase::init(e);
    setLvLimit(getInt(e, "lvLimit"));
    setBaseLife(getInt(e, "baseLife"));
    setLifePL(getInt(e, "lifePL"));
    setBasePhyAtt(getInt(e, "basePhyAtt"));
    setPhyAttPL(getInt(e, "phyAttPL"));
    setBaseKilAtt(getInt(e, "baseKilAtt"));
    setKilAttPL(getInt(e, "kilAttPL"));
    setBaseMagAtt(getInt(e, "baseMagAtt"));
    setMagAttPL(getInt(e, "magAttPL"));
    setBasePhyDef(getInt(e, "basePhyDef"));
    setPhyDefPL(getInt(e, "phyDefPL"));
    setBaseMagDef(getInt(e, "baseMagDef"));
    setMagDefPL(getInt(e, "magDefPL"));
    setBaseKilDef(getInt(e, "baseKilDef"));
    setKilDefPL(getInt(e, "kilDefPL"));
}

void Equipbase::init(const Json::Value& e) {
    Zhuangbeibase::init(e);
    setEqtpye(static_cast<Eqtype>(getInt(e, "type")));
    setStrengthenFeeID(getInt(e, "strengthenFeeID"));
    setSplitID(getInt(e, "splitID"));
    setMaxNumPotentiality(getInt(e, "maxNumPotentiality"));
    // With a maximum of 0 the potential table id and both refresh costs are not read and keep
    // their default 0.
    if (getMaxNumPotentiality() != 0) {
        setRandomPotentialityID(getInt(e, "randomPotentialityID"));
        setFix_fresh_costjinzu(getInt(e, "fix_fresh_costjinzu"));
        setRandom_fresh_costjinzu(getInt(e, "random_fresh_costjinzu"));
    }
}

void Baowubase::init(const Json::Value& e) {
    Zhuangbeibase::init(e);
    setBwtpye(getInt(e, "type"));
    const Json::Value& wake = member(e, "wakeProperties");
    // Each entry is a pair of kind and level. Pairs are appended, so a second init on the same
    // object would double the awakening bonus.
    for (int i = 0; i < size(wake); ++i) {
        const Json::Value& w = at(wake, i);
        juexing_.emplace_back(asInt(at(w, 0)), asInt(at(w, 1)));
    }
}

void YuansuBase::init(const Json::Value& e) {
    Zhuangbeibase::init(e);
    setYstpye(getInt(e, "type"));
    pro_ = readProPairs(member(e, "pro"));
}

int YuansuBase::getvaule(PROPERTY p, int lv) const {
    std::int64_t sum = 0;
    for (const auto& pair : pro_)
        if (pair.key == p) sum += (static_cast<std::int64_t>(lv) + 1) * pair.vaule;
    return saturateInt(sum);
}

// ---------------------------------------------------------------- gems, costumes

void Gem::init(const Json::Value& e) {
    ItemBase::init(e);
    setTargetType(static_cast<Eqtype>(getInt(e, "targetType")));
    setBaseValue(getInt(e, "baseValue"));
    setUpgradeID(getInt(e, "upgradeID"));
    ProList pairs = readProPairs(member(e, "pro"));
    pro_.insert(pro_.end(), pairs.begin(), pairs.end());
    // The maximum is the constant and is not read from the table.
    setMaxLevel(kMaxLevel);
}

void Shizhuang::init(const Json::Value& e) {
    ItemBase::init(e);
    // Must follow ItemBase::init, which stores the quality from the table; costumes have the fixed
    // one.
    setQuality(kQuality);
    setDresshero(getInt(e, "Dresshero"));
    setActionId(getString(e, "actionId"));
}

// ---------------------------------------------------------------- fruits

int EMGuoshi::levelValue(const std::vector<int>& list, int lv) {
    // Level 0 is the first element: {5, 8, 12} gives 12 at level 2 and 0 at level 3.
    if (lv < 0 || static_cast<std::size_t>(lv) >= list.size()) return 0;
    return list[static_cast<std::size_t>(lv)];
}

void EMGuoshi::init(const Json::Value& e) {
    ItemBase::init(e);
    setitemClass(ITEM_FRUIT);
    plusbufneedgailv_ = getBool(e, "plusbufneedgailv");
    pluspg_ = intList(member(e, "pluspg"));
    plusbg_ = intList(member(e, "plusbg"));
    fixedSkills_ = intList(member(e, "fixedSkills"));
    galv_ = intList(member(e, "galv"));
    bggalv_ = intList(member(e, "bggalv"));
    vaule_ = intList(member(e, "vaule"));
    dexvec_ = intList(member(e, "dexvec"));
    for (std::string& line : recordjson::textList(member(e, "infovec"))) infovec_.push_back(std::move(line));
    destp_ = getInt(e, "destp");
    vfanwei_ = getInt(e, "vfanwei");
    vtype_ = getInt(e, "vtype");
    vtiaojian_ = getInt(e, "vtiaojian");
    appendProGrowth(member(e, "pro"), pro_, proGrowth_);
    buffv_ = readIntLists(member(e, "buffv"));
    buffv2_ = readIntLists(member(e, "buffv2"));
    buffs_ = readFruitBuffs(getString(e, "buff"));
    plbuffv_ = readIntLists(member(e, "plbuffv"));
    plbufgl_ = readIntLists(member(e, "plbufgl"));
    plbuffs_ = readFruitBuffs(getString(e, "plbuff"));
    zuhe_ = intList(member(e, "zuhe"));
}

std::vector<buffsruct> EMGuoshi::getbfuffs(int lv) const {
    // Works on a copy, so the shared definition never takes on the numbers of one owner's level.
    // With buffv_ {{10, 20}, {5, 7}}, level 1 puts 20 into the first buff and 7 into the second.
    std::vector<buffsruct> out = buffs_;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].canshu = nestedValue(buffv_, i, lv);
        if (!buffv2_.empty()) out[i].canshu3 = nestedValue(buffv2_, i, lv);
    }
    return out;
}

std::vector<buffsruct> EMGuoshi::getplusbuffs(int lv) const {
    std::vector<buffsruct> out = plbuffs_;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].canshu = nestedValue(plbuffv_, i, lv);
        // Without the flag the chance from the descriptor stays. With it, the table number is
        // divided by 10 as an integer, so 455 becomes 45, and a level without an entry gets chance
        // 0.
        if (plusbufneedgailv_) out[i].gailv = nestedValue(plbufgl_, i, lv) / 10;
    }
    return out;
}

std::string EMGuoshi::getmiaoshu(int lv) const {
    const int galv = levelValue(galv_, lv);
    const int vaule = levelValue(vaule_, lv);
    const int dex = levelValue(dexvec_, lv);
    // Just the first buff's numbers can appear in a text. For kind 8 with vaule 30 and buffv 125,
    // the arguments are 30 and 12.5, in that order.
    const int buffv = nestedValue(buffv_, 0, lv);
    std::vector<TextArg> args;
    switch (destp_) {
        case TEXT_GALV:
            args = {intArg(galv)};
            break;
        case TEXT_VAULE:
            args = {intArg(vaule)};
            break;
        case TEXT_BUFFV:
            args = {intArg(buffv)};
            break;
        case TEXT_BUFFV_TENTHS:
            args = {tenthsArg(buffv)};
            break;
        case TEXT_GALV_DEX:
            args = {intArg(galv), intArg(dex)};
            break;
        case TEXT_PLBUFFV_TENTHS:
            args = {tenthsArg(nestedValue(plbuffv_, 0, lv))};
            break;
        case TEXT_BUFFV_HUNDREDTHS:
            args = {hundredthsArg(buffv)};
            break;
        case TEXT_VAULE_BUFFV_TENTHS:
            args = {intArg(vaule), tenthsArg(buffv)};
            break;
        case TEXT_BUFFV2_BUFFV:
            args = {intArg(nestedValue(buffv2_, 0, lv)), intArg(buffv)};
            break;
        case TEXT_GALV_BUFFV:
            args = {intArg(galv), intArg(buffv)};
            break;
        case TEXT_PLBUFGL:
            args = {intArg(nestedValue(plbufgl_, 0, lv))};
            break;
        case TEXT_DEX_VAULE:
            args = {intArg(dex), intArg(vaule)};
            break;
        case TEXT_DEX_BUFFV:
            args = {intArg(dex), intArg(buffv)};
            break;
        case TEXT_PER_LEVEL:
            // The line for the level is returned as it stands, with no values filled in; a level
            // outside the list gives an empty text.
            if (lv < 0 || static_cast<std::size_t>(lv) >= infovec_.size()) return {};
            return infovec_[static_cast<std::size_t>(lv)];
        default:
            return getInfo();
    }
    return fillText(getInfo(), args);
}

// ---------------------------------------------------------------- stacks

void ItemwithCount::initStack(int id, int count, const Json::Value& e) {
    // The keys are read here and not through ItemBase::init, so the sell price is left as it was.
    // The count goes through the capped setter.
    setQuality(getInt(e, "quality"));
    setName(getString(e, "name"));
    setInfo(getString(e, "info"));
    setIcon(getString(e, "itemSmall"));
    setCount(count);
    setId(id);
}

// ---------------------------------------------------------------- potential tables

namespace {

// rand() % m for a positive m, never negative.
int drawMod(int m) {
    // A remainder takes the sign of the dividend in C++: -7 % 5 is -2, which is lifted to 3. The
    // result lies in 0..m-1; m must not be 0.
    int r = vorlan::Random::shared().raw() % m;
    return r < 0 ? r + m : r;
}

}  // namespace

void DT_Poten::init(const Json::Value& e) {
    const Json::Value& grades = member(e, "grade");
    for (int g = 0; g < kGradeCount; ++g) {
        grade_[g][0] = asInt(at(at(grades, g), 0));
        grade_[g][1] = asInt(at(at(grades, g), 1));
    }
    ProList types = readProPairs(member(e, "type"));
    types_.insert(types_.end(), types.begin(), types.end());
}

int DT_Poten::gradeCap(int grade) const {
    return inRange(grade, 0, kGradeCount - 1) ? grade_[grade][0] : 0;
}

int DT_Poten::getmaxvaule(int grade, int typeIndex) const {
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= types_.size()) return 0;
    int divisor = types_[static_cast<std::size_t>(typeIndex)].vaule;
    if (divisor < 1) return 0;
    // Rounded down: a cap of 1000 and a divisor of 30 give a maximum of 33. An unknown grade has
    // cap 0 and so gives 0.
    return gradeCap(grade) / divisor;
}

int DT_Poten::typeIndexOf(PROPERTY kind) const {
    for (std::size_t j = 0; j < types_.size(); ++j)
        if (types_[j].key == kind) return static_cast<int>(j);
    return -1;
}

ProList DT_Poten::randxilian(int n) const {
    ProList out;
    if (n <= 0) return out;
    int count = drawMod(n) + 1;
    // Drawn rows are erased from this copy, so a roll uses a table row at most once while types_
    // stays whole. The pool can run out before count is reached; the loop test then ends the roll
    // before drawMod would get 0.
    ProList pool = types_;
    const int cap = gradeCap(kRollGrade);
    for (int k = 0; k < count && !pool.empty(); ++k) {
        auto idx = static_cast<std::size_t>(drawMod(static_cast<int>(pool.size())));
        prokeyvaule type = pool[idx];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(idx));
        int max = type.vaule >= 1 ? cap / type.vaule : 0;
        // New values stay in the lower half: with a maximum of 33 the draw is 0..32, halved to
        // 0..16, and the next line lifts 0 to 1. A maximum of 0 also ends as 1.
        int value = max > 0 ? drawMod(max) / 2 : 0;
        out.emplace_back(type.key, value < 1 ? 1 : value);
    }
    return out;
}

ProList DT_Poten::fixxilian(ProList set, int grade, bool tomax) const {
    constexpr int kDriftDivisor = 20;
    constexpr int kToMax = 99'999;
    for (auto& entry : set) {
        int j = typeIndexOf(entry.key);
        // A kind that the table does not list keeps its value.
        if (j < 0) continue;
        int m = getmaxvaule(grade, j);
        int sign = (vorlan::Random::shared().raw() % 2 != 0) ? -1 : 1;
        std::int64_t value = entry.vaule;
        // The shift is under a twentieth of the maximum: for m = 200 the draw is 0..199, giving -9
        // to 9. With m of 20 or less the division always ends at 0, so the value does not drift.
        if (m > 0) value += drawMod(m) * sign / kDriftDivisor;
        // Adds a large amount and lets the clamp below cut it to m. That clamp also bounds the
        // normal shift, so no entry found in the table ends above its maximum for the grade.
        if (tomax) value += kToMax;
        if (value < 0) value = 0;
        if (value > m) value = m;
        entry.vaule = static_cast<int>(value);
    }
    return set;
}

// ---------------------------------------------------------------- treasure potentials

int baowuqianneng::getVaule(PROPERTY p) const {
    if (p != pro) return 0;
    // The table is keyed by the kind's number as decimal text, so kind 6 is looked up as "6". An
    // entry of 15 at level 4 gives 60.
    const std::string key = std::to_string(static_cast<int>(pro));
    const int perLevel = getInt(GameData::getIns()->bwqndata, key.c_str());
    return saturateInt(static_cast<std::int64_t>(perLevel) * lv);
}
