/*
 * Checks how much of a hit the BT_DILI and BT_PAICHI buffs send back to the attacker, and how
 * BT_DILI keeps its holder alive. The local hit helper calls the damage hooks in order on bare
 * fighters, so no battle runs. What comes back is read twice, as the returned HpSp and as the
 * attacker's lost hp.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffReflect : public BuffTest {};

// A hit on the holder, as the action resolves it: before-hurt, the hp loss, then after-hurt.
HpSp hit(BattleObj& target, BattleObj& attacker, int damage, std::vector<buffsruct>& out) {
    target.beforehurt(&attacker, false);
    target.hurthp(damage);
    return target.afterhurt(&attacker, damage, out);
}

TEST_F(BuffReflect, ShareOfEachHitGoesBack) {
    struct Case {
        std::vector<int> types;
        int back;
    };
    // Each buff rounds its own share down before the two are added: of 103, a quarter gives 25 and
    // a half gives 51, so both together give 76, where 75 % in one step would give 77.
    const Case cases[] = {{{BT_DILI}, 25}, {{BT_PAICHI}, 51}, {{BT_DILI, BT_PAICHI}, 76}, {{}, 0}};
    for (const Case& c : cases) {
        auto holder = fighter(10000);
        auto attacker = fighter(1000);
        for (int type : c.types) put(*holder, descriptor(type, 0, 2));
        std::vector<buffsruct> out;
        EXPECT_EQ(hit(*holder, *attacker, 103, out), (HpSp{c.back, 0}));
        EXPECT_EQ(attacker->hp, 1000 - c.back);
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(BuffReflect, DiliKeepsItsHolderAliveAtOneHp) {
    auto holder = fighter(1000);
    holder->hp = 10;
    auto attacker = fighter(1000);
    put(*holder, descriptor(BT_DILI, 0, 1));
    std::vector<buffsruct> out;
    // The share is taken from the full 500 damage, not from the 9 hp the holder could still lose.
    EXPECT_EQ(hit(*holder, *attacker, 500, out).hp, 125);
    EXPECT_EQ(holder->hp, 1);
    EXPECT_FALSE(holder->isdead);
    holder->hurthp(50);
    EXPECT_EQ(holder->hp, 1);

    // Once it has run out, the holder can die again.
    tick(*holder);
    EXPECT_TRUE(holder->hurthp(1));
    EXPECT_TRUE(holder->isdead);
}

TEST_F(BuffReflect, ReflectionCanKillTheAttacker) {
    auto holder = fighter(10000);
    auto attacker = fighter(40);
    put(*holder, descriptor(BT_PAICHI, 0, 2));
    std::vector<buffsruct> out;
    hit(*holder, *attacker, 100, out);
    EXPECT_TRUE(attacker->isdead);

    auto guarded = fighter(40);
    put(*guarded, descriptor(BT_DILI, 0, 2));
    // The 50 sent back would kill a fighter with 40 hp, so BT_DILI also holds against reflected
    // damage.
    hit(*holder, *guarded, 100, out);
    EXPECT_FALSE(guarded->isdead);
    EXPECT_EQ(guarded->hp, 1);
}

}  // namespace
