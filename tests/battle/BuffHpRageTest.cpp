/*
 * Checks the kinds that change hp or rage directly, either once on take-hold or at every round.
 * Immediate changes are read from last after put, round damage from the pair that tick returns,
 * and admits covers the conditions under which a kind may land. The pairs often carry the nominal
 * amount, so the tests look at the fighter's own hp and rage as well.
 */
#include <gtest/gtest.h>

#include <climits>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffHpRage : public BuffTest {};

TEST_F(BuffHpRage, TicksTakeATwentiethUpTo20000) {
    struct Case {
        int hp;
        int damage;
    };
    // Integer division rounds down, so 999 gives 49 and 19 gives 0. The cap shows in the
    // neighbouring rows: 400020 / 20 is 20001 and is cut to 20000, while 399999 stays at 19999.
    const Case cases[] = {{1000000, 20000}, {999, 49}, {19, 0}, {400020, 20000}, {399999, 19999}};
    for (int type : {BT_DU, BT_SHAO, BT_LIUXUE}) {
        for (const Case& c : cases) {
            auto f = fighter(c.hp);
            put(*f, descriptor(type, 0, 3));
            EXPECT_EQ(tick(*f), (HpSp{c.damage, 0})) << type << " hp " << c.hp;
            EXPECT_EQ(f->hp, c.hp - c.damage);
        }
    }
}

// Three rounds tick three times, the third removing it after its damage; two poisons tick apart.
TEST_F(BuffHpRage, PoisonTicksEachOfItsRounds) {
    auto f = fighter(2000);
    put(*f, descriptor(BT_DU, 0, 3));
    put(*f, descriptor(BT_DU, 0, 1));
    // Every tick reads the hp the one before it left: 2000 / 20 = 100, then 1900 / 20 = 95. The
    // remaining poison goes on with 1805 / 20 = 90 and 1715 / 20 = 85.
    EXPECT_EQ(tick(*f), (HpSp{100 + 95, 0}));
    EXPECT_EQ(f->buffs.size(), 1u);
    EXPECT_EQ(tick(*f).hp, 90);
    EXPECT_EQ(tick(*f).hp, 85);
    EXPECT_TRUE(f->buffs.empty());
    // Two poisons have ended by now, but the icon stands in the list once.
    EXPECT_EQ(f->removeicons, std::vector<std::string>{"beffect_3"});
    EXPECT_EQ(f->hp, 2000 - 100 - 95 - 90 - 85);
}

TEST_F(BuffHpRage, BurnIsRefusedByItsImmunityOnly) {
    auto target = fighter();
    auto attacker = fighter();
    EXPECT_TRUE(admits(BT_SHAO, *target, *attacker));
    EXPECT_TRUE(admits(BT_DU, *target, *attacker));
    target->mianyishao = 1;
    EXPECT_FALSE(admits(BT_SHAO, *target, *attacker));
    EXPECT_TRUE(admits(BT_DU, *target, *attacker));
    EXPECT_TRUE(admits(BT_LIUXUE, *target, *attacker));
}

TEST_F(BuffHpRage, InstantRageChanges) {
    struct Case {
        int type;
        int canshu;
        int nuqi;
        bool exhausted;
        int after;
        HpSp pair;
    };
    // The pair holds the nominal change, with gains positive: 10 rage less 30 stops at 0 and
    // reports -30, and an exhausted fighter gains nothing yet reports 40. BT_TUOMO takes 25
    // whatever canshu says. The last row ends at 104, so a gain does not stop at 100.
    const Case cases[] = {
        {BT_JIANNU, 30, 10, false, 0, {0, -30}},     {BT_JIANNU, 30, 50, false, 20, {0, -30}},
        {BT_JIANU, 40, 10, false, 50, {0, 40}},      {BT_JIANU, 40, 10, true, 10, {0, 40}},
        {BT_TUOMO, 99, 10, false, 0, {0, -25}},      {BT_TUOMO, 0, 60, false, 35, {0, -25}},
        {BT_JIANNUZOK, 30, 45, false, 15, {0, -30}}, {BT_JIANUXMY, 50, 54, false, 104, {0, 50}},
    };
    for (const Case& c : cases) {
        auto f = fighter(1000, c.nuqi);
        f->tuoli = c.exhausted ? 1 : 0;
        put(*f, descriptor(c.type, c.canshu, 1));
        EXPECT_EQ(f->nuqi, c.after) << c.type;
        EXPECT_EQ(last, c.pair) << c.type;
    }
}

// A damaged table's most negative rage loss: losing it is a gain, and the report saturates instead
// of wrapping.
TEST_F(BuffHpRage, MostNegativeRageLossSaturates) {
    auto f = fighter(1000, 10);
    put(*f, descriptor(BT_JIANNU, INT_MIN, 1));
    // 10 minus INT_MIN lies above the int range, and INT_MIN has no positive counterpart in an
    // int, so both the rage and the report need clamping.
    EXPECT_EQ(f->nuqi, INT_MAX);
    EXPECT_EQ(last, (HpSp{0, INT_MAX}));
}

TEST_F(BuffHpRage, ConditionalRageKindsAdmission) {
    auto attacker = fighter();
    auto burning = fighter(1000, 54);
    put(*burning, descriptor(BT_SHAO, 0, 2));
    auto plain = fighter(1000, 55);
    EXPECT_TRUE(admits(BT_TUOMO, *burning, *attacker));
    EXPECT_TRUE(admits(BT_JIANNUZOK, *burning, *attacker));
    EXPECT_FALSE(admits(BT_TUOMO, *plain, *attacker));
    EXPECT_FALSE(admits(BT_JIANNUZOK, *plain, *attacker));
    EXPECT_TRUE(admits(BT_JIANUXMY, *burning, *attacker));
    EXPECT_FALSE(admits(BT_JIANUXMY, *plain, *attacker));
}

TEST_F(BuffHpRage, InstantHpCuts) {
    struct Case {
        int type;
        int hp;
        int nuqi;
        int lost;
    };
    // Both kinds take a tenth, rounded down: 9 loses 0, 95 loses 9 and 1009 loses 100. BT_HEPING
    // does so only up to 75 rage. As put does not ask for admission, the fighter at 76 still gets
    // the buff and simply loses nothing.
    const Case cases[] = {
        {BT_BLOOD, 9, 0, 0},      {BT_BLOOD, 95, 0, 9},      {BT_HEPING, 1009, 75, 100},
        {BT_HEPING, 1009, 76, 0}, {BT_HEPING, 1009, 0, 100},
    };
    for (const Case& c : cases) {
        auto f = fighter(c.hp, c.nuqi);
        ASSERT_NE(put(*f, descriptor(c.type, 0, 1)), nullptr);
        EXPECT_EQ(f->hp, c.hp - c.lost) << c.type;
        EXPECT_EQ(last, (HpSp{c.lost, 0})) << c.type;
    }
}

TEST_F(BuffHpRage, ExecutionBelowItsShare) {
    auto attacker = fighter();
    auto low = fighter(1000);
    low->hp = 199;
    auto edge = fighter(1000);
    edge->hp = 200;
    // The limit is exclusive: with a max hp of 1000 and canshu 200, a target at 199 can be
    // executed and one at 200 cannot.
    EXPECT_TRUE(admits(BT_ZK, *low, *attacker, 200));
    EXPECT_FALSE(admits(BT_ZK, *edge, *attacker, 200));

    put(*low, descriptor(BT_ZK, 200, 1));
    // The pair reports the hp that was left, not the max hp.
    EXPECT_EQ(last, (HpSp{199, 0}));
    EXPECT_EQ(low->hp, 0);
    EXPECT_TRUE(low->isdead);

    // A revive not yet spent saves the executed fighter.
    auto saved = fighter(1000);
    saved->hp = 100;
    // The revive must already be held when the execution lands. Its canshu of 50 brings the
    // fighter back with half of the 1000 max hp.
    put(*saved, descriptor(BT_FUHUO, 50, 999));
    put(*saved, descriptor(BT_ZK, 200, 1));
    EXPECT_FALSE(saved->isdead);
    EXPECT_EQ(saved->hp, 500);
}

}  // namespace
