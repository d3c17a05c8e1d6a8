#pragma once

#include <vector>

// Attribute kinds. Every bonus source and every stat query names the attribute it
// speaks of by one of these numbers; tables and saves store the bare number, so
// the enum is unscoped over int and converts both ways. Percent kinds and
// conversion ratios are integers in units of 1/10000. Numbers 31-34 and 46-52 are
// not used by any attribute and count nothing.
enum PROPERTY : int {
    PRO_NONE = 0,
    PRO_LIFE = 1,          // hp
    PRO_LIFE_PERCENT = 2,  // hp percent
    PRO_STRENGTH = 3,      // liliang: strength
    PRO_AGILITY = 4,       // minjie: agility
    PRO_INTELLIGENCE = 5,  // zhili: intelligence
    PRO_PHYATT = 6,        // physical attack
    PRO_KILATT = 7,        // bisha (critical-skill) attack
    PRO_MAGATT = 8,        // magic attack
    PRO_PHYDEF = 9,        // physical defence
    PRO_KILDEF = 10,       // bisha defence
    PRO_MAGDEF = 11,       // magic defence
    PRO_RAGE = 12,         // nuqi: rage
    PRO_HIT = 13,          // mingzhong: hit
    PRO_CRIT = 14,         // baoji: critical hit
    PRO_BLOCK = 15,        // gedang: block
    PRO_DODGE = 16,        // shanbi: dodge
    PRO_WIND_ATT = 17,     // feng: wind attack
    PRO_THUNDER_ATT = 18,  // lei: thunder attack
    PRO_WATER_ATT = 19,    // shui: water attack
    PRO_FIRE_ATT = 20,     // huo: fire attack
    PRO_WIND_DEF = 21,     // wind defence
    PRO_THUNDER_DEF = 22,  // thunder defence
    PRO_WATER_DEF = 23,    // water defence
    PRO_FIRE_DEF = 24,     // fire defence
    PRO_PHYATT_PERCENT = 25,
    PRO_PHYDEF_PERCENT = 26,
    PRO_KILATT_PERCENT = 27,
    PRO_KILDEF_PERCENT = 28,
    PRO_MAGATT_PERCENT = 29,
    PRO_MAGDEF_PERCENT = 30,
    PRO_PHYATT_RATIO = 35,  // tianfu: conversion ratio of physical attack
    PRO_PHYDEF_RATIO = 36,
    PRO_KILATT_RATIO = 37,
    PRO_KILDEF_RATIO = 38,
    PRO_MAGATT_RATIO = 39,
    PRO_MAGDEF_RATIO = 40,
    PRO_FINAL_DAMAGE = 41,     // zuizhong shanghai: final damage
    PRO_FINAL_REDUCTION = 42,  // zuizhong mianshang: final damage reduction
    PRO_STRENGTH_PERCENT = 43,
    PRO_AGILITY_PERCENT = 44,
    PRO_INTELLIGENCE_PERCENT = 45,
    PRO_NORMAL_DAMAGE = 53,     // damage of normal attacks
    PRO_NORMAL_REDUCTION = 54,  // reduction of normal-attack damage
    PRO_RAGE_DAMAGE = 55,       // damage of rage (bisha) attacks
    PRO_RAGE_REDUCTION = 56,    // reduction of rage-attack damage
    PRO_HEAL_RATE = 57,         // zhiliao: healing given
    PRO_HEALED_RATE = 58,       // bei zhiliao: healing received
    PRO_INITIAL_RAGE = 59,      // chushi nuqi: rage at battle start
};

// The highest attribute number in use.
inline constexpr int kPropertyMax = 59;

// Equipment slot kinds (Eqtype). 1 to 7 are the hero's equipment slots; the main
// character's costume slot is 8.
enum Eqtype : int {
    EQ_NONE = 0,
    EQ_WEAPON = 1,     // wuqi: weapon
    EQ_RING = 2,       // jiezhi: ring
    EQ_BOOK = 3,       // moqi: magic tool
    EQ_CLOTH = 4,      // yifu: clothes
    EQ_HAT = 5,        // maozi: hat
    EQ_DOUPENG = 6,    // doupeng: cloak
    EQ_XIANGLIAN = 7,  // xianglian: necklace
    EQ_SHIZHUANG = 8,  // shizhuang: costume (main character only)
};

inline constexpr int kEquipSlotCount = 7;

// True for the seven equipment slot kinds.
constexpr bool isEquipSlot(int t) {
    return t >= EQ_WEAPON && t <= EQ_XIANGLIAN;
}

// prokeyvaule: one attribute pair, a kind and its value.
struct prokeyvaule {
    PROPERTY key = PRO_NONE;
    int vaule = 0;

    prokeyvaule() = default;
    prokeyvaule(PROPERTY k, int v) : key(k), vaule(v) {}
    prokeyvaule(int k, int v) : key(static_cast<PROPERTY>(k)), vaule(v) {}

    PROPERTY getKey() const { return key; }
    void setKey(PROPERTY k) { key = k; }
    int getVaule() const { return vaule; }
    void setVaule(int v) { vaule = v; }

    friend bool operator==(const prokeyvaule&, const prokeyvaule&) = default;
};

using ProList = std::vector<prokeyvaule>;
