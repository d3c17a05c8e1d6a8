#include "Classes/Battle/Buffs/BuffHpRage.h"

#include <algorithm>

#include "Classes/Battle/Buffs/BuffMath.h"
#include "Classes/Data/Records/Saturate.h"

namespace {

// A tick takes hp / kTickDivisor, at most kTickCap.
constexpr int kTickDivisor = 20;
constexpr int kTickCap = 20000;
// The share of hp the blood and heping kinds take.
constexpr int kTenth = 10;
// The rage limit of the heping kind and the rage bound below which the gain of jianu xmy lands.
constexpr int kHepingRageLimit = 75;
constexpr int kJianuxmyRageBound = 55;
// The rage a burning target loses to tuomo.
constexpr int kTuomoRage = 25;

// The pair reports the loss negated; a table's most negative amount saturates instead of wrapping.
HpSp loseRage(BattleObj& holder, int n) {
    holder.hurtsp(n);
    return {0, saturate::sub(0, n)};
}

HpSp loseHp(BattleObj& holder, int n) {
    holder.hurthp(n);
    return {n, 0};
}

}  // namespace

HpSp TickDamageBuff::doround() {
    HpSp pair = BuffBase::doround();
    pair += loseHp(*holder, std::min(kTickCap, holder->hp / kTickDivisor));
    return pair;
}

bool BuffShao::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->mianyishao < 1;
}

HpSp Buffjiannu::doapend() {
    return loseRage(*holder, buffmath::trunc(canshu));
}

HpSp Buffjianu::doapend() {
    int n = buffmath::trunc(canshu);
    holder->addnuqi(n);
    return {0, n};
}

bool Buffjiannuzok::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->includebuf(BT_SHAO);
}

bool Buffjianuxmy::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->nuqi < kJianuxmyRageBound;
}

bool Bufftuomo::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return target->includebuf(BT_SHAO);
}

HpSp Bufftuomo::doapend() {
    return loseRage(*holder, kTuomoRage);
}

HpSp BuffBlood::doapend() {
    return loseHp(*holder, holder->hp / kTenth);
}

HpSp BuffHeping::doapend() {
    if (holder->nuqi > kHepingRageLimit) {
        return {};
    }
    return loseHp(*holder, holder->hp / kTenth);
}

bool BuffZK::canapend(BattleObj* target, BattleObj* /*attacker*/) {
    return buffmath::hpShare(*target) < canshu / 1000;
}

HpSp BuffZK::doapend() {
    return loseHp(*holder, holder->hp);
}
