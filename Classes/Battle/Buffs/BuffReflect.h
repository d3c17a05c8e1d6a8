#pragma once
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"

// Buffs that hit the attacker back with a share of every hit the holder takes. The damage turned back
// goes straight to the attacker's hp: it is no hit and is not turned back again.

// Turns back canshu2 / Divisor of each hit taken.
template <int Divisor>
class ReflectBuff : public BuffBase {
  public:
    using BuffBase::BuffBase;

    void setcanshu2(int damage) override { canshu2 = damage; }
    HpSp doafterbhurt(std::vector<buffsruct>& /*forattacker*/) override {
        if (caster == nullptr) {
            return {};
        }
        int back = canshu2 / Divisor;
        caster->hurthp(back);
        return {back, 0};
    }

    int canshu2 = 0;  // the damage of the last hit taken
};

// dili: turns back a quarter of each hit, and keeps its holder alive at 1 hp while held.
class Buffdili : public ReflectBuff<4> {
  public:
    Buffdili() : ReflectBuff({.icon = "beffect_31", .addeff = "beffect_7"}) {}
    void dodead() override { holder->hp = 1; }
};

// paichi: turns back half of each hit.
class Buffpaichi : public ReflectBuff<2> {
  public:
    Buffpaichi() : ReflectBuff({.icon = "beffect_39"}) {}
};
