#pragma once

#include <json/json.h>

#include <string>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/Property.h"

// ShizhuangObj: a costume (shizhuang) the player owns. Only the main character it
// names can wear it; it changes the figure's look and adds fixed bonuses that grow
// with its strengthening level, the same for every costume.
class ShizhuangObj {
  public:
    ShizhuangObj() = default;
    ShizhuangObj(const ShizhuangObj&) = delete;
    ShizhuangObj& operator=(const ShizhuangObj&) = delete;

    int getLv() const { return lv_; }
    void setLv(int v) { lv_ = capItemInt(v); }

    // A new costume of the id at level 0.
    void init(int id);
    // A costume from its save object {"id", "lv"}; damaged input never throws.
    void init(const Json::Value& save);
    void tojson(Json::Value& out) const;

    int getId() const { return id_; }
    Shizhuang* getbase() const { return base_; }
    const std::string& getname() const;
    const std::string& getIcon() const;
    int getQuality() const;
    // The id of the main character who can wear it.
    int getdresshere() const;
    // The animation the costumed figure shows.
    const std::string& getActionId() const;

    // Bonus of a kind at the current level and at the next one.
    int getvaule(PROPERTY k) const { return valueAt(k, lv_); }
    int getnextvaule(PROPERTY k) const { return valueAt(k, static_cast<long long>(lv_) + 1); }
    // qianghua: strengthening. Raises the level by one; the screen gates and pays.
    void qianghua() { setLv(lv_ < kItemIntCap ? lv_ + 1 : lv_); }

    // The bonus of a kind at a level.
    static int valueAt(PROPERTY k, long long lv);

  private:
    int id_ = 0;
    int lv_ = 0;
    Shizhuang* base_ = nullptr;
};
