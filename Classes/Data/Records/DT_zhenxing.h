#pragma once
#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/Data/Items/Property.h"

class ActorObj;

// zhenxing: a formation. One of the player's battle arrangements: which hero stands on which
// cell of the 3 x 3 grid (cell = column x 3 + row, column 0 the front line), how many cells are
// open, its level and the one attribute bonus it grants every hero. The heroes belong to the
// game data; the formation only points to them.
class DT_zhenxing {
  public:
    // Cell numbers run 0..8.
    static constexpr int kCells = 9;
    // Bonus per formation level.
    static constexpr int kBonusPerLevel = 20;
    // Main-hero level needed per formation level.
    static constexpr int kMainLevelPerLevel = 5;
    // Yueli cost of a level-up: kYueliPerLevel x level + kYueliBase.
    static constexpr int kYueliPerLevel = 500;
    static constexpr int kYueliBase = 500;

    DT_zhenxing() = default;

    // id, name, description, bonus kind and opening order from a formation-table record.
    void init(const Json::Value& record);
    // Level and placed heroes from a save object; heroes are found by id in the hero roster.
    void setsave(const Json::Value& save);
    // Writes "lv" and, when heroes are placed, "pos" and "id" in ascending cell order.
    void tojson(Json::Value& save) const;

    // Places, replaces or removes a hero. cell -1 places it on the first free open cell.
    void append(ActorObj* hero, int cell);
    // Moves the hero of one cell to another, swapping with the hero standing there.
    void exchange(int from, int to);
    // Removes the first entry that holds this hero object.
    void removeactor(const ActorObj* hero);
    ActorObj* findactorbypos(int cell) const;
    bool includeactor(const ActorObj* hero) const;
    bool includeactorid(int id) const;
    int getsize() const { return static_cast<int>(placed_.size()); }
    // The placed heroes by cell, ascending.
    const std::map<int, ActorObj*>& getactors() const { return placed_; }

    // The open cells: the first 2, 3, 4 or 5 entries of the opening order by level.
    std::vector<int> getopen() const;
    bool isopen(int cell) const;
    // The bonus value, level x 20.
    int getvaule() const;
    // getvaule() for the bonus kind, else 0.
    int getvale(PROPERTY kind) const;
    // xuqiulv: the main-hero level the next level-up needs.
    int getxuqiulv() const;
    // The yueli cost of the next level-up.
    int getyueli() const;
    bool canshengjilv() const;
    // Strictly more yueli than the cost is needed.
    bool canshengjiyueli() const;
    // shengji: level up. Pays and raises the level when both conditions hold.
    void shengji();

    int getId() const { return id_; }
    void setId(int v) { id_ = v; }
    int getLv() const { return lv_; }
    // Stores at most 2,000,000,000.
    void setLv(int v);
    PROPERTY getProid() const { return proid_; }
    void setProid(PROPERTY v) { proid_ = v; }
    std::string getName() const { return name_; }
    void setName(const std::string& v) { name_ = v; }
    std::string getDes() const { return des_; }
    void setDes(const std::string& v) { des_ = v; }

  private:
    bool isMainHero(const ActorObj* hero) const;

    int id_ = 0;
    int lv_ = 1;
    PROPERTY proid_ = PRO_NONE;
    std::string name_;
    std::string des_;
    std::map<int, ActorObj*> placed_;
    std::vector<int> opensort_;
};
