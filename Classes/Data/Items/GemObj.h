#pragma once

#include <json/json.h>

#include <string>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/Property.h"

// GemObj: a gem (baoshi) the player owns. It lies in the gem bag or is inlaid in one
// piece of equipment of its slot kind, and adds its definition's attributes, growing
// with its level. Levels are bought with gem experience.
class GemObj {
  public:
    // From this level on every level costs kHighLevelCost gem experience.
    static constexpr int kHighLevel = 50;
    static constexpr int kHighLevelCost = 999'999;

    GemObj() = default;
    GemObj(const GemObj&) = delete;
    GemObj& operator=(const GemObj&) = delete;

    int getLv() const { return lv_; }
    void setLv(int v) { lv_ = capItemInt(v); }
    // The gem-experience value of the gem: its sell price plus every level paid.
    int getAllmoney() const { return allmoney_; }
    void setAllmoney(int v) { allmoney_ = capItemInt(v); }

    // A new gem of the id at level 1.
    void init(int id);
    // A gem from its save object {"id", "allmoney", "lv"}; damaged input never throws.
    void init(const Json::Value& save);
    void tojson(Json::Value& out) const;

    int getId() const { return id_; }
    Gem* getbase() const { return base_; }
    const std::string& getname() const;
    const std::string& getIcon() const;
    int getQuality() const;
    // The slot whose equipment can hold the gem.
    Eqtype gettype() const;
    std::string geteqtypename() const;

    // Over the definition's pairs of this kind: value × level + base value.
    int getvaule(PROPERTY k) const;
    // The gem's row of the upgrade table (null when missing).
    Json::Value getupgragedata() const;
    // Gem experience for the next level.
    int getnext() const;
    // Buys one level, or with `all` as many as the gem experience pays. True when a level was bought.
    bool upgrage(bool all);

  private:
    bool canUpgrade(int cost) const;
    void buyLevel(int cost);

    int id_ = 0;
    int lv_ = 0;
    int allmoney_ = 0;
    Gem* base_ = nullptr;
};
