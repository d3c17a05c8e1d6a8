/*
 * Follows a buff from its creation to its removal. BuffBase::create rolls the chance with one draw
 * and fills the buff from a descriptor, while BuffBase::make needs just the type number and serves
 * the checks of flags and texts. The later tests put buffs on a fighter and drive them with ready
 * and round to see when they count down, merge or leave. Scripted draws have to be set before
 * create is called, because create uses them up.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "engine/base/Random.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffFactory : public BuffTest {};

// A buff is made when the draw is below gailv: 5 accepts a draw of 4 and refuses 5. Values outside
// the range act as the nearest end, so -3 fails even on 0 and 12 passes on 9.
TEST_F(BuffFactory, ChanceRollDrawsOnceInTenths) {
    struct Case {
        int gailv;
        int draw;
        bool made;
    };
    const Case cases[] = {{10, 9, true}, {0, 0, false},  {5, 4, true},
                          {5, 5, false}, {-3, 0, false}, {12, 9, true}};
    for (const Case& c : cases) {
        vorlan::Random::shared().script({c.draw});
        auto buff = BuffBase::create(descriptor(BT_XUANYUN, 0, 1, 0, c.gailv));
        EXPECT_EQ(buff != nullptr, c.made) << "gailv " << c.gailv << " draw " << c.draw;
        // The number is taken even when gailv is 0 or 10, so the chance value does not alter how
        // far the random sequence moves on.
        EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
    }
}

TEST_F(BuffFactory, TypesWithoutClassGiveNothingButStillDraw) {
    for (int type : {0, -1, 28, 37, 42, 45, 49, 54, 95, 98, 105, 119, 126, 200}) {
        vorlan::Random::shared().script({0});
        // The descriptor's default gailv passes the roll, so the null comes from the type. The
        // draw is still spent, which keeps later rolls in step.
        EXPECT_EQ(BuffBase::create(descriptor(type)), nullptr) << type;
        EXPECT_TRUE(vorlan::Random::shared().scriptEmpty()) << type;
    }
}

TEST_F(BuffFactory, EveryKindHasItsFlags) {
    // type, debuff, merge, addpos
    struct Kind {
        int type;
        bool bad;
        bool merge;
        int addpos;
    };
    // Holds just the kinds with at least one value off the default; a known type not listed here
    // is expected to have no flag and an addpos of 0.
    const std::vector<Kind> special = {
        {3, true, false, 0},   {4, true, false, 0},   {5, false, false, 1},  {6, true, false, 0},
        {11, true, false, 0},  {12, true, false, 1},  {13, true, false, 1},  {18, true, false, 1},
        {19, true, false, 0},  {20, true, false, 0},  {23, true, true, 0},   {24, true, false, 1},
        {25, true, false, 0},  {26, true, false, 1},  {27, false, true, 0},  {31, false, false, 1},
        {32, false, false, 1}, {33, true, false, 0},  {36, true, false, 0},  {38, true, false, 0},
        {39, true, false, 0},  {53, true, false, 0},  {56, false, true, 0},  {82, true, false, 0},
        {120, true, false, 1}, {123, false, true, 0}, {124, false, true, 0},
    };
    int known = 0;
    // The range starts below zero and runs past the highest type in the table, so make and known
    // are also compared where both should say no.
    for (int type = -2; type <= 130; ++type) {
        auto buff = BuffBase::make(type);
        EXPECT_EQ(buff != nullptr, BuffBase::known(type)) << type;
        if (!buff) continue;
        ++known;
        Kind expected{type, false, false, 0};
        for (const Kind& k : special) {
            if (k.type == type) expected = k;
        }
        EXPECT_EQ(buff->isbad, expected.bad) << type;
        EXPECT_EQ(buff->ismerge, expected.merge) << type;
        EXPECT_EQ(buff->addpos, expected.addpos) << type;
        EXPECT_TRUE(buff->isfresh) << type;
        EXPECT_EQ(buff->holder, nullptr) << type;
    }
    // A new kind within -2 to 130 changes this count and, if it carries a flag or an addpos, also
    // needs a row in the table above.
    EXPECT_EQ(known, 97);
}

TEST_F(BuffFactory, DescriptorFieldsReachTheBuff) {
    auto buff = BuffBase::create(descriptor(BT_POJIA, 7, 3));
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->type, BT_POJIA);
    EXPECT_EQ(buff->huihe, 3);
    EXPECT_EQ(buff->canshu, 7.0f);
    // The descriptor carries no caster; it is set on the buff separately, as put does when given
    // one.
    EXPECT_EQ(buff->caster, nullptr);
}

TEST_F(BuffFactory, TextsOfSomeKinds) {
    struct Texts {
        int type;
        const char* icon;
        const char* addeff;
        const char* pluseff;
    };
    const Texts cases[] = {
        {BT_JIANNU, "", "beffect_21", "meffect_38"},   {BT_DU, "beffect_3", "beffect_2", ""},
        {BT_MABI, "beffect_35", "beffect_34", ""},     {BT_RONGYE, "beffect_46", "", ""},
        {BT_MUBAIDUN, "beffect_12", "", ""},           {BT_PENGSAYUN, "beffect_4", "", ""},
        {BT_JIANUXMY, "", "meffect_13", "meffect_37"}, {BT_MIANYIALL, "", "", ""},
    };
    for (const Texts& t : cases) {
        auto buff = BuffBase::make(t.type);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(buff->geticon(), t.icon) << t.type;
        EXPECT_EQ(buff->getaddeff(), t.addeff) << t.type;
        EXPECT_EQ(buff->getpluseff(), t.pluseff) << t.type;
    }
    EXPECT_EQ(BuffBase::make(BT_JUSANG)->getroundeff(), "meffect_38");
    EXPECT_EQ(BuffBase::make(BT_HUANGQUAN)->getroundeff(), "meffect_12");
}

// A one-round stun put on before the holder's turn costs exactly one action: the action start makes
// it due, the tick takes it to 0 rounds, undoes it and removes it.
TEST_F(BuffFactory, OneRoundStunLastsOneAction) {
    auto f = fighter();
    put(*f, descriptor(BT_XUANYUN, 0, 1));
    EXPECT_EQ(f->xuanyun, 1);
    f->round();  // still fresh: the action that put it on does not tick it
    EXPECT_EQ(f->xuanyun, 1);
    // Unlike the bare round above, tick calls ready first, and that is what lets this round count.
    tick(*f);
    EXPECT_EQ(f->xuanyun, 0);
    EXPECT_TRUE(f->buffs.empty());
    // Removal leaves the buff's icon name behind in removeicons.
    EXPECT_EQ(f->removeicons, std::vector<std::string>{"beffect_4"});
}

// Rounds of -1 and 0 behave like 1: the buff holds until the first tick and goes with it, while 3
// lasts three ticks. A wudi of exactly 0 at the end shows that the effect was taken back once, not
// again below zero.
TEST_F(BuffFactory, RoundsCountDownAndUndoOnlyOnce) {
    for (int rounds : {-1, 0, 1, 3}) {
        auto f = fighter();
        put(*f, descriptor(BT_WUDI, 0, rounds));
        int ticks = 0;
        while (!f->buffs.empty()) {
            EXPECT_EQ(f->wudi, 1);
            tick(*f);
            ++ticks;
        }
        EXPECT_EQ(f->wudi, 0) << rounds;
        EXPECT_EQ(ticks, std::max(1, rounds)) << rounds;
    }
}

TEST_F(BuffFactory, MergingKindsKeepOneBuffWithTheLongerRounds) {
    for (int type : {BT_JUSANG, BT_HUANGQUAN, BT_RONGYE, BT_MUBAIDUN, BT_MUBAIGONGJI}) {
        auto f = fighter();
        ASSERT_NE(put(*f, descriptor(type, 10, 2)), nullptr);
        // A merge gives the held buff the longer duration, here 5 in place of 2, and drops the new
        // one. put then gets null and skips doapend, so the effect is not applied a second time.
        EXPECT_EQ(put(*f, descriptor(type, 10, 5)), nullptr) << type;
        ASSERT_EQ(f->buffs.size(), 1u) << type;
        EXPECT_EQ(f->buffs[0]->huihe, 5) << type;
    }
}

}  // namespace
