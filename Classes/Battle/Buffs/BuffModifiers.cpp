/*
 * Moves the damage bonuses, reductions and factors of the holder, and several kinds take the
 * change back after a count of hits or actions. Many turn canshu from a percentage or per mille
 * into a fraction in doapend, and later hooks add or subtract that stored value, so doapend must
 * run once and before them. Flags and counters keep a change from being taken back twice.
 */
#include "Classes/Battle/Buffs/BuffModifiers.h"

#include <cstdint>

#include "Classes/Battle/Buffs/BuffMath.h"

namespace {

// The reduction of a zuanshi guoshi buff, stepped in double precision.
constexpr double kZuanshiReduction = 0.8;

// The holder's missing hp share: the difference in integers, the division in single precision.
float missingShare(const BattleObj& fighter) {
    int maxhp = fighter.getmaxhp();
    std::int64_t missing = static_cast<std::int64_t>(maxhp) - fighter.hp;
    return static_cast<float>(missing) / static_cast<float>(maxhp < 1 ? 1 : maxhp);
}

void stepReductions(BattleObj& fighter, double step) {
    buffmath::stepDouble(fighter.nuqijianshang, step);
    buffmath::stepDouble(fighter.putongjianshang, step);
}

}  // namespace

void HitScopedBuff::dobeforehurt(bool isbisha) {
    // Without this, a change left over from a dodged hit would be added a second time and only one
    // of the two taken back.
    release();
    if (wanted(isbisha)) {
        apply(1);
        yingyong = true;
    }
}

HpSp HitScopedBuff::doafterbhurt(std::vector<buffsruct>& /*forattacker*/) {
    release();
    return {};
}

bool HitScopedBuff::release() {
    if (!yingyong) {
        return false;
    }
    yingyong = false;
    apply(-1);
    return true;
}

HpSp HitReductionBuff::doapend() {
    canshu = canshu / 100;
    return {};
}

void HitReductionBuff::apply(float sign) {
    buffmath::addReductions(*holder, sign * canshu);
}

bool Buffcuizhen::wanted(bool /*isbisha*/) {
    // An unset caster or equal hp gives no reduction.
    return caster != nullptr && holder->hp < caster->hp;
}

bool Buffyangyang::wanted(bool /*isbisha*/) {
    return caster != nullptr && holder->nuqi < caster->nuqi;
}

HpSp BUffzuanshiguoshi::doapend() {
    stepReductions(*holder, kZuanshiReduction);
    return {};
}

HpSp BUffzuanshiguoshi::doafterbhurt(std::vector<buffsruct>& /*forattacker*/) {
    if (youxiao) {
        // With canshu 2, three hits bring it to 1, 0 and -1, and the third takes the reduction
        // back.
        canshu -= 1;
        if (canshu < 0) {
            youxiao = false;
            stepReductions(*holder, -kZuanshiReduction);
        }
    }
    return {};
}

HpSp BUffshitingguoshi::doapend() {
    canshu = canshu / 1000;
    buffmath::addReductions(*holder, canshu);
    return {};
}

void BUffshitingguoshi::dobeforehurt(bool isbisha) {
    if (isbisha) {
        // Starting from 2, the count reaches 0 on the second rage-skill hit, and the reduction
        // goes before that hit lands; later hits count below 0 and change nothing.
        if (--nuqicishu == 0) {
            holder->nuqijianshang -= canshu;
        }
    } else {
        if (--putongcishu == 0) {
            holder->putongjianshang -= canshu;
        }
    }
}

HpSp BUffdiyicishanghai::doapend() {
    canshu = canshu / 100;
    buffmath::addBonuses(*holder, canshu);
    return {};
}

HpSp BUffdiyicishanghai::doafteratk(bool /*isbisha*/) {
    if (youxiao) {
        buffmath::addBonuses(*holder, -canshu);
        youxiao = false;
    }
    return {};
}

HpSp Buffduoxings::doapend() {
    canshu = canshu / 100;
    return {};
}

HpSp Buffduoxings::doafteratk(bool /*isbisha*/) {
    if (cishu > 0) {
        --cishu;
        // Added after the action, so the first one gains nothing from it; canshu 10 has added 0.5
        // in all after the fifth.
        holder->nuqishanghai += canshu;
    }
    return {};
}

HpSp Buffmubaigongji::doapend() {
    canshu = canshu / 100;
    holder->nuqishanghai += canshu;
    return {};
}

HpSp Buffmubaigongji::doafteratk(bool isbisha) {
    if (isbisha && youxiao) {
        holder->nuqishanghai -= canshu;
        huihe = 0;
        youxiao = false;
    }
    return {};
}

HpSp MissingHpBuff::dobeforeatk() {
    // Going from an amount of 0.1 to 0.2 leaves the holder 0.2 up, not 0.3. jiacheng starts at 0,
    // so the first call takes nothing back.
    apply(-jiacheng);
    jiacheng = amountFor(missingShare(*holder));
    apply(jiacheng);
    return {};
}

void BuffFANTAN::apply(float amount) {
    holder->shanghaixishu += amount;
}

void BuffSANYE::apply(float amount) {
    buffmath::addReductions(*holder, amount);
}

void Bufftanmuzhe::apply(float amount) {
    buffmath::addBonuses(*holder, amount);
}

HpSp Buffxiongying::doapend() {
    canshu = canshu / 100;
    return {};
}

bool Buffxiongying::canshengxiao(BattleObj* /*attacker*/, BattleObj* target) {
    return target->nuqi <= nuqixian;
}
