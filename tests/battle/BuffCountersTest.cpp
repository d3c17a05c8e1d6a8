/*
 * Checks buffs that work by moving integer counters on a fighter. One table pairs buff kinds with
 * the counters they raise and the immunity that refuses them; one test walks it by holding and
 * ticking each kind, another by asking for admission. The later tests cover kinds that share a
 * counter, the cleanse, and admissions that depend on rage or magic defence. Taking hold and being
 * admitted are separate paths here: put never asks canapend, so a buff can be held on a fighter
 * that admits would refuse. Rounds pass only through tick, which calls ready before round.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffCounters : public BuffTest {};

using Counter = int BattleObj::*;

// Pointers to members let one loop read different fields of whichever fighter is at hand. The
// immunity is looked up on the target, never on the attacker.
struct CounterCase {
    int type;
    std::vector<Counter> counters;
    Counter immunity;  // null: no immunity refuses it
};

// Every counter in a row must move by the same step: BT_BINGDONG lists two and BT_MIANYIALL nine.
// The static table is built on the first call and outlives the loops that hold references into it.
const std::vector<CounterCase>& counterCases() {
    static const std::vector<CounterCase> cases = {
        {BT_TUOLI, {&BattleObj::tuoli}, &BattleObj::mianyituoli},
        {BT_XUANYUN, {&BattleObj::xuanyun}, &BattleObj::mianyixuanyun},
        {BT_HUNLUAN, {&BattleObj::hunluan}, &BattleObj::mianyihunluan},
        {BT_MEIHUO, {&BattleObj::meihuo}, &BattleObj::mianyimeihuo},
        {BT_CHENMO, {&BattleObj::chenmo}, &BattleObj::mianyichengmo},
        {BT_FUSHI, {&BattleObj::fushi}, nullptr},
        {BT_ZHILIAOFENGYING, {&BattleObj::zhiliaofengying}, nullptr},
        {BT_BINGDONG, {&BattleObj::xuanyun, &BattleObj::tuoli}, &BattleObj::mianyibingdong},
        {BT_WUMIAN, {&BattleObj::wumian}, nullptr},
        {BT_BIMIAN, {&BattleObj::bimian}, nullptr},
        {BT_MOMIAN, {&BattleObj::momian}, nullptr},
        {BT_WUDI, {&BattleObj::wudi}, nullptr},
        {BT_WUSHIFANGYU, {&BattleObj::wushifangyu}, nullptr},
        {BT_MIANYIHUNLUAN, {&BattleObj::mianyihunluan}, nullptr},
        {BT_MIANYISHIHUA, {&BattleObj::mianyishihua}, nullptr},
        {BT_MIANYIJUSANG, {&BattleObj::mianyijusang}, nullptr},
        {BT_MIANYISHAO, {&BattleObj::mianyishao}, nullptr},
        {BT_MIANYITUOLI, {&BattleObj::mianyituoli}, nullptr},
        {BT_MIANYIMEIHUO, {&BattleObj::mianyimeihuo}, nullptr},
        {BT_MIANYIBINGDONG, {&BattleObj::mianyibingdong}, nullptr},
        {BT_MIANYIXUANYUN, {&BattleObj::mianyixuanyun}, nullptr},
        {BT_MIANYICHENGMO, {&BattleObj::mianyichengmo}, nullptr},
        {BT_MIANYIALL,
         {&BattleObj::mianyihunluan, &BattleObj::mianyishihua, &BattleObj::mianyijusang,
          &BattleObj::mianyishao, &BattleObj::mianyituoli, &BattleObj::mianyimeihuo,
          &BattleObj::mianyibingdong, &BattleObj::mianyixuanyun, &BattleObj::mianyichengmo},
         nullptr},
    };
    return cases;
}

// Every counter kind raises its counters while held, stacks with a second one, and the last removal
// brings them back.
TEST_F(BuffCounters, RaiseWhileHeldAndStack) {
    for (const CounterCase& c : counterCases()) {
        auto f = fighter();
        // Durations of 1 and 2 rounds make the pair expire on different ticks, so the counters are
        // seen at 2, then 1, then 0. Equal durations would hide whether one removal undoes just
        // its own share.
        put(*f, descriptor(c.type, 0, 1));
        put(*f, descriptor(c.type, 0, 2));
        // last keeps the pair of the latest put alone, so this speaks for the second buff.
        EXPECT_EQ(last, HpSp{}) << c.type;
        for (Counter k : c.counters) EXPECT_EQ((*f).*k, 2) << c.type;
        tick(*f);
        for (Counter k : c.counters) EXPECT_EQ((*f).*k, 1) << c.type;
        tick(*f);
        for (Counter k : c.counters) EXPECT_EQ((*f).*k, 0) << c.type;
        EXPECT_TRUE(f->buffs.empty()) << c.type;
    }
}

TEST_F(BuffCounters, ImmunityRefusesItsKinds) {
    for (const CounterCase& c : counterCases()) {
        auto target = fighter();
        auto attacker = fighter();
        EXPECT_TRUE(admits(c.type, *target, *attacker)) << c.type;
        // A null member pointer must not be applied to a fighter, so these rows end after the
        // plain admission.
        if (!c.immunity) continue;
        (*target).*c.immunity = 1;
        EXPECT_FALSE(admits(c.type, *target, *attacker)) << c.type;
    }
}

// A fighter holding a single immunity and the immunity against all: removing one leaves the stun
// refused; with both gone a stun lands again. An immunity leaves a held stun alone.
TEST_F(BuffCounters, ImmunitiesCountTogether) {
    auto f = fighter();
    auto attacker = fighter();
    // The stun goes on first and outlasts both immunities, with 5 rounds against 1 and 2. After
    // the two ticks below it still has rounds left, which is why the counter ends at 1.
    put(*f, descriptor(BT_XUANYUN, 0, 5));
    put(*f, descriptor(BT_MIANYIXUANYUN, 0, 1));
    put(*f, descriptor(BT_MIANYIALL, 0, 2));
    EXPECT_EQ(f->xuanyun, 1);
    EXPECT_FALSE(admits(BT_XUANYUN, *f, *attacker));
    // Ends the one-round immunity; the immunity against all has one round left and must refuse
    // alone.
    tick(*f);
    EXPECT_FALSE(admits(BT_PENGSAYUN, *f, *attacker));
    EXPECT_FALSE(admits(BT_XUANYUN, *f, *attacker));
    tick(*f);
    EXPECT_TRUE(admits(BT_XUANYUN, *f, *attacker));
    EXPECT_EQ(f->xuanyun, 1);
}

TEST_F(BuffCounters, FreezeAndExhaustionShareTheRageBlock) {
    auto f = fighter();
    // Both kinds raise tuoli, so the counter stands at 2. The one-round buff takes back its own 1
    // on the tick, and the block holds as long as the counter is above zero: adding 25 rage still
    // leaves 0.
    put(*f, descriptor(BT_BINGDONG, 0, 3));
    put(*f, descriptor(BT_TUOLI, 0, 1));
    EXPECT_EQ(f->tuoli, 2);
    tick(*f);
    EXPECT_EQ(f->tuoli, 1);
    f->addnuqi(25);
    EXPECT_EQ(f->nuqi, 0);
}

TEST_F(BuffCounters, CleanseUndoesEveryControlDebuff) {
    auto f = fighter();
    // Stun is listed twice, and BT_BINGDONG and BT_SHIHUA raise xuanyun as well, so the cleanse
    // has to undo each buff's own share instead of lowering a counter once. No tick runs before
    // it, so nothing here is gone through expiry.
    for (int type : {BT_TUOLI, BT_XUANYUN, BT_XUANYUN, BT_HUNLUAN, BT_MEIHUO, BT_CHENMO, BT_FUSHI,
                     BT_ZHILIAOFENGYING, BT_BINGDONG, BT_SHIHUA, BT_MABI, BT_MIANYISHAO}) {
        put(*f, type);
    }
    f->removeallbadbuff();
    EXPECT_EQ(
        f->tuoli + f->xuanyun + f->hunluan + f->meihuo + f->chenmo + f->fushi + f->zhiliaofengying + f->mabi,
        0);
    // A tolerance is needed because the petrify shift of 0.1 is added and taken back through a
    // float, which leaves a tiny remainder.
    EXPECT_NEAR(f->bishashoushang, 0, 1e-7);
    EXPECT_NEAR(f->putongshoushang, 0, 1e-7);
    ASSERT_EQ(f->buffs.size(), 1u);  // the immunity is no debuff
    EXPECT_EQ(f->mianyishao, 1);
}

// The rage limit is inclusive. BT_SHIHUA takes it from canshu, so 50 admits a target at 50 and
// refuses one at 51; BT_SHEYUN admits up to 75 although its canshu is 0. The rows with an immunity
// keep rage within the limit, so the refusal comes from the immunity alone.
TEST_F(BuffCounters, PetrifyTakesHoldByRage) {
    struct Case {
        int type;
        int canshu;
        int nuqi;
        int immunity;
        bool admitted;
    };
    const Case cases[] = {
        {BT_SHIHUA, 50, 50, 0, true}, {BT_SHIHUA, 50, 51, 0, false}, {BT_SHIHUA, 50, 0, 1, false},
        {BT_SHEYUN, 0, 75, 0, true},  {BT_SHEYUN, 0, 76, 0, false},  {BT_SHEYUN, 0, 10, 1, false},
    };
    for (const Case& c : cases) {
        auto target = fighter(1000, c.nuqi);
        target->mianyishihua = c.immunity;
        auto attacker = fighter();
        EXPECT_EQ(admits(c.type, *target, *attacker, c.canshu), c.admitted) << c.type << " rage " << c.nuqi;
    }
}

TEST_F(BuffCounters, PetrifyStunsBlocksHealsAndShiftsDamageTaken) {
    for (int type : {BT_SHIHUA, BT_SHEYUN}) {
        auto f = fighter();
        put(*f, descriptor(type, 100, 1));
        EXPECT_EQ(f->xuanyun, 1);
        EXPECT_EQ(f->zhiliaofengying, 1);
        // The expected values repeat the same steps, a sum in double and then a cast to float,
        // which is what makes an exact comparison possible.
        EXPECT_EQ(f->bishashoushang, static_cast<float>(0.0 - 0.1));
        EXPECT_EQ(f->putongshoushang, static_cast<float>(0.0 + 0.1));
        tick(*f);
        EXPECT_EQ(f->xuanyun, 0);
        EXPECT_EQ(f->zhiliaofengying, 0);
        // Stepped back in double precision from the float: not exactly 0.
        EXPECT_EQ(f->bishashoushang, static_cast<float>(static_cast<double>(static_cast<float>(-0.1)) + 0.1));
        EXPECT_EQ(f->putongshoushang, static_cast<float>(static_cast<double>(static_cast<float>(0.1)) - 0.1));
        // The float nearest 0.1 is slightly larger than the double 0.1, so taking 0.1 back leaves
        // about 1.5e-9. Code that compares these rates with 0 after a petrify has to allow for
        // that.
        EXPECT_NE(f->putongshoushang, 0.0f);
    }
}

// With a magic attack of 1000 the line runs at three quarters: a defence of 749 counts as weak and
// 750 does not.
TEST_F(BuffCounters, WeakMagicDefenceDecidesStunVariantAndParalysis) {
    auto attacker = fighter();
    attacker->matk = 1000;
    auto weak = fighter();
    weak->mdef = 749;
    auto strong = fighter();
    strong->mdef = 750;
    EXPECT_TRUE(admits(BT_PENGSAYUN, *weak, *attacker));
    EXPECT_FALSE(admits(BT_PENGSAYUN, *strong, *attacker));
    weak->mianyixuanyun = 1;
    EXPECT_FALSE(admits(BT_PENGSAYUN, *weak, *attacker));

    // Paralysis: no draw against a weak defence; otherwise a 30 % draw; no immunity refuses it.
    weak->mianyixuanyun = 0;
    vorlan::Random::shared().script({0});  // the factory's chance roll
    EXPECT_TRUE(admits(BT_MABI, *weak, *attacker));
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
    // Scripted numbers are used in order: the first goes to the chance roll in BuffBase::create,
    // the second to the draw inside canapend. 29 is admitted and 30 refused, so the draw must be
    // below 30.
    vorlan::Random::shared().script({0, 29});
    EXPECT_TRUE(admits(BT_MABI, *strong, *attacker));
    vorlan::Random::shared().script({0, 30});
    EXPECT_FALSE(admits(BT_MABI, *strong, *attacker));

    // No magic attack: the quotient fails, the stun is refused, the paralysis falls back to its draw.
    attacker->matk = 0;
    EXPECT_FALSE(admits(BT_PENGSAYUN, *weak, *attacker));
    weak->mdef = 0;
    EXPECT_FALSE(admits(BT_PENGSAYUN, *weak, *attacker));
    // A defence of 0 does not count as weak when the attack is 0 too, so the draw decides, and 99
    // loses it.
    vorlan::Random::shared().script({0, 99});
    EXPECT_FALSE(admits(BT_MABI, *weak, *attacker));
}

// The pair reports the full 35 even when less was there: a fighter at 20 rage drops to 0, one at
// 100 to 65. Loss is a positive number here. No tick runs between the two actions, so the two
// rounds are not used up.
TEST_F(BuffCounters, DejectionTakes35RageBeforeEachAction) {
    auto f = fighter(1000, 20);
    put(*f, descriptor(BT_JUSANG, 0, 2));
    EXPECT_EQ(f->beforeatk(), (HpSp{0, 35}));
    EXPECT_EQ(f->nuqi, 0);
    f->nuqi = 100;
    EXPECT_EQ(f->beforeatk(), (HpSp{0, 35}));
    EXPECT_EQ(f->nuqi, 65);
    auto attacker = fighter();
    f->mianyijusang = 1;
    EXPECT_FALSE(admits(BT_JUSANG, *f, *attacker));
}

}  // namespace
