/*
 * Checks the kinds that restore hp and the shields that reduce damage, whose amounts mostly come
 * from the caster's values. healer builds the caster and hurt the holder; put runs the take-hold
 * hook and leaves its pair in last, where a heal is a negative hp and gained rage a negative rage.
 * Heals after an action and rewards for kills come later, through afteratk and dokill on the
 * holder. Reported amounts and real changes are checked separately because they can differ.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

// The helpers below are used by these tests alone.
class BuffHeals : public BuffTest {};

// A caster with the magic attack and intelligence ratio given.
std::unique_ptr<BattleObj> healer(int matk, float intall, int batk = 0) {
    auto c = fighter();
    c->matk = matk;
    c->intall = intall;
    c->batk = batk;
    return c;
}

// A hurt holder: max hp 100,000 at the given hp.
std::unique_ptr<BattleObj> hurt(int hp) {
    auto h = fighter(100000);
    h->hp = hp;
    return h;
}

// With canshu 0 and a magic attack of 1000, an intelligence of 2 heals nothing and 5 heals 1. The
// last two rows differ only in the block, which turns 40 into 0. A holder at 10 of 100,000 hp
// leaves room, so the cap plays no part.
TEST_F(BuffHeals, HealFromMagicAttackAndIntelligence) {
    struct Case {
        int canshu;
        int matk;
        float intall;
        int blocked;
        int heal;
    };
    const Case cases[] = {
        {0, 1000, 2.0f, 0, 0},
        {0, 1000, 5.0f, 0, 1},
        {20, 30000, 2.0f, 0, 40},
        {20, 30000, 2.0f, 1, 0},
    };
    for (const Case& c : cases) {
        auto caster = healer(c.matk, c.intall);
        auto holder = hurt(10);
        holder->zhiliaofengying = c.blocked;
        put(*holder, descriptor(BT_ZHILIAO, c.canshu, 1), caster.get());
        EXPECT_EQ(last, (HpSp{-c.heal, 0})) << c.matk << " " << c.intall;
        EXPECT_EQ(holder->hp, 10 + c.heal);
    }
}

TEST_F(BuffHeals, MagicHealsFavourTheBadlyHurtAndPoisoned) {
    // 15,000,000 magic attack, intelligence 1: type 50 gives 2 and type 55 gives 2.6 before the bonus.
    struct Case {
        int type;
        int hp;
        bool poisoned;
        int heal;
    };
    // The bonus is a tenth of the heal. Type 50 gives it below 30 % of max hp, so 29,000 gets 2200
    // and exactly 30,000 gets 2000, or to a poisoned holder, who gets 2200 at 30,000 too.
    const Case cases[] = {
        {BT_MUBAIZHILIAO1, 29000, false, 2200}, {BT_MUBAIZHILIAO1, 30000, false, 2000},
        {BT_MUBAIZHILIAO1, 30000, true, 2200},  {BT_MUBAIZHILIAO2, 90000, false, 2600},
        {BT_MUBAIZHILIAO2, 10, false, 2860},
    };
    for (const Case& c : cases) {
        auto caster = healer(15000000, 1.0f);
        auto holder = hurt(c.hp);
        // The poison has to be held before the heal goes on, since the heal is worked out as it
        // takes hold. The later put also overwrites last, so the check below sees the heal's pair.
        if (c.poisoned) put(*holder, descriptor(BT_DU, 0, 3));
        holder->nuqi = 10;
        put(*holder, descriptor(c.type, 0, 1), caster.get());
        EXPECT_EQ(last, (HpSp{-c.heal, -25})) << c.type << " hp " << c.hp;
        EXPECT_EQ(holder->nuqi, 35);
    }
}

// Heal rate 0.2 on the caster and healed rate 0.1 on the holder make 1.3 times every heal from a
// caster; heal block gives 0 but the magic heals still give their rage.
TEST_F(BuffHeals, RatesAndBlockApplyToCasterHeals) {
    struct Case {
        int type;
        int plain;
    };
    const Case cases[] = {
        {BT_MUBAIZHILIAO1, 2000}, {BT_MUBAIZHILIAO2, 2600}, {BT_ZHILIAOBG, 700}, {BT_ZHILIAOMG, 15000000}};
    for (const Case& c : cases) {
        auto caster = healer(15000000, 1.0f, 700);
        caster->zhiliaolv = 0.2f;
        auto holder = hurt(90000);
        holder->beizhiliaolv = 0.1f;
        put(*holder, descriptor(c.type, 0, 1), caster.get());
        // The rates are added to each other, not multiplied, and the product is cut to an int:
        // 2000 becomes about 2600. The sum is kept in float and in this order because another
        // order or precision could change the last digits of the large heal.
        float rates = 1 + 0.2f + 0.1f;
        EXPECT_EQ(-last.hp, static_cast<int>(static_cast<float>(c.plain) * rates)) << c.type;

        auto blocked = hurt(90000);
        blocked->zhiliaofengying = 1;
        put(*blocked, descriptor(c.type, 0, 1), caster.get());
        EXPECT_EQ(last.hp, 0) << c.type;
        EXPECT_EQ(blocked->hp, 90000);
        bool magic = c.type == BT_MUBAIZHILIAO1 || c.type == BT_MUBAIZHILIAO2;
        EXPECT_EQ(blocked->nuqi, magic ? 25 : 0) << c.type;
    }
}

// Only 200 of the 500 fit below the max, yet the pair says -500, so last.hp is not a measure of
// the hp really gained.
TEST_F(BuffHeals, HealsStopAtMaxHpButReportInFull) {
    auto caster = healer(500, 1.0f);
    auto holder = hurt(99800);
    put(*holder, descriptor(BT_ZHILIAOMG, 0, 1), caster.get());
    EXPECT_EQ(last, (HpSp{-500, 0}));
    EXPECT_EQ(holder->hp, 100000);
}

// A heal nobody cast reads its holder's own values.
TEST_F(BuffHeals, HealWithoutCasterReadsTheHolder) {
    auto holder = hurt(100);
    holder->batk = 300;
    put(*holder, descriptor(BT_ZHILIAOBG, 0, 1));
    EXPECT_EQ(holder->hp, 400);
}

TEST_F(BuffHeals, AfterActionHealIgnoresTheBlock) {
    auto f = fighter(5000);
    f->hp = 1000;
    f->zhiliaofengying = 1;
    put(*f, descriptor(BT_HUANGQUAN, 10, 3));
    // 10 % of the max hp of 5000 is 500, the same at 1000 hp and at 4800. The second heal stops at
    // 5000 but still reports 500, and either value of the flag brings it.
    EXPECT_EQ(f->afteratk(false), (HpSp{-500, 0}));
    EXPECT_EQ(f->hp, 1500);
    f->hp = 4800;
    EXPECT_EQ(f->afteratk(true), (HpSp{-500, 0}));
    EXPECT_EQ(f->hp, 5000);
}

TEST_F(BuffHeals, ShieldsReduceWhileHeldAndMergeByKind) {
    auto first = fighter();
    first->pdef = 100;
    first->bdef = 200;
    first->mdef = 301;
    auto second = fighter();
    second->pdef = 1000;
    auto holder = fighter();
    put(*holder, descriptor(BT_RONGYE, 0, 2), first.get());
    EXPECT_EQ(holder->jianshang, 90);  // 601 x 15 / 100
    // The second caster's defence of 1000 would give 150, but the merge keeps the first caster's
    // 90 and takes over only the longer duration.
    EXPECT_EQ(put(*holder, descriptor(BT_RONGYE, 0, 4), second.get()), nullptr);
    EXPECT_EQ(holder->jianshang, 90);
    EXPECT_EQ(holder->buffs[0]->huihe, 4);
    // A different kind does not merge, so its 1000 x 15 / 100 = 150 comes on top of 90. It lasts
    // one round, after which the first shield has three left.
    put(*holder, descriptor(BT_MUBAIDUN, 0, 1), second.get());
    EXPECT_EQ(holder->jianshang, 240);
    tick(*holder);
    EXPECT_EQ(holder->jianshang, 90);
    for (int i = 0; i < 3; ++i) tick(*holder);
    EXPECT_EQ(holder->jianshang, 0);
    EXPECT_TRUE(holder->buffs.empty());
}

TEST_F(BuffHeals, ShieldOfHugeDefencesSaturates) {
    auto caster = fighter();
    caster->pdef = caster->bdef = caster->mdef = 2000000000;
    auto holder = fighter();
    put(*holder, descriptor(BT_RONGYE, 0, 1), caster.get());
    // The three defences add up to 6,000,000,000, beyond an int, though 15 % of that fits; the sum
    // has to be formed in a wider type.
    EXPECT_EQ(holder->jianshang, 900000000);
    put(*holder, descriptor(BT_MUBAIDUN, 0, 1), caster.get());
    EXPECT_EQ(holder->jianshang, 1800000000);
    caster->pdef = 2000000000;
    auto other = fighter();
    other->jianshang = 2000000000;
    put(*other, descriptor(BT_RONGYE, 0, 1), caster.get());
    // 2,000,000,000 plus 900,000,000 does not fit either, so the total stops at the largest int.
    EXPECT_EQ(other->jianshang, 2147483647);
}

TEST_F(BuffHeals, KillRewards) {
    auto f = fighter(5000, 0);
    f->hp = 100;
    f->zhiliaofengying = 1;
    put(*f, descriptor(BT_KILLHUIXUE, 10, 2));
    put(*f, descriptor(BT_YAOTANNU, 10, 2));
    // Each kill is worth 10 % of max hp and 10 rage, so three give 1500 and 30 despite the heal
    // block. Gains are positive in this pair, the opposite of a heal on take-hold.
    EXPECT_EQ(f->dokill(3), (HpSp{1500, 30}));
    EXPECT_EQ(f->hp, 1600);
    EXPECT_EQ(f->nuqi, 30);
    f->tuoli = 1;
    // Under tuoli the pair still names 10 rage, but the fighter stays at 30.
    EXPECT_EQ(f->dokill(1), (HpSp{500, 10}));
    EXPECT_EQ(f->nuqi, 30);
}

}  // namespace
