#pragma once
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Battle/Buffs/BuffModifiers.h"

// The xiuluo talent passives and the revive one of them hands out. Like the other talent passives
// they are put on at set-up for the whole battle with canshu holding the talent level.

// kesu xiuluo: gives the ally with the lowest max hp a one-time revive; its main actions without the
// rage flag may paralyse (the action adds that).
class Buffkesuxiuxuo : public BuffBase {
  public:
    HpSp doapend() override;
    void doapendteam(const BattleSide& side) override;
};

// sheyun xiuluo: at low hp a hit from an action without the rage flag may deal only 1; any damaging
// hit may petrify the attacker.
class Buffsheyunxiuluo : public HitScopedBuff {
  public:
    HpSp doapend() override;
    HpSp doafterbhurt(std::vector<buffsruct>& forattacker) override;

    int gailv = 0;  // chance in percent

  protected:
    bool wanted(bool isbisha) override;
    void apply(float sign) override;
};

// yaotan xiuluo: at low hp a hit from an action without the rage flag may charm its attacker; + 1 to
// the damage multiplier against charmed targets.
class Buffyaotanxiuluo : public HitScopedBuff {
  public:
    HpSp doapend() override;
    HpSp doafterbhurt(std::vector<buffsruct>& forattacker) override;
    bool canshengxiao(BattleObj* attacker, BattleObj* target) override;

    int gailv = 0;
    // daimeihuo: a charm is due on the attacker of the hit in progress (the hit-scoped flag).
    bool& daimeihuo = yingyong;

  protected:
    bool wanted(bool isbisha) override;
    void apply(float /*sign*/) override {}
};

// mubai xiuluo: immunity to all nine control kinds for the first 3 rounds.
class Buffmubaixiuluo : public BuffBase {
  public:
    HpSp doapend() override;
};

// fuhuo: revive once at canshu % of max hp.
class BuffFuhuo : public BuffBase {
  public:
    void dodead() override;

    bool kefuhuo = true;
};
