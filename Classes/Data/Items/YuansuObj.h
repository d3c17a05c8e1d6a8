#pragma once

#include <json/json.h>

#include <string>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/Property.h"
#include "engine/base/Color.h"

// YuansuObj: an element (yuansu) the player owns, worn in the hero's element slot of its type. It
// gives (level + 1) times each attribute amount of its definition; levels 0 to 30 are bought with
// gold.
class YuansuObj {
  public:
    static constexpr int kMaxLevel = 30;
    // Gold for one level.
    static constexpr int kLevelPrice = 500;

    YuansuObj() = default;
    YuansuObj(const YuansuObj&) = delete;
    YuansuObj& operator=(const YuansuObj&) = delete;
    virtual ~YuansuObj() = default;

    virtual int getLv() const { return lv; }
    // Stores the level, capped at 2,000,000,000.
    virtual void setLv(int v);

    // A new element of the id at level 0.
    void init(int id);
    // An element from its save object; damaged input never throws.
    void init(const Json::Value& save);
    // Writes "id" and "lv".
    void tojson(Json::Value& out) const;

    int getvaule(PROPERTY p) const;
    // One level for 500 gold, or with `all` as many as the gold pays, up to 30. True when a level
    // was bought.
    bool upgrage(bool all);

    int gettype() const;
    // "攻击型" (attack), "防御型" (defence), "生命型" (life) or "技能型" (skill).
    std::string gettypename() const;
    std::string getname() const;
    std::string geticon() const;
    int getQuality() const;
    vorlan::Color3B getnamecolor() const;

    int id = 0;
    // The definition, owned by the game data.
    YuansuBase* base = nullptr;

  private:
    int lv = 0;
};
