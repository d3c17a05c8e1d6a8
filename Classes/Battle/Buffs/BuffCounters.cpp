#include "Classes/Battle/Buffs/BuffCounters.h"

#include "Classes/Battle/Buffs/BuffMath.h"
#include "engine/base/Random.h"

namespace {

// The paralysis and the weak-defence stun land when the target's magic defence is below this share of
// the attacker's magic attack.
constexpr float kWeakDefenceShare = 0.75f;
// The paralysis's chance in percent when the defence is not weak.
constexpr int kParalysisFallbackChance = 30;
// The petrify variant is admitted up to this rage.
constexpr int kSheyunRageLimit = 75;
// The rage a dejected fighter loses before each of its actions.
constexpr int kDejectionRage = 35;
// The change of the damage taken while petrified.
constexpr double kPetrifyTakenStep = 0.1;

// A magic attack of 0 makes the quotient infinite or not a number, and the test fails.
bool weakMagicDefence(const BattleObj& target, const BattleObj& attacker) {
    return static_cast<float>(target.mdef) / static_cast<float>(attacker.matk) < kWeakDefenceShare;
}

}  // namespace

bool BUFFmabi::canapend(BattleObj* target, BattleObj* attacker) {
    if (weakMagicDefence(*target, attacker ? *attacker : *target)) {
        return true;
    }
    return vorlan::Random::shared().percent(kParalysisFallbackChance);
}

HpSp PetrifyBuff::doapend() {
    shift(1);
    return {};
}

void PetrifyBuff::doremove() {
    shift(-1);
}

void PetrifyBuff::shift(int sign) {
    holder->xuanyun += sign;
    holder->zhiliaofengying += sign;
    buffmath::stepDouble(holder->bishashoushang, -sign * kPetrifyTakenStep);
    buffmath::stepDouble(holder->putongshoushang, sign * kPetrifyTakenStep);
}

bool BuffShihua::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->mianyishihua < 1 && static_cast<float>(target->nuqi) <= canshu;
}

bool BuffSheyun::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->mianyishihua < 1 && target->nuqi <= kSheyunRageLimit;
}

bool BUffpengsayun::canapend(BattleObj* target, BattleObj* attacker) {
    return target->mianyixuanyun < 1 && weakMagicDefence(*target, attacker ? *attacker : *target);
}

bool BuffJUsang::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->mianyijusang < 1;
}

HpSp BuffJUsang::dobeforeatk() {
    holder->hurtsp(kDejectionRage);
    return {0, kDejectionRage};
}
