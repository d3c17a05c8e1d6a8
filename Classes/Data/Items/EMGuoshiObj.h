#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/Property.h"
#include "Classes/Data/Records/BuffStruct.h"

// EMGuoshiObj: a fruit (guoshi) a fighter carries in one of its three fruit slots. It adds
// attributes, and in battle its skills, chances, buffs and trigger are read at its level (0 to 10,
// bought with gold). A combination fruit (zuhe) owns one sub-fruit per listed id; the sub-fruits
// share its level, are never saved and are rebuilt whenever the fruit is built.
class EMGuoshiObj {
  public:
    static constexpr int kMaxLevel = 10;
    // Gold for one level.
    static constexpr int kLevelPrice = 500;

    EMGuoshiObj() = default;
    EMGuoshiObj(const EMGuoshiObj&) = delete;
    EMGuoshiObj& operator=(const EMGuoshiObj&) = delete;
    virtual ~EMGuoshiObj() = default;

    virtual int getLv() const { return lv; }
    // Stores the level (capped at 2,000,000,000) on the fruit and on every sub-fruit.
    virtual void setLv(int v);

    // Builds the fruit of the id. Called again on a fruit that is already built (a hero's innate
    // fruit changing with promotion), it replaces the old sub-fruits by the new definition's, at
    // the fruit's level.
    void init(int id);
    // A fruit from its save object; damaged input never throws.
    void init(const Json::Value& save);
    // Writes "id" and "lv".
    void tojson(Json::Value& out) const;

    // base + growth × level over the definition's entries of kind p; sub-fruits do not count.
    int getvaule(PROPERTY p) const;
    // One level for 500 gold, or with `all` as many as the gold pays, up to 10. True when a level
    // was bought.
    bool qianghua(bool all);

    std::string getname() const;
    int getqua() const;
    std::string geticon() const;
    // The description at the fruit's level.
    std::string getdes() const;
    const ProList& getvec() const;
    const std::vector<int>& getprovec() const;

    // What the battle reads, each at the fruit's level.
    int getskill() const;
    int getskillgl() const;
    int getplbggailv() const;
    int getpluspg() const;
    int getplusbg() const;
    int getgsv() const;
    std::vector<buffsruct> getbfuffs() const;
    std::vector<buffsruct> getplbfuffs() const;
    // Trigger range, type and condition (not per level).
    int getgspw() const;
    int getgstp() const;
    int getgstj() const;

    int getId() const { return id; }

    // The sub-fruits of a combination fruit, owned by this fruit.
    std::vector<std::unique_ptr<EMGuoshiObj>> zuhevec;
    // Whether the fruit may be taken off or replaced; a hero clears it on its innate fruit.
    bool candown = true;
    int id = 0;
    // The definition, owned by the game data.
    EMGuoshi* base = nullptr;

  private:
    void build(int newId, std::vector<int>& chain);
    int lv = 0;
};
