#pragma once
#include <cstddef>
#include <type_traits>

#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"

// Buffs that raise counters of their holder while held: the control debuffs, the immunities, the
// protections read by the damage rule, and paralysis. The battle's rules read the counters; a counter
// matters while it is above 0, so several buffs of one kind hold it together.

// No immunity refuses the kind.
inline constexpr std::nullptr_t kNoGuard = nullptr;

// Raises each of Counters by 1 when it takes hold and lowers them again when removed. Guard is the
// immunity counter of the target that refuses the kind while it is at least 1.
template <auto Guard, auto... Counters>
class CounterBuff : public BuffBase {
  public:
    using BuffBase::BuffBase;

    bool canapend(BattleObj* target, BattleObj* /*attacker*/) override {
        if constexpr (std::is_same_v<decltype(Guard), std::nullptr_t>) {
            return true;
        } else {
            return target->*Guard < 1;
        }
    }
    HpSp doapend() override {
        ((holder->*Counters += 1), ...);
        return {};
    }
    void doremove() override { ((holder->*Counters -= 1), ...); }
};

// tuoli: exhaustion, no rage gain.
class BuffTuoli : public CounterBuff<&BattleObj::mianyituoli, &BattleObj::tuoli> {
  public:
    BuffTuoli() : CounterBuff({.icon = "beffect_22"}, {.bad = true}) {}
};

// xuanyun: stun, the holder skips its actions.
class BuffXuanyun : public CounterBuff<&BattleObj::mianyixuanyun, &BattleObj::xuanyun> {
  public:
    BuffXuanyun() : CounterBuff({.icon = "beffect_4"}, {.bad = true}) {}
};

// hunluan: confusion, the holder hits at random with its basic attack.
class BuffHunluan : public CounterBuff<&BattleObj::mianyihunluan, &BattleObj::hunluan> {
  public:
    BuffHunluan() : CounterBuff({.icon = "beffect_16", .addeff = "beffect_15"}, {.bad = true}) {}
};

// meihuo: charm, the holder hits its own side.
class BUffMeihuo : public CounterBuff<&BattleObj::mianyimeihuo, &BattleObj::meihuo> {
  public:
    BUffMeihuo() : CounterBuff({.icon = "beffect_20", .addeff = "beffect_19"}, {.bad = true}) {}
};

// chenmo: silence, no rage skill.
class BUFFChenmo : public CounterBuff<&BattleObj::mianyichengmo, &BattleObj::chenmo> {
  public:
    BUFFChenmo() : CounterBuff({.icon = "beffect_29"}, {.bad = true}) {}
};

// fushi: corrosion, the holder's attack value counts 0.
class BuffFushi : public CounterBuff<kNoGuard, &BattleObj::fushi> {
  public:
    BuffFushi() : CounterBuff({.icon = "beffect_27", .addeff = "beffect_26"}, {.bad = true, .addpos = 1}) {}
};

// zhiliao fengying: heal block.
class Buffzhiliaofengying : public CounterBuff<kNoGuard, &BattleObj::zhiliaofengying> {
  public:
    Buffzhiliaofengying() : CounterBuff({.icon = "beffect_41"}, {.bad = true}) {}
};

// bingdong: freeze, stunned and no rage gain.
class BuffBIngdong : public CounterBuff<&BattleObj::mianyibingdong, &BattleObj::xuanyun, &BattleObj::tuoli> {
  public:
    BuffBIngdong() : CounterBuff({.icon = "beffect_43"}, {.bad = true}) {}
};

// mabi: paralysis, the holder does not act. No immunity refuses it; it lands against a weak magic
// defence, or else by a 30 % chance.
class BUFFmabi : public CounterBuff<kNoGuard, &BattleObj::mabi> {
  public:
    BUFFmabi() : CounterBuff({.icon = "beffect_35", .addeff = "beffect_34"}, {.bad = true, .addpos = 1}) {}
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// The protection counters the damage rule reads: wumian (physical immunity) and momian (magic
// immunity) are held but read by no rule; bimian makes rage-skill hits deal 1; wudi (invincible)
// makes every hit deal 1.
inline constexpr BuffLook kImmuneLook{.icon = "beffect_10", .addeff = "beffect_9"};

class BuffWumian : public CounterBuff<kNoGuard, &BattleObj::wumian> {
  public:
    BuffWumian() : CounterBuff(kImmuneLook) {}
};

class BuffBimian : public CounterBuff<kNoGuard, &BattleObj::bimian> {
  public:
    BuffBimian() : CounterBuff(kImmuneLook) {}
};

class BuffMomian : public CounterBuff<kNoGuard, &BattleObj::momian> {
  public:
    BuffMomian() : CounterBuff(kImmuneLook) {}
};

class BuffWUdi : public CounterBuff<kNoGuard, &BattleObj::wudi> {
  public:
    BuffWUdi() : CounterBuff(kImmuneLook) {}
};

// wushi fangyu: the holder's hits ignore the target's defence.
class Buffwushifangyu : public CounterBuff<kNoGuard, &BattleObj::wushifangyu> {
  public:
    Buffwushifangyu() = default;
};

// mianyi...: the immunities. Each raises one immunity counter that the control kinds test when they
// are about to take hold; none removes a control effect already held.
class Buffmianyihunluan : public CounterBuff<kNoGuard, &BattleObj::mianyihunluan> {};
class Buffmianyishihua : public CounterBuff<kNoGuard, &BattleObj::mianyishihua> {};
class Buffmianyijusang : public CounterBuff<kNoGuard, &BattleObj::mianyijusang> {};
class Buffmianyishao : public CounterBuff<kNoGuard, &BattleObj::mianyishao> {};
class Buffmianyituoli : public CounterBuff<kNoGuard, &BattleObj::mianyituoli> {};
class Buffmianyimeihuo : public CounterBuff<kNoGuard, &BattleObj::mianyimeihuo> {};
class Buffmianyibingdong : public CounterBuff<kNoGuard, &BattleObj::mianyibingdong> {};
class Buffmianyixuanyun : public CounterBuff<kNoGuard, &BattleObj::mianyixuanyun> {};
class Buffmianyichengmo : public CounterBuff<kNoGuard, &BattleObj::mianyichengmo> {};

// Immunity against all nine control kinds.
class Buffmianyiall
    : public CounterBuff<kNoGuard, &BattleObj::mianyihunluan, &BattleObj::mianyishihua,
                         &BattleObj::mianyijusang, &BattleObj::mianyishao, &BattleObj::mianyituoli,
                         &BattleObj::mianyimeihuo, &BattleObj::mianyibingdong, &BattleObj::mianyixuanyun,
                         &BattleObj::mianyichengmo> {};

// Petrify: stunned, heal-blocked, 0.1 less damage factor from rage skills and 0.1 more from normal
// attacks. The two kinds differ only in their admission test.
class PetrifyBuff : public BuffBase {
  public:
    PetrifyBuff() : BuffBase({.icon = "beffect_30"}, {.bad = true}) {}
    HpSp doapend() override;
    void doremove() override;

  private:
    void shift(int sign);
};

// shihua: petrify, only on a target whose rage is at most canshu.
class BuffShihua : public PetrifyBuff {
  public:
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// sheyun: petrify, only below 76 rage.
class BuffSheyun : public PetrifyBuff {
  public:
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// pengsayun: a stun admitted only against a magic defence below 0.75 of the attacker's magic attack.
class BUffpengsayun : public BuffXuanyun {
  public:
    bool canapend(BattleObj* target, BattleObj* attacker) override;
};

// jusang: dejection, 35 rage lost before each own action. Merges: a fighter holds at most one.
class BuffJUsang : public BuffBase {
  public:
    BuffJUsang()
        : BuffBase({.icon = "beffect_28", .addeff = "beffect_21", .roundeff = "meffect_38"},
                   {.bad = true, .merge = true}) {}
    bool canapend(BattleObj* target, BattleObj* attacker) override;
    HpSp dobeforeatk() override;
};
