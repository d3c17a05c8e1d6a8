#pragma once
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"

// Damage bonuses and reductions that last for a number of hits or actions rather than rounds, or that
// follow the state of the fighters: each applies its amount for the hit or the action it is meant
// for and takes it back by its own rule.

// A change that covers exactly one hit on the holder: wanted() decides it before the hit, apply()
// makes or takes back the change. It is taken back after the hit (doafterbhurt), before the next hit
// when no after-hurt followed (a dodged hit, or a hit outside a main action), and when the buff is
// removed while still applied.
class HitScopedBuff : public BuffBase {
  public:
    using BuffBase::BuffBase;

    void dobeforehurt(bool isbisha) override;
    HpSp doafterbhurt(std::vector<buffsruct>& forattacker) override;
    void doremove() override { release(); }

    bool yingyong = false;  // yingyong: the change is applied for the hit in progress

  protected:
    virtual bool wanted(bool isbisha) = 0;
    virtual void apply(float sign) = 0;
    // Takes the change back when it is applied; true when it was.
    bool release();
};

// Both damage reductions + canshu for one hit, when the test of the kind holds.
class HitReductionBuff : public HitScopedBuff {
  public:
    HpSp doapend() override;

  protected:
    void apply(float sign) override;
};

// cuizhen: the reduction against an attacker with more hp than the holder.
class Buffcuizhen : public HitReductionBuff {
  protected:
    bool wanted(bool isbisha) override;
};

// yangyang: the reduction against an attacker with more rage than the holder.
class Buffyangyang : public HitReductionBuff {
  protected:
    bool wanted(bool isbisha) override;
};

// zuanshi guoshi: both reductions + 0.8 for the first canshu + 1 damaging hits taken.
class BUffzuanshiguoshi : public BuffBase {
  public:
    HpSp doapend() override;
    HpSp doafterbhurt(std::vector<buffsruct>& forattacker) override;

    bool youxiao = true;  // youxiao: the reduction is still applied
};

// shiting guoshi: both reductions + canshu per mille, each ending at the second hit of its kind
// (dodged hits count).
class BUffshitingguoshi : public BuffBase {
  public:
    HpSp doapend() override;
    void dobeforehurt(bool isbisha) override;

    int putongcishu = 2;  // normal hits still to count
    int nuqicishu = 2;    // rage-skill hits still to count
};

// diyici shanghai: both damage bonuses + canshu % until the end of the holder's first main action.
class BUffdiyicishanghai : public BuffBase {
  public:
    HpSp doapend() override;
    HpSp doafteratk(bool isbisha) override;

    bool youxiao = true;
};

// duoxing: rage-skill bonus + canshu % after each of the holder's first five main actions.
class Buffduoxings : public BuffBase {
  public:
    HpSp doapend() override;
    HpSp doafteratk(bool isbisha) override;

    int cishu = 5;  // cishu: actions still to count
};

// mubai gongji: rage-skill bonus + canshu % until the holder's next rage skill, which ends the buff.
class Buffmubaigongji : public BuffBase {
  public:
    Buffmubaigongji() : BuffBase({.icon = "beffect_14", .addeff = "beffect_13"}, {.merge = true}) {}
    HpSp doapend() override;
    HpSp doafteratk(bool isbisha) override;

    bool youxiao = true;
};

// An amount that follows the holder's missing hp share, worked out anew before each of its main
// actions: the previous amount is taken back and the new one added.
class MissingHpBuff : public BuffBase {
  public:
    HpSp dobeforeatk() override;

    float jiacheng = 0;  // jiacheng: the amount now added

  protected:
    virtual float amountFor(float missing) const = 0;
    virtual void apply(float amount) = 0;
};

// fantan: outgoing damage factor + missing share x canshu %.
class BuffFANTAN : public MissingHpBuff {
  protected:
    float amountFor(float missing) const override { return missing * canshu / 100; }
    void apply(float amount) override;
};

// sanye: both damage reductions + missing share x canshu %.
class BuffSANYE : public MissingHpBuff {
  protected:
    float amountFor(float missing) const override { return missing * canshu / 100; }
    void apply(float amount) override;
};

// tanmuzhe: both damage bonuses + the missing share.
class Bufftanmuzhe : public MissingHpBuff {
  protected:
    float amountFor(float missing) const override { return missing; }
    void apply(float amount) override;
};

// xiongying: + canshu % damage against targets whose rage is at most nuqixian (the descriptor's
// canshu3).
class Buffxiongying : public BuffBase {
  public:
    void setcanshu3(int value) override { nuqixian = value; }
    HpSp doapend() override;
    bool canshengxiao(BattleObj* attacker, BattleObj* target) override;

    int nuqixian = 75;  // nuqixian: the rage threshold
};
