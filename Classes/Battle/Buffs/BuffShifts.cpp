/*
 * Lends the holder a fixed magic attack while held, or sets its damage factor afresh before each
 * own action.
 */
#include "Classes/Battle/Buffs/BuffShifts.h"

namespace {

// The magic attack a dansha buff lends.
constexpr int kDanshaMagicAttack = 500;

}  // namespace

HpSp BuffDansha1::doapend() {
    holder->matk += kDanshaMagicAttack;
    return {};
}

void BuffDansha1::doremove() {
    holder->matk -= kDanshaMagicAttack;
}

HpSp Buffliliang::doapend() {
    canshu = holder->strall * canshu / 100;
    move(1);
    return {};
}

HpSp Buffxueshaogonggao::dobeforeatk() {
    // At a quarter of max hp the factor is 1 + 0.75 = 1.75.
    holder->shanghaixishu = 1 + (1 - buffmath::hpShare(*holder));
    return {};
}
