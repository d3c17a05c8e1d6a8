#pragma once

#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/Data/Items/Property.h"

// Ornament positions (zhuangshi: ornament). Each position has one slot and one slot level.
inline constexpr int kZhuangshiPositions = 6;
// The highest slot level of a position.
inline constexpr int kZhuangshiMaxLevel = 50;
// Gold for one slot level.
inline constexpr int kZhuangshiLevelPrice = 1000;

// DT_Zhuangshi: an ornament definition, one per ornament id, from the ornament table.
class DT_Zhuangshi {
  public:
    // Reads "icon", "name", "number", "numberlimit", "position", "quality", "suitid" and the
    // "property" pairs; a missing key reads 0 or "".
    void init(const Json::Value& entry);

    const ProList& getProperty() const { return property; }
    const std::string& getIcon() const { return icon; }
    void setIcon(const std::string& v) { icon = v; }
    const std::string& getName() const { return name; }
    void setName(const std::string& v) { name = v; }
    // How many potentials a roll makes.
    int getNumber() const { return number; }
    void setNumber(int v) { number = v; }
    // The level cap of each potential.
    int getNumberlimit() const { return numberlimit; }
    void setNumberlimit(int v) { numberlimit = v; }
    // The slot position, 1 to 6.
    int getPosition() const { return position; }
    void setPosition(int v) { position = v; }
    int getQuality() const { return quality; }
    void setQuality(int v) { quality = v; }
    int getSuitid() const { return suitid; }
    void setSuitid(int v) { suitid = v; }

  private:
    ProList property;
    std::string icon;
    std::string name;
    int number = 0;
    int numberlimit = 0;
    int position = 0;
    int quality = 0;
    int suitid = 0;
};

// zsqianneng: one ornament potential (qianneng: potential), an attribute kind and a level. Each
// level gives the ornament-potential table's value of its kind.
struct zsqianneng {
    PROPERTY key = PRO_NONE;
    int lv = 1;

    zsqianneng() = default;
    zsqianneng(int k, int level) : key(static_cast<PROPERTY>(k)), lv(level) {}

    int getVaule(PROPERTY p) const;
    friend bool operator==(const zsqianneng&, const zsqianneng&) = default;
};

// ZhuangshiObj: an ornament the player owns (at most one per id). Its level is the level of its
// position's slot, whichever ornament sits there; worn ornaments add their attributes to every
// hero. Its potentials can be re-rolled (xilian) and accepted one by one (tihuan) or all at once.
class ZhuangshiObj {
  public:
    // A new ornament of the id with rolled and accepted potentials.
    void init(int id);
    // An ornament from its save object; damaged input never throws.
    void init(const Json::Value& save);
    // Writes "id", "prokey", "prolv" and, only while worn, "eq": true.
    void tojson(Json::Value& out) const;

    // The level of this ornament's position slot (0 for a position outside 1..6).
    int getLv() const;
    int getvaule(PROPERTY p) const;
    // Raises the slot level of this ornament's position for 1,000 gold a level, up to 50; with
    // `all`, as many levels as the gold pays. True when at least one level was bought.
    bool upgrage(bool all);
    // Rolls new pending potentials; costs nothing itself.
    void xilian(bool max);
    // Accepts pending potential i; nothing without pending potentials or with an index outside.
    void tihuan(int i);
    // Accepts every pending potential and empties the pending list.
    void tihuanall();

    int getId() const { return id; }
    std::string getName() const;
    std::string getIcon() const;
    int getpos() const;
    int getmax() const;
    int getqua() const;
    // The position's name ("物攻装饰" ...); "" outside 1..6.
    std::string getTypeName() const;
    // Whether the ornament sits in its position's slot.
    bool isequipped() const;

    int id = 0;
    // The definition, owned by the game data.
    DT_Zhuangshi* base = nullptr;
    // The pending potentials of the last roll; never saved.
    std::vector<zsqianneng> newprovec;
    // The current potentials.
    std::vector<zsqianneng> provec;

  private:
    void setSlotLevel(int level);
};

// zssuit: an ornament suit (taozhuang), six ornament ids. Owning 2, 4 or all 6 of them makes the
// first one, two or three bonus pairs count for every hero, equipped or not.
class zssuit {
  public:
    static constexpr int kPieces = 6;

    // Reads "name", the six "item" ids and the "pro" pairs, then counts the owned pieces.
    void init(const Json::Value& entry);
    // Recounts the owned pieces.
    void refresh();
    // Finds each piece among the owned ornaments; answers how many are owned (0 to 6).
    int getjihuoshu();
    // The bonus of the active pairs of kind p.
    int getVaule(PROPERTY p) const;
    // How many bonus pairs count at the current piece count.
    int activeentries() const;

    // jihuo: activated; the number of pieces owned at the last count.
    int jihuoshu = 0;
    // The owned ornament of each piece id, or null.
    std::array<ZhuangshiObj*, kPieces> pieces{};
    std::array<int, kPieces> itemids{};
    std::string name;
    // Bonus pairs: entry 0 counts from 2 owned pieces, entry 1 from 4, entry 2 at 6.
    ProList provec;
};
