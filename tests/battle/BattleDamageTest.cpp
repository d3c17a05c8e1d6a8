// The damage formula of one hit, by skill type, on hand-built fighters.
#include <climits>
#include <functional>

#include "tests/battle/BattleFixture.h"

namespace {

using battletest::fighter;
using battletest::Stats;

// One row of the damage table. Each row starts from two default fighters, so setup states only
// what differs from the 40-damage physical hit.
struct DamageCase {
    const char* name;
    int type;
    // The meaning depends on type: a scale for types 1, 2, 3, 6, 7 and 25 (10000 gives the base of
    // 40), the damage itself for 24, a percentage of the target's hp for 8, and the amount that a
    // stat multiplies for 20 and 21.
    int range;
    // Set apart from type, because the rage-skill factor and the rage-skill immunity follow this
    // flag.
    bool bisha;
    // The type 7 rows depend on it: the base of 90 is multiplied by 1.2 for one target, 1.1 for
    // two and 1.0 for three.
    int targetCount;
    std::function<void(BattleObj& a, BattleObj& t)> setup;
    int expected;
};

void none(BattleObj&, BattleObj&) {}

// Attacker: attacks 5000, stats 2.0 for bisha and magic; target: defences 1000 (see the stats).
// Physical: P = 5000, D = 1000, ratios 1.25 - 0.25, range 10000: d = 4000 x 1.0 x 10000 / 1e6 = 40.
const DamageCase kCases[] = {
    {"physical", 1, 10000, false, 1, none, 40},
    {"physical, two negatives give no base damage", 1, 10000, false, 1,
     [](BattleObj& a, BattleObj& t) {
         // Both gaps are negative here: (1000 - 5000) x (0.25 - 1.25) would multiply to +4000 and
         // deal 40 again, so the sign has to be checked before multiplying.
         a.patk = 1000;
         t.pdef = 5000;
         a.patktf = 0.25f;
         t.pdeftf = 1.25f;
     },
     0},
    {"physical floor wins over a lower base", 1, 1000000, false, 1,
     [](BattleObj& a, BattleObj& t) {
         a.patk = 1000;
         t.pdef = 5000;
         a.patktf = 0.25f;
         t.pdeftf = 1.25f;
     },
     // f = (1000 x 0.25 x 1e6 - 5000) / 1e7 = 24.9995 -> 24; d = 0 (both gaps negative).
     24},
    // 2000 x (1.3f - 0.25f) x 10000 / 1e6 is 21 in single precision, 20.99... in double.
    {"physical in single precision", 1, 10000, false, 1,
     [](BattleObj& a, BattleObj& t) {
         a.patk = 2400;
         t.pdef = 400;
         a.patktf = 1.3f;
         t.pdeftf = 0.25f;
     },
     21},
    {"physical taken scaled", 1, 10000, false, 1, [](BattleObj&, BattleObj& t) { t.wulishoushang = 0.5f; },
     20},
    {"ignores defence", 1, 10000, false, 1, [](BattleObj& a, BattleObj&) { a.wushifangyu = 1; }, 50},
    {"corroded attacker", 1, 10000, false, 1, [](BattleObj& a, BattleObj&) { a.fushi = 1; }, 0},
    {"magic", 2, 10000, false, 1, [](BattleObj& a, BattleObj&) { a.intall = 2.0f; }, 90},
    {"bisha", 3, 10000, true, 1, [](BattleObj& a, BattleObj&) { a.agiall = 2.0f; }, 90},
    {"bisha plus a fifth of missing hp", 6, 10000, true, 1,
     [](BattleObj& a, BattleObj&) {
         // Base (5000 x 2.0 - 1000) x 1.0 x 10000 / 1e6 = 90; missing hp 100000 - 50000, of which
         // a fifth is 10000.
         a.agiall = 2.0f;
         a.hp = 50000;
     },
     90 + 10000},
    {"bisha on one target", 7, 10000, true, 1, [](BattleObj& a, BattleObj&) { a.agiall = 2.0f; }, 108},
    {"bisha on two targets", 7, 10000, true, 2, [](BattleObj& a, BattleObj&) { a.agiall = 2.0f; }, 99},
    {"bisha on three targets", 7, 10000, true, 3, [](BattleObj& a, BattleObj&) { a.agiall = 2.0f; }, 90},
    {"desperate at full hp", 25, 10000, true, 1, [](BattleObj& a, BattleObj&) { a.agiall = 2.0f; }, 90},
    {"desperate at 40 percent", 25, 10000, true, 1,
     [](BattleObj& a, BattleObj&) {
         // 100000 / 40000 counts as 2, not 2.5, so 90 x 2 = 180.
         a.agiall = 2.0f;
         a.hp = 40000;
     },
     180},
    {"desperate at 10 percent is capped", 25, 10000, true, 1,
     [](BattleObj& a, BattleObj&) {
         // 100000 / 10000 is 10, but the multiplier stops at 3: 90 x 3 = 270.
         a.agiall = 2.0f;
         a.hp = 10000;
     },
     270},
    {"desperate at no hp divides by 1", 25, 10000, true, 1,
     [](BattleObj& a, BattleObj&) {
         a.agiall = 2.0f;
         a.hp = 0;
     },
     270},
    {"fixed amount ignores invincibility", 24, 777, false, 1, [](BattleObj&, BattleObj& t) { t.wudi = 1; },
     777},
    {"agility strike", 20, 300, false, 1, [](BattleObj& a, BattleObj&) { a.agiall = 2.0f; }, 600},
    {"strength strike", 21, 400, false, 1, [](BattleObj& a, BattleObj&) { a.strplus = 0.5f; }, 600},
    {"intelligence strike", 22, 100, false, 1, [](BattleObj& a, BattleObj&) { a.intall = 2.0f; }, 125},
    {"rage strike", 23, 0, false, 1,
     [](BattleObj& a, BattleObj& t) {
         // The 80 is the rage the target lacks, 100 - 20; agiall doubles batk.
         a.batk = 3000;
         a.agiall = 2.0f;
         t.nuqi = 20;
     },
     // 3000 x 2 = 6000, x 1.25 x 80 / 20000 = 30
     30},
    // The missing rage saturates instead of wrapping: 5000 x 1.25 x 2^31 / 20000.
    {"rage strike against the lowest rage", 23, 0, false, 1,
     [](BattleObj&, BattleObj& t) { t.nuqi = INT_MIN; }, 671088640},
    {"share of target hp", 8, 10, false, 1, [](BattleObj&, BattleObj& t) { t.hp = 5000; }, 500},
    {"share of a huge hp saturates", 8, 2000000000, false, 1,
     [](BattleObj&, BattleObj& t) { t.hp = 2000000000; }, INT_MAX},
    {"type without a formula keeps final damage", 5, 0, false, 1,
     [](BattleObj& a, BattleObj& t) {
         // Type 5 adds no base, which leaves 30 - 10 - 5 = 15.
         a.zuizhongshanghai = 30;
         t.zuizhongmianshang = 10;
         t.jianshang = 5;
     },
     15},
    {"damage factors", 1, 10000, false, 1,
     [](BattleObj& a, BattleObj& t) {
         // The factors add up instead of multiplying: 1.5 + 0.5 = 2.0 and 40 x 2.0 = 80, where 1.5
         // x 1.5 would give 90.
         a.shanghaixishu = 1.5f;
         t.putongshoushang = 0.5f;
     },
     80},
    {"rage-skill factor only on rage skills", 1, 10000, false, 1,
     [](BattleObj&, BattleObj& t) { t.bishashoushang = 1.0f; }, 40},
    {"bonus factor floored at 0.01", 5, 0, false, 1,
     [](BattleObj& a, BattleObj& t) {
         // 1.0 - 5.0 would turn the factor negative; the floor makes it 1000 x 0.01 = 10.
         a.zuizhongshanghai = 1000;
         t.putongjianshang = 5.0f;
     },
     10},
    {"shield takes its share, not below 0", 1, 10000, false, 1,
     [](BattleObj&, BattleObj& t) { t.jianshang = 1000; }, 0},
    {"invincible target", 1, 10000, false, 1, [](BattleObj&, BattleObj& t) { t.wudi = 1; }, 1},
    {"rage-skill immunity against a rage skill", 3, 10000, true, 1,
     [](BattleObj& a, BattleObj& t) {
         // Without the immunity this hit would deal 90. An immune target still takes 1, not 0.
         a.agiall = 2.0f;
         t.bimian = 1;
     },
     1},
    {"rage-skill immunity against a normal hit", 1, 10000, false, 1,
     [](BattleObj&, BattleObj& t) { t.bimian = 1; }, 40},
};

class BattleDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BattleDamageTest, FormulaGivesTheHandComputedDamage) {
    const DamageCase& c = GetParam();
    auto a = fighter(Stats{});
    auto t = fighter(Stats{});
    a->basehp = 100000;
    // Runs after the defaults, so a setup that lowers only hp leaves basehp at 100000; the
    // missing-hp and desperate rows rely on that.
    c.setup(*a, *t);
    DT_Skill skill;
    skill.setTpye(c.type);
    skill.setRange(c.range);
    skill.setIsbisha(c.bisha);
    EXPECT_EQ(a->getdamage(t.get(), &skill, c.targetCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Types, BattleDamageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so two rows must not differ in punctuation
                             // alone. The cast matters because isalnum is undefined for negative
                             // char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The attacker's conditional bonus buffs and fruits raise the damage against fitting targets.
class BattleDamageBonusTest : public BattleFixture {};

TEST_F(BattleDamageBonusTest, HeldBonusBuffAndFruitAddToTheHit) {
    BattleObj* a = put(true, 0);
    // Rage of exactly 100 sits on the edge of the buff's condition.
    BattleObj* t = put(false, 0, {.nuqi = 100});
    DT_Skill skill;
    skill.setTpye(1);
    skill.setRange(10000);
    EXPECT_EQ(a->getdamage(t, &skill, 1), 40);

    // Type 81: one more to the multiplier against a target with at most 100 rage.
    BuffBase* xiemo = a->apendbuff(BuffBase::create(battletest::descriptor(81, 999, 7)));
    ASSERT_NE(xiemo, nullptr);
    xiemo->doapend();
    EXPECT_EQ(a->getdamage(t, &skill, 1), 80);
    // One above the limit: the buff is still held, yet adds nothing, since the condition is tested
    // on each hit.
    t->nuqi = 101;
    EXPECT_EQ(a->getdamage(t, &skill, 1), 40);

    // A fruit of trigger type 4 adds half the magic attack against every target (condition 100),
    // but only on normal hits when its range is 1.
    wearFruit(a, R"({"vtype": 4, "vfanwei": 1, "vtiaojian": 100, "vaule": [50]})");
    // Half of matk 5000 is added flat. Rage is still 101, so the type 81 buff stays out of the
    // sum.
    EXPECT_EQ(a->getdamage(t, &skill, 1), 40 + 2500);
    // Only the flag changes; the type stays 1, so the base remains 40 and just the fruit drops
    // out.
    skill.setIsbisha(true);
    EXPECT_EQ(a->getdamage(t, &skill, 1), 40);
}

}  // namespace
