#pragma once
#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "Classes/Data/Items/Property.h"
#include "Classes/Data/Records/BuffStruct.h"

// tianfu: a hero's talent. Levelled 0..10 by the hero screen; at every level it adds attribute
// bonuses, its two secrets (aomi) add 100 per level to one kind each from levels 3 and 5, and from
// level 7 it gives the hero an extra normal and bisha skill, a life steal and on-attack buffs.
class Tianfu {
  public:
    static constexpr int kMaxLevel = 10;
    // The battle values start at this level; lists hold one entry per level 7..10.
    static constexpr int kBattleLevel = 7;
    // The secrets open above these levels and add kSecretPerLevel x level.
    static constexpr int kFirstSecretAbove = 2;
    static constexpr int kSecondSecretAbove = 4;
    static constexpr int kSecretPerLevel = 100;

    // Sets the id and reads the talent table's record of it; the level is not touched.
    void init(int id);
    // Reads one talent record. Lists are appended to, so call it once per object.
    void init(const Json::Value& record);

    // The "pro" bonuses of one kind at the current level.
    int getvaule(PROPERTY kind) const;
    // getvaule plus the open secrets: the talent's share in the hero's attributes.
    int getallvaule(PROPERTY kind) const;
    // The battle values of the current level (0 / empty below level 7 or without an entry).
    int getnormalskill() const;
    int getbishaskill() const;
    int getxixue() const;
    std::vector<buffsruct> getplbfuffs() const;
    // One level more, up to 10; free (the hero screen charges for it).
    void lvup();

    int getId() const { return id; }
    void setId(int v) { id = v; }
    std::string getName() const { return name; }
    void setName(const std::string& v) { name = v; }
    std::string getIcon() const { return icon; }
    void setIcon(const std::string& v) { icon = v; }
    int getLv() const { return lv; }
    // Keeps the level within 0..10.
    void setLv(int v);

    // Line counts of the level texts and of desplus, for the detail pop-up's layout.
    int len = 1;
    int len2 = 1;
    int lv = 0;
    int id = 0;
    std::string name;
    std::string icon;
    // The base bonuses (kind, value at level 0) and the growth per level of each.
    ProList pro;
    std::vector<int> proup;
    // Battle values for levels 7, 8, 9, 10.
    std::vector<int> skillnr;
    std::vector<int> skillbs;
    std::vector<int> xixue;
    // plbuff: on-attack buff descriptors.
    std::vector<buffsruct> plbuff;
    // aomi: the two secret kinds, opening at levels 3 and 5.
    std::array<PROPERTY, 2> aomi{PRO_NONE, PRO_NONE};
    std::string desplus;
    std::string des7;
    std::string des8;
    std::string des9;
    std::string des10;
    // apend: the type id of the talent's passive buff in battle; 0 = none.
    int apend = 0;

  private:
    // Entry lv - 7 of a level list, 0 below level 7 or past the list.
    int atBattleLevel(const std::vector<int>& list) const;
};
