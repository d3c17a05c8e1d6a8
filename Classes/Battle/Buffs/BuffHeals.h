#pragma once
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"

// Buffs that restore hp or rage: heals worked out from the caster's values when they take hold, a
// heal after each own action, shields that take a flat amount off every hit, and rewards for kills.
// A take-hold hook reads the caster; a buff nobody cast reads its holder instead.

// zhiliao: a heal from the caster's magic attack and intelligence, scaled by canshu.
class BuffZhiliao : public BuffBase {
  public:
    BuffZhiliao() : BuffBase({.addeff = "meffect_12"}) {}
    HpSp doapend() override;
};

// mubai zhiliao: the magic heal with its factor, 10 % more for a poisoned or badly hurt holder, plus
// 25 rage.
class MagicHealBuff : public BuffBase {
  public:
    explicit MagicHealBuff(float factor)
        : BuffBase({.addeff = "meffect_13", .pluseff = "meffect_37"}), factor_(factor) {}
    HpSp doapend() override;

  private:
    float factor_;
};

class BuffMubaizhiliao1 : public MagicHealBuff {
  public:
    BuffMubaizhiliao1() : MagicHealBuff(2.0f) {}
};

class BuffMubaizhiliao2 : public MagicHealBuff {
  public:
    BuffMubaizhiliao2() : MagicHealBuff(2.6f) {}
};

// A heal equal to one attack value of the caster (int BattleObj::* Attack), scaled by the heal rates.
template <auto Attack>
class FlatHealBuff : public BuffBase {
  public:
    FlatHealBuff() : BuffBase({.addeff = "meffect_12"}) {}
    HpSp doapend() override;
};

// zhiliao BG / MG: heals the caster's bisha / magic attack.
class BuffZhiliaoBG : public FlatHealBuff<&BattleObj::batk> {};
class BuffZhiliaoMG : public FlatHealBuff<&BattleObj::matk> {};

// huangquan: heals canshu % of max hp after each own action, heal block or not. Merges.
class BuffHuangquan : public BuffBase {
  public:
    BuffHuangquan() : BuffBase({.roundeff = "meffect_12"}, {.merge = true}) {}
    HpSp doafteratk(bool isbisha) override;
};

// A shield: 15 % of the caster's three defences taken off every hit the holder takes, while held. A
// second shield of the same kind merges and only lengthens the first.
class ShieldBuff : public BuffBase {
  public:
    explicit ShieldBuff(const char* icon) : BuffBase({.icon = icon}, {.merge = true}) {}
    HpSp doapend() override;
    void doremove() override;

    int dunzhi = 0;  // dunzhi: the shield's amount, the reduction this buff added
};

// rongye: the shield.
class Buffrongye : public ShieldBuff {
  public:
    Buffrongye() : ShieldBuff("beffect_46") {}
};

// mubai dun: the same shield, a kind of its own.
class Buffmubaidun : public ShieldBuff {
  public:
    Buffmubaidun() : ShieldBuff("beffect_12") {}
};

// kill huixue: heals canshu % of max hp per fighter the holder's action killed.
class Buffkillhuixue : public BuffBase {
  public:
    HpSp dokill(int kills) override;
};

// yaotan nu: canshu rage per fighter the holder's action killed.
class BuffYaotannu : public BuffBase {
  public:
    HpSp dokill(int kills) override;
};
