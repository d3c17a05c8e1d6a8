#pragma once
#include <array>
#include <optional>

#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Battle/Buffs/BuffModifiers.h"

// The battle side of the heroes' talents: passives put on at set-up for the whole battle, with canshu
// holding the talent level. Their numbers come from tables for levels 7 to 10; below level 7 the
// table part stays at its start values while the rest acts at every level.

// The talent levels the tables cover.
inline constexpr int kFirstTableLevel = 7;
inline constexpr int kLastTableLevel = 10;
template <typename T>
using LevelTable = std::array<T, kLastTableLevel - kFirstTableLevel + 1>;

// The table entry of a talent level: none below level 7; a level above 10 reads level 10.
std::optional<int> levelEntry(float level);

// A passive that shares an amount with every fighter of its side at set-up and takes it back from
// every fighter still there when the holder dies.
class SideAuraBuff : public BuffBase {
  public:
    void doapendteam(const BattleSide& side) override { shareWith(side, 1); }
    void dodeadteam(const BattleSide& side) override { shareWith(side, -1); }

  protected:
    virtual void share(BattleObj& fighter, float sign) = 0;

  private:
    void shareWith(const BattleSide& side, float sign);
};

// duoxin: rage at the start of the battle and lasting damage reductions.
class Buffduoxinxl : public BuffBase {
  public:
    HpSp doapend() override;

    int dengji = 0;  // dengji: the talent level
};

// bainiao: a bonus per fallen ally, one revive to full hp, + 0.25 against targets below 75 % hp.
class Buffbainiaoxl : public BuffBase {
  public:
    HpSp doapend() override;
    void doduiyoudead(BattleObj* dead) override;
    bool canshengxiao(BattleObj* attacker, BattleObj* target) override;
    void dodead() override;

    bool kefuhuo = true;  // kefuhuo: the revive is still available
    float jiacheng = 0;   // the bonus per fallen ally
};

// A bonus on both damage bonuses for the holder's action in progress. It is taken back after the
// action, and also at the action's tick when the action ended before its after-attack hooks (no
// target), so that it never outlasts the action.
class ActionBonusBuff : public BuffBase {
  public:
    HpSp dobeforeatk() override;
    HpSp doafteratk(bool isbisha) override;
    HpSp doround() override;

    bool yingyong = false;  // the bonus is applied for the action in progress

  protected:
    virtual bool wanted() = 0;
    virtual float bonus() const = 0;
    void release();
};

// guanlie: a bonus for an action begun at high rage, and 15 rage after each own action.
class Buffguanliexl : public ActionBonusBuff {
  public:
    HpSp doapend() override;
    HpSp doafteratk(bool isbisha) override;

    int nuqixian = 999;
    float jiacheng = 0;

  protected:
    bool wanted() override { return holder->nuqi >= nuqixian; }
    float bonus() const override { return jiacheng; }
};

// hemitu: a chance of a damage bonus for each own action.
class Buffhemituxl : public ActionBonusBuff {
  public:
    HpSp doapend() override;

    int gailv = 0;  // gailv: chance in percent

  protected:
    bool wanted() override;
    float bonus() const override { return canshu; }
};

// tiyue: a bonus against targets with little rage; a hit on the holder from an action without the
// rage flag drains 10 of the attacker's rage.
class Bufftiyuexl : public BuffBase {
  public:
    HpSp doapend() override;
    bool canshengxiao(BattleObj* attacker, BattleObj* target) override;
    void dobeforehurt(bool isbisha) override;

    int nuqixian = -1;
};

// pengsa: a normal-attack bonus for the whole side and own reductions; its actions without the rage
// flag may stun (the action adds that).
class Buffpengsaxl : public SideAuraBuff {
  public:
    HpSp doapend() override;

    float jiacheng = 0;  // the side's normal-attack bonus

  protected:
    void share(BattleObj& fighter, float sign) override { fighter.putongshanghai += sign * jiacheng; }
};

// zhaoke: damage reductions while the holder's hp is low, less physical damage taken.
class Buffzhaokexl : public HitReductionBuff {
  public:
    HpSp doapend() override;

    float xuexian = 0;  // xuexian: the hp-share threshold

  protected:
    bool wanted(bool isbisha) override;
};

// menqiu: damage reductions for the whole side; heals 2 % of max hp after each damaging hit taken.
class Buffmenqiuxl : public SideAuraBuff {
  public:
    HpSp doapend() override;
    HpSp doafterbhurt(std::vector<buffsruct>& forattacker) override;

  protected:
    void share(BattleObj& fighter, float sign) override;
};

// dangsu: a rage-skill bonus for the whole side, own reductions, and a max hp that grows over the
// first five damaging hits taken.
class Buffdangsu : public SideAuraBuff {
  public:
    HpSp doapend() override;
    HpSp doafterbhurt(std::vector<buffsruct>& forattacker) override;

    int cishu = 5;  // damaging hits still to count

  protected:
    void share(BattleObj& fighter, float sign) override { fighter.nuqishanghai += sign * canshu; }
};

// xiemo: + 1 to the damage multiplier against targets with at most 100 rage.
class Buffxiemoxl : public BuffBase {
  public:
    bool canshengxiao(BattleObj* attacker, BattleObj* target) override;
};
