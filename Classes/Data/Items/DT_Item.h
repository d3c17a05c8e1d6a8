#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Data/Items/Property.h"
#include "Classes/Data/Records/BuffStruct.h"
#include "engine/base/Color.h"

// Item definitions: one shared, read-only record per item id, built once from its
// data table by the game data's lookups and kept for the whole run. Owned items point
// to these records and never change them.

// The cap of every stored item number.
inline constexpr int kItemIntCap = 2'000'000'000;

// Stores the way every item setter does: values above the cap become the cap.
constexpr int capItemInt(int v) {
    return v > kItemIntCap ? kItemIntCap : v;
}

// Narrows a wide intermediate to int, saturating at the ends of int.
constexpr int saturateInt(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

// -v, saturating: the change of balance that pays a price read from outside data.
constexpr int negated(int v) {
    return v == INT32_MIN ? INT32_MAX : -v;
}

// The broad kind of a definition record. Nothing decides on it; it names the record.
enum ItemType : int {
    ITEM_NONE = 0,
    ITEM_EQUIP = 2,
    ITEM_GEM = 3,
    ITEM_FRUIT = 8,
};

// The root of every item definition: id, texts, sell price and quality, plus the
// static display helpers that screens use to name attributes and slots.
class ItemBase {
  public:
    ItemBase() = default;
    virtual ~ItemBase() = default;
    ItemBase(const ItemBase&) = delete;
    ItemBase& operator=(const ItemBase&) = delete;

    ItemType getitemClass() const { return itemClass_; }
    void setitemClass(ItemType t) { itemClass_ = t; }
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    const std::string& getName() const { return name_; }
    void setName(std::string s) { name_ = std::move(s); }
    const std::string& getInfo() const { return info_; }
    void setInfo(std::string s) { info_ = std::move(s); }
    int getSellNum() const { return sellNum_; }
    void setSellNum(int v) { sellNum_ = capItemInt(v); }
    const std::string& getIcon() const { return icon_; }
    void setIcon(std::string s) { icon_ = std::move(s); }
    int getQuality() const { return quality_; }
    void setQuality(int q) { quality_ = q; }

    // Reads "name", "info", "itemSmall", "sellNum" and "quality"; the id is set by the lookup.
    virtual void init(const Json::Value& entry);

    // Short and long display names of an attribute kind; "未知" when it has none.
    static std::string getnamebyPROPERTYeasy(PROPERTY p);
    static std::string getnamebyPROPERTY(PROPERTY p);
    // The value of an attribute kind as display text: plain style and treasure style.
    static std::string getvaulebyPROPERTY(PROPERTY p, int value);
    static std::string getvaulebyPROPERTYbaowu(PROPERTY p, int value);
    // Name of an equipment slot (1..7) and of a favour-gift kind (1..5); "" otherwise.
    static std::string geteqtypename(Eqtype t);
    static std::string gethaogantypename(int type);
    // Name colour of an item quality 1..8; white for any other quality.
    static vorlan::Color3B getqualitycolor(int quality);

  private:
    ItemType itemClass_ = ITEM_NONE;
    int id_ = 0;
    std::string name_;
    std::string info_;
    std::string icon_;
    int sellNum_ = 0;
    int quality_ = 0;
};

// Zhuangbeibase: the definition of a wearable item. Holds the level limit and a base
// value and a per-level growth for hp and each of the six attacks and defences.
class Zhuangbeibase : public ItemBase {
  public:
    void init(const Json::Value& entry) override;

    int getLvLimit() const { return lvLimit_; }
    void setLvLimit(int v) { lvLimit_ = v; }
    int getBaseLife() const { return baseLife_; }
    void setBaseLife(int v) { baseLife_ = capItemInt(v); }
    int getLifePL() const { return lifePL_; }
    void setLifePL(int v) { lifePL_ = capItemInt(v); }
    int getBasePhyAtt() const { return basePhyAtt_; }
    void setBasePhyAtt(int v) { basePhyAtt_ = capItemInt(v); }
    int getPhyAttPL() const { return phyAttPL_; }
    void setPhyAttPL(int v) { phyAttPL_ = capItemInt(v); }
    int getBaseKilAtt() const { return baseKilAtt_; }
    void setBaseKilAtt(int v) { baseKilAtt_ = capItemInt(v); }
    int getKilAttPL() const { return kilAttPL_; }
    void setKilAttPL(int v) { kilAttPL_ = capItemInt(v); }
    int getBaseMagAtt() const { return baseMagAtt_; }
    void setBaseMagAtt(int v) { baseMagAtt_ = capItemInt(v); }
    int getMagAttPL() const { return magAttPL_; }
    void setMagAttPL(int v) { magAttPL_ = capItemInt(v); }
    int getBasePhyDef() const { return basePhyDef_; }
    void setBasePhyDef(int v) { basePhyDef_ = capItemInt(v); }
    int getPhyDefPL() const { return phyDefPL_; }
    void setPhyDefPL(int v) { phyDefPL_ = capItemInt(v); }
    int getBaseMagDef() const { return baseMagDef_; }
    void setBaseMagDef(int v) { baseMagDef_ = capItemInt(v); }
    int getMagDefPL() const { return magDefPL_; }
    void setMagDefPL(int v) { magDefPL_ = capItemInt(v); }
    int getBaseKilDef() const { return baseKilDef_; }
    void setBaseKilDef(int v) { baseKilDef_ = capItemInt(v); }
    int getKilDefPL() const { return kilDefPL_; }
    void setKilDefPL(int v) { kilDefPL_ = capItemInt(v); }

    // Stat at a level: base + lv × growth (saturating).
    int getHp(int lv) const { return atLevel(baseLife_, lifePL_, lv); }
    int getPhyAtt(int lv) const { return atLevel(basePhyAtt_, phyAttPL_, lv); }
    int getKilAtt(int lv) const { return atLevel(baseKilAtt_, kilAttPL_, lv); }
    int getMagAtt(int lv) const { return atLevel(baseMagAtt_, magAttPL_, lv); }
    int getPhyDef(int lv) const { return atLevel(basePhyDef_, phyDefPL_, lv); }
    int getKilDef(int lv) const { return atLevel(baseKilDef_, kilDefPL_, lv); }
    int getMagDef(int lv) const { return atLevel(baseMagDef_, magDefPL_, lv); }

  private:
    static int atLevel(int base, int growth, int lv) {
        return saturateInt(static_cast<std::int64_t>(base) + static_cast<std::int64_t>(lv) * growth);
    }

    int lvLimit_ = 0;
    int baseLife_ = 0, lifePL_ = 0;
    int basePhyAtt_ = 0, phyAttPL_ = 0;
    int baseKilAtt_ = 0, kilAttPL_ = 0;
    int baseMagAtt_ = 0, magAttPL_ = 0;
    int basePhyDef_ = 0, phyDefPL_ = 0;
    int baseMagDef_ = 0, magDefPL_ = 0;
    int baseKilDef_ = 0, kilDefPL_ = 0;
};

// Equipbase: the definition of a piece of equipment: its slot, its strengthening fee
// row and the potential table that rolls its potentials.
class Equipbase : public Zhuangbeibase {
  public:
    Equipbase() { setitemClass(ITEM_EQUIP); }
    void init(const Json::Value& entry) override;

    int getMaxNumPotentiality() const { return maxNumPotentiality_; }
    void setMaxNumPotentiality(int v) { maxNumPotentiality_ = v; }
    int getRandomPotentialityID() const { return randomPotentialityID_; }
    void setRandomPotentialityID(int v) { randomPotentialityID_ = v; }
    int getFix_fresh_costjinzu() const { return fixFreshCost_; }
    void setFix_fresh_costjinzu(int v) { fixFreshCost_ = v; }
    int getRandom_fresh_costjinzu() const { return randomFreshCost_; }
    void setRandom_fresh_costjinzu(int v) { randomFreshCost_ = v; }
    int getStrengthenFeeID() const { return strengthenFeeID_; }
    void setStrengthenFeeID(int v) { strengthenFeeID_ = v; }
    int getSplitID() const { return splitID_; }
    void setSplitID(int v) { splitID_ = v; }
    Eqtype getEqtpye() const { return eqtpye_; }
    void setEqtpye(Eqtype t) { eqtpye_ = t; }

  private:
    int maxNumPotentiality_ = 0;
    int randomPotentialityID_ = 0;
    int fixFreshCost_ = 0;
    int randomFreshCost_ = 0;
    int strengthenFeeID_ = 0;
    int splitID_ = 0;
    Eqtype eqtpye_ = EQ_NONE;
};

// baowuqianneng: one treasure potential, an attribute kind and a level. One level is
// worth the treasure-potential table's value of that kind.
struct baowuqianneng {
    PROPERTY pro = PRO_NONE;
    int lv = 1;

    baowuqianneng() = default;
    baowuqianneng(int p, int level) : pro(static_cast<PROPERTY>(p)), lv(level) {}

    // 0 unless p is this potential's kind; else table value × level.
    int getVaule(PROPERTY p) const;

    friend bool operator==(const baowuqianneng&, const baowuqianneng&) = default;
};

// Baowubase: the definition of a treasure (baowu), with its type and fixed awakening
// (juexing) potentials.
class Baowubase : public Zhuangbeibase {
  public:
    void init(const Json::Value& entry) override;

    int getBwtpye() const { return bwtpye_; }
    void setBwtpye(int t) { bwtpye_ = t; }
    const std::vector<baowuqianneng>& getjuexing() const { return juexing_; }

  private:
    int bwtpye_ = 0;
    std::vector<baowuqianneng> juexing_;
};

// YuansuBase: the definition of an element (yuansu): its slot type and the attribute
// amounts it gives per level step.
class YuansuBase : public Zhuangbeibase {
  public:
    void init(const Json::Value& entry) override;

    int getYstpye() const { return ystpye_; }
    void setYstpye(int t) { ystpye_ = t; }
    const ProList& getprovec() const { return pro_; }

    // Sum over matching entries of (lv + 1) × value.
    int getvaule(PROPERTY p, int lv) const;

  private:
    int ystpye_ = 0;
    ProList pro_;
};

// Gem: the definition of a gem: the slot it fits, its base value, its upgrade row and
// the attributes it gives per level.
class Gem : public ItemBase {
  public:
    static constexpr int kMaxLevel = 100;

    Gem() { setitemClass(ITEM_GEM); }
    void init(const Json::Value& entry) override;

    int getMaxLevel() const { return maxLevel_; }
    void setMaxLevel(int v) { maxLevel_ = v; }
    Eqtype getTargetType() const { return targetType_; }
    void setTargetType(Eqtype t) { targetType_ = t; }
    int getBaseValue() const { return baseValue_; }
    void setBaseValue(int v) { baseValue_ = v; }
    int getUpgradeID() const { return upgradeID_; }
    void setUpgradeID(int v) { upgradeID_ = v; }
    const ProList& getprovec() const { return pro_; }

  private:
    int maxLevel_ = kMaxLevel;
    Eqtype targetType_ = EQ_NONE;
    int baseValue_ = 0;
    int upgradeID_ = 0;
    ProList pro_;
};

// Shizhuang: the definition of a costume (shizhuang) for one main character.
class Shizhuang : public ItemBase {
  public:
    static constexpr int kQuality = 6;

    void init(const Json::Value& entry) override;

    int getDresshero() const { return dresshero_; }
    void setDresshero(int v) { dresshero_ = v; }
    const std::string& getActionId() const { return actionId_; }
    void setActionId(std::string s) { actionId_ = std::move(s); }

  private:
    int dresshero_ = 0;
    std::string actionId_;
};

// EMGuoshi: the definition of a fruit (guoshi): attributes, its own and chained
// skills with their chances, battle-start and on-attack buffs and a trigger, most of
// them per level (index = the owned fruit's level).
class EMGuoshi : public ItemBase {
  public:
    EMGuoshi() { setitemClass(ITEM_FRUIT); }
    void init(const Json::Value& entry) override;

    int getskill(int lv) const { return levelValue(fixedSkills_, lv); }
    int getskillgl(int lv) const { return levelValue(galv_, lv); }
    int getplbigv(int lv) const { return levelValue(bggalv_, lv); }
    int getpluspg(int lv) const { return levelValue(pluspg_, lv); }
    int getplusbg(int lv) const { return levelValue(plusbg_, lv); }
    int getvuale(int lv) const { return levelValue(vaule_, lv); }
    std::vector<buffsruct> getbfuffs(int lv) const;
    std::vector<buffsruct> getplusbuffs(int lv) const;
    std::string getmiaoshu(int lv) const;

    // Attribute entries {kind, base} and the parallel growth per level.
    const ProList& getvec() const { return pro_; }
    const std::vector<int>& getprovec() const { return proGrowth_; }
    const std::vector<int>& getzuhe() const { return zuhe_; }
    int getdestp() const { return destp_; }
    int getvfanwei() const { return vfanwei_; }
    int getvtype() const { return vtype_; }
    int getvtiaojian() const { return vtiaojian_; }

    // Element lv of a per-level list; 0 when the list is empty or too short.
    static int levelValue(const std::vector<int>& list, int lv);

  private:
    bool plusbufneedgailv_ = false;
    int destp_ = 0;
    int vfanwei_ = 0;
    int vtype_ = 0;
    int vtiaojian_ = 0;
    std::vector<int> fixedSkills_;
    std::vector<int> galv_;
    std::vector<int> bggalv_;
    std::vector<int> vaule_;
    std::vector<int> dexvec_;
    std::vector<int> pluspg_;
    std::vector<int> plusbg_;
    std::vector<int> zuhe_;
    ProList pro_;
    std::vector<int> proGrowth_;
    std::vector<buffsruct> buffs_;
    std::vector<std::vector<int>> buffv_;
    std::vector<std::vector<int>> buffv2_;
    std::vector<buffsruct> plbuffs_;
    std::vector<std::vector<int>> plbuffv_;
    std::vector<std::vector<int>> plbufgl_;
    std::vector<std::string> infovec_;
};

// ItemwithCount: a stack of one item id that the player owns, with its count.
class ItemwithCount : public ItemBase {
  public:
    int getCount() const { return count_; }
    void setCount(int v) { count_ = capItemInt(v); }

  protected:
    // Reads the shared keys of a stack's table entry, then sets id and count.
    void initStack(int id, int count, const Json::Value& entry);

  private:
    int count_ = 0;
};

// UseItem: a stack of a usable item. Using one may give random items, pets, a mount,
// gold, or double-experience and double-money battles.
class UseItem : public ItemwithCount {
  public:
    // Reads the entry of the usable-item table for this id and sets the count.
    void init(int id, int count);
    // Uses n items of the stack (at most the count) and takes them from the stack.
    void use(int n);

    int getpet = 0;             // pet id given per item used (0 = none)
    int getrmb = 0;             // gold given per item used
    int getexp = 0;             // double-experience battles per item used
    int getmoney = 0;           // double-money battles per item used
    int getzuoqi = 0;           // mount id given on use (0 = none)
    std::vector<int> randitem;  // each item used gives one of these at random

  private:
    using ItemBase::init;
};

// HaoganItem: a stack of a favour (haogan) gift, given to heroes to raise favour.
class HaoganItem : public ItemwithCount {
  public:
    // Reads the entry of the favour-gift table for this id and sets the count.
    void init(int id, int count);

    int getGift_type() const { return giftType_; }
    void setGift_type(int v) { giftType_ = v; }
    int getHaogan_baseValue() const { return baseValue_; }
    void setHaogan_baseValue(int v) { baseValue_ = v; }

  private:
    using ItemBase::init;
    int giftType_ = 0;
    int baseValue_ = 0;
};

// DT_Poten: a potential (qianneng) table: the caps of four grades and the attribute
// kinds a potential may take, each with its divisor. A kind's maximum at a grade is
// the grade's cap divided by the kind's divisor.
class DT_Poten {
  public:
    static constexpr int kGradeCount = 4;
    static constexpr int kRollGrade = 0;    // grade of the creation and random rolls
    static constexpr int kRefineGrade = 3;  // grade of every refine of equipment

    virtual ~DT_Poten() = default;
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }

    void init(const Json::Value& entry);

    // cap of grade / divisor of type j; 0 for an unknown grade or type or a divisor below 1.
    int getmaxvaule(int grade, int typeIndex) const;
    // A random set of at most n potentials of distinct kinds.
    ProList randxilian(int n) const;
    // The given set with each value shifted a little, or raised to its maximum.
    ProList fixxilian(ProList set, int grade, bool tomax) const;

    // Index of the first type of this kind, or -1.
    int typeIndexOf(PROPERTY kind) const;
    const ProList& gettypes() const { return types_; }
    int gradeCap(int grade) const;

  private:
    int id_ = 0;
    int grade_[kGradeCount][2] = {};
    ProList types_;  // {kind, divisor}
};
