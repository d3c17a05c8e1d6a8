#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/Property.h"
#include "engine/base/Color.h"

// Treasure types, one per treasure slot of a hero; any other number is named dark.
enum BaowuType : int {
    BAOWU_WATER = 1,    // shui
    BAOWU_FIRE = 2,     // huo
    BAOWU_WIND = 3,     // feng
    BAOWU_THUNDER = 4,  // lei
    BAOWU_LIGHT = 5,    // guang
    BAOWU_DARK = 6,     // an
};

// BaowuObj: a treasure (baowu) the player owns. It adds the seven base stats of its definition at
// its level, plus its eight potentials and the definition's awakening (juexing) entries. Its level,
// bought with gold, stays below a third of the leader's level; its potentials can be re-rolled
// (xilian) for free and accepted one by one (tihuan) or all at once.
class BaowuObj {
  public:
    static constexpr int kPotentials = 8;
    // Gold for one level.
    static constexpr int kLevelPrice = 20;

    BaowuObj() = default;
    BaowuObj(const BaowuObj&) = delete;
    BaowuObj& operator=(const BaowuObj&) = delete;
    virtual ~BaowuObj() = default;

    virtual int getLv() const { return lv; }
    // Stores the level, capped at 2,000,000,000.
    virtual void setLv(int v);

    // A new treasure of the id: level 0, eight rolled and accepted potentials.
    void init(int id);
    // A treasure from its save object; damaged input never throws. No pending potentials.
    void init(const Json::Value& save);
    // Writes "id", "lv", "prokey" and "prolv".
    void tojson(Json::Value& out) const;

    int getHp() const;
    int getPhyAtt() const;
    int getKilAtt() const;
    int getMagAtt() const;
    int getPhyDef() const;
    int getKilDef() const;
    int getMagDef() const;
    // Base stat of the kind at this level, plus every potential and awakening entry of the kind.
    int getvaule(PROPERTY p) const;

    // One level for 20 gold, or with `all` as many as allowed. True when a level was bought.
    bool upgrage(bool all);
    // Rolls eight pending potentials: each level the slot's cap with `max`, else 1..cap.
    void xilian(bool max);
    // Accepts pending potential i; nothing without pending potentials or with an index outside.
    void tihuan(int i);
    // Accepts all pending potentials and empties the pending list.
    void tihuanall();

    // The treasure type 1..6; a definition with any other type counts as dark (6).
    int gettype() const;
    int getlvlimit() const;
    const std::vector<baowuqianneng>& getjuexing() const;
    std::string getname() const;
    std::string getIcon() const;
    int getQuality() const;
    vorlan::Color3B getnamecolor() const;
    std::string gettypename() const;

    int id = 0;
    // The definition, owned by the game data.
    Baowubase* base = nullptr;
    // The pending potentials of the last roll; never saved.
    std::vector<baowuqianneng> newprovec;
    // The current potentials.
    std::vector<baowuqianneng> provec;

  private:
    int lv = 0;
};
