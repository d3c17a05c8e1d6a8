#pragma once
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"

// Buffs that change hp or rage: damage at each of the holder's ticks (poison, burn, bleed), and
// instant losses and gains of rage or hp when they take hold. The instant kinds then stay held
// without further effect until their rounds run out.

// Takes a twentieth of the holder's current hp, at most 20,000, at each of its ticks, the last
// included.
class TickDamageBuff : public BuffBase {
  public:
    using BuffBase::BuffBase;
    HpSp doround() override;
};

// du: poison.
class BuffDu : public TickDamageBuff {
  public:
    BuffDu() : TickDamageBuff({.icon = "beffect_3", .addeff = "beffect_2"}, {.bad = true, .addpos = 1}) {}
};

// shao: burn; refused by the burn immunity.
class BuffShao : public TickDamageBuff {
  public:
    BuffShao() : TickDamageBuff({.icon = "beffect_23"}, {.bad = true}) {}
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// liuxue: bleed.
class BuffLiuxue : public TickDamageBuff {
  public:
    BuffLiuxue() : TickDamageBuff({}, {.bad = true}) {}
};

// jiannu: the holder loses canshu rage (not below 0); the pair reports the full loss.
class Buffjiannu : public BuffBase {
  public:
    Buffjiannu() : BuffBase({.addeff = "beffect_21", .pluseff = "meffect_38"}) {}
    HpSp doapend() override;
};

// jianu: the holder gains canshu rage (nothing while exhausted); the pair reports the gain.
class Buffjianu : public BuffBase {
  public:
    Buffjianu() : BuffBase({.addeff = "meffect_13", .pluseff = "meffect_37"}) {}
    HpSp doapend() override;
};

// jiannu zok: the rage loss, admitted only on a burning target.
class Buffjiannuzok : public Buffjiannu {
  public:
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// jianu xmy: the rage gain, admitted only below 55 rage.
class Buffjianuxmy : public Buffjianu {
  public:
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// tuomo: a burning target loses 25 rage.
class Bufftuomo : public BuffBase {
  public:
    Bufftuomo() : BuffBase({.addeff = "beffect_21", .pluseff = "meffect_38"}) {}
    bool canapend(BattleObj* target, BattleObj* attacker) override;
    HpSp doapend() override;
};

// blood: the holder loses a tenth of its current hp.
class BuffBlood : public BuffBase {
  public:
    BuffBlood() : BuffBase({.addeff = "beffect_5"}) {}
    HpSp doapend() override;
};

// heping: the holder loses a tenth of its hp when its rage is at most 75.
class BuffHeping : public BuffBase {
  public:
    HpSp doapend() override;
};

// zk: execution. Admitted on a target whose hp share is below canshu per mille; it loses all its hp
// (a revive can still save it).
class BuffZK : public BuffBase {
  public:
    BuffZK() : BuffBase({.addeff = "meffect_46"}) {}
    bool canapend(BattleObj* target, BattleObj* attacker) override;
    HpSp doapend() override;
};
