// One fighter in battle: what init reads, the rolls, hp and rage, and the buff list.
#include <map>
#include <set>

#include "Classes/Data/Heroes/CobjBase.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::descriptor;

// A fighter record that answers fixed attribute values.
class StubFighter : public CobjBase {
  public:
    // Takes the map by value, so a test passes kRecord and the stub keeps its own copy.
    explicit StubFighter(std::map<int, int> values) : values_(std::move(values)) {}
    // A kind that is missing from the map reads as 0, so kRecord lists only the attributes a test
    // cares about. The lookup goes through find because operator[] would insert and cannot be used
    // in a const method.
    int getvaule(PROPERTY kind) const override {
        auto it = values_.find(kind);
        return it == values_.end() ? 0 : it->second;
    }
    std::string getname() const override { return "stub"; }
    // Both skills are null here, so init has to accept a record without skills in every test that
    // uses this stub.
    DT_Skill* getNormalskill() const override { return nullptr; }
    DT_Skill* getBishaskill() const override { return nullptr; }
    std::string getAcionId() const override { return "stub_anim"; }
    std::string geticon() const override { return ""; }
    int getId() const override { return 4242; }

  private:
    std::map<int, int> values_;
};

// The three attack values differ by one, so mixing them up in init would show in patk, batk or
// matk. The four element attacks are distinct too, and their sum of 10 is small enough to be told
// apart from the base values.
const std::map<int, int> kRecord = {
    {PRO_LIFE, 1000},          {PRO_STRENGTH, 250},      {PRO_AGILITY, 150},     {PRO_INTELLIGENCE, 50},
    {PRO_PHYATT, 300},         {PRO_KILATT, 301},        {PRO_MAGATT, 302},      {PRO_PHYDEF, 100},
    {PRO_KILDEF, 101},         {PRO_MAGDEF, 102},        {PRO_CRIT, 1234},       {PRO_BLOCK, 99},
    {PRO_WIND_ATT, 1},         {PRO_THUNDER_ATT, 2},     {PRO_WATER_ATT, 3},     {PRO_FIRE_ATT, 4},
    {PRO_PHYATT_RATIO, 12500}, {PRO_KILDEF_RATIO, 2500}, {PRO_INITIAL_RAGE, 30}, {PRO_FINAL_DAMAGE, 7},
    {PRO_RAGE_DAMAGE, 500},
};

TEST(BattleObjTest, InitReadsTheRecord) {
    StubFighter record(kRecord);
    BattleObj f;
    f.init(&record, false, 1);
    EXPECT_EQ(f.id, 4242);
    EXPECT_EQ(f.hp, 1000);
    EXPECT_EQ(f.getmaxhp(), 1000);
    EXPECT_EQ(f.nuqi, 30);
    // Strength, agility and intelligence come out divided by 100: 250 becomes 2.5.
    EXPECT_FLOAT_EQ(f.strall, 2.5f);
    EXPECT_FLOAT_EQ(f.agiall, 1.5f);
    EXPECT_FLOAT_EQ(f.intall, 0.5f);
    // 300 + 1 + 2 + 3 + 4 = 310; the same 10 is added to batk and matk below.
    EXPECT_EQ(f.patk, 310);  // plus the four elements
    EXPECT_EQ(f.batk, 311);
    EXPECT_EQ(f.matk, 312);
    EXPECT_EQ(f.pdef, 100);
    // Ratios are held in ten-thousandths: 12500 / 10000 = 1.25, and the rage damage of 500 becomes
    // 0.05 in the same way.
    EXPECT_FLOAT_EQ(f.patktf, 1.25f);
    EXPECT_FLOAT_EQ(f.bdeftf, 0.25f);
    EXPECT_FLOAT_EQ(f.nuqishanghai, 0.05f);
    EXPECT_EQ(f.zuizhongshanghai, 7);
    EXPECT_EQ(f.baoji, 17);
    EXPECT_EQ(f.gedang, 1);
    EXPECT_EQ(f.shanbi, 1);
    EXPECT_EQ(f.acionid, "stub_anim");
}

// The fruit list holds each worn fruit followed by its own sub-fruits, not theirs.
TEST(BattleObjTest, FruitListTakesWornFruitsAndTheirSubFruits) {
    StubFighter record(kRecord);
    auto worn = std::make_unique<EMGuoshiObj>();
    // The raw pointers are taken before the moves below, since worn and third are null once the
    // record owns the fruits.
    EMGuoshiObj* wornSeen = worn.get();
    worn->zuhevec.push_back(std::make_unique<EMGuoshiObj>());
    worn->zuhevec.push_back(std::make_unique<EMGuoshiObj>());
    EMGuoshiObj* sub = worn->zuhevec[0].get();
    // This fruit sits two levels below the worn one and must stay out of the list, which would
    // otherwise hold five entries.
    sub->zuhevec.push_back(std::make_unique<EMGuoshiObj>());
    EMGuoshiObj* second = worn->zuhevec[1].get();
    auto third = std::make_unique<EMGuoshiObj>();
    EMGuoshiObj* thirdSeen = third.get();
    record.setEmo1(std::move(worn));
    // The second place is left unfilled, so the list has to close up over a missing fruit rather
    // than hold a null.
    record.setEmo3(std::move(third));
    BattleObj f;
    f.init(&record, false, 1);
    // Order matters as well as content: a worn fruit, its direct sub-fruits in their own order,
    // then the next worn fruit. The pointers lead into the record, so it has to outlive f.
    EXPECT_EQ(f.guoshis, (std::vector<EMGuoshiObj*>{wornSeen, sub, second, thirdSeen}));
}

// The first three fields are the inputs of init and the rest the values expected after it, all
// starting from kRecord.
struct StrengthCase {
    bool own;
    bool jianyu;
    int nandu;
    int hp;
    int patk;
    int pdef;
    int nuqi;
};

class BattleStrengthTest : public ::testing::TestWithParam<StrengthCase> {};

// Enemies grow on a prison-tower floor and with the difficulty, each step truncated on its own.
TEST_P(BattleStrengthTest, EnemiesAreStrengthened) {
    const StrengthCase& c = GetParam();
    StubFighter record(kRecord);
    BattleObj f;
    // The side has to be set before init, because the growth is applied there and spares own
    // fighters: the first case has both jianyu and difficulty 3 and still keeps 1000 hp.
    f.iswofang = c.own;
    f.init(&record, c.jianyu, c.nandu);
    EXPECT_EQ(f.hp, c.hp);
    // basehp grows together with hp, so a strengthened enemy starts at full health.
    EXPECT_EQ(f.basehp, c.hp);
    EXPECT_EQ(f.patk, c.patk);
    EXPECT_EQ(f.pdef, c.pdef);
    EXPECT_EQ(f.nuqi, c.nuqi);
}

// The factors multiply. For hp, jianyu gives x 2 and difficulty 3 gives x 4, so both give 1000 x 2
// x 4 = 8000. Difficulty 2 raises attack to 310 x 1.2 = 372 and leaves defence at 100. Initial
// rage drops from 30 to 25 at difficulty 3 only.
INSTANTIATE_TEST_SUITE_P(Cases, BattleStrengthTest,
                         ::testing::Values(StrengthCase{true, true, 3, 1000, 310, 100, 30},
                                           StrengthCase{false, false, 1, 1000, 310, 100, 30},
                                           StrengthCase{false, true, 1, 2000, 403, 120, 30},
                                           StrengthCase{false, false, 2, 2000, 372, 100, 30},
                                           StrengthCase{false, false, 3, 4000, 465, 120, 25},
                                           // 310 x 1.3 = 403, x 1.5 = 604; 100 x 1.2 = 120, x 1.2 = 144
                                           StrengthCase{false, true, 3, 8000, 604, 144, 25}));

TEST(BattleObjTest, RollsSucceedBelowTheChance) {
    BattleObj f;
    f.baoji = 17;
    f.gedang = 0;
    f.shanbi = 100;
    // Each roll uses up one scripted draw and succeeds when the draw is strictly below the chance.
    // With 17, a draw of 16 succeeds and 17 fails; a chance of 0 fails even on 0, and 100 succeeds
    // even on 99.
    vorlan::Random::shared().script({16, 17, 0, 99});
    EXPECT_TRUE(f.isbaoji());
    EXPECT_FALSE(f.isbaoji());
    EXPECT_FALSE(f.isgedang());
    EXPECT_TRUE(f.ismiss());
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
}

TEST(BattleObjTest, HpAndRage) {
    auto f = battletest::fighter({.hp = 1000, .nuqi = 99});
    EXPECT_FALSE(f->canbisha());
    f->nuqi = 150;
    // A rage of 99 was too little and 150 is enough, but a raised chenmo blocks the strike
    // whatever the rage.
    EXPECT_TRUE(f->canbisha());
    f->chenmo = 1;
    EXPECT_FALSE(f->canbisha());
    f->nuqi = 30;
    // Taking 50 from 30 stops at 0 instead of going negative.
    f->hurtsp(50);
    EXPECT_EQ(f->nuqi, 0);
    // While tuoli is raised, rage gains are dropped, so the 25 below leaves nuqi at 0.
    f->tuoli = 1;
    f->addnuqi(25);
    EXPECT_EQ(f->nuqi, 0);
    // hpxishu scales the maximum, 1000 x 1.5 = 1500, and healing is capped at that new maximum.
    f->hpxishu = 1.5f;
    f->addhp(5000);
    EXPECT_EQ(f->hp, 1500);
    // hurthp answers whether the blow killed: 1499 of 1500 leaves 1 hp and gives false, and the
    // next point gives true.
    EXPECT_FALSE(f->hurthp(1499));
    EXPECT_TRUE(f->hurthp(1));
    EXPECT_TRUE(f->isdead);
    EXPECT_EQ(f->hp, 0);
}

TEST(BattleObjTest, RevivingDeathHookKeepsTheFighterAlive) {
    auto f = battletest::fighter({.hp = 1000});
    BuffBase* revive = f->apendbuff(BuffBase::create(descriptor(121, 999, 50)));
    ASSERT_NE(revive, nullptr);
    // The hook steps in inside hurthp, so the caller gets false and does not treat the fighter as
    // dead. The blow exceeds the hp fivefold, yet the fighter comes back with 50 percent of 1000,
    // which is 500.
    EXPECT_FALSE(f->hurthp(5000));
    EXPECT_EQ(f->hp, 500);
    EXPECT_FALSE(f->isdead);
}

TEST(BattleObjTest, MergingKindLengthensTheHeldBuff) {
    auto f = battletest::fighter();
    BuffBase* first = f->apendbuff(BuffBase::create(descriptor(23, 2)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caster, f.get());  // no caster given: the holder
    // A null result means that the new buff was merged into the held one, so callers must check
    // before using the pointer. The held buff ends up with 5 rounds, not 2 + 5 = 7.
    EXPECT_EQ(f->apendbuff(BuffBase::create(descriptor(23, 5))), nullptr);
    EXPECT_EQ(f->buffs.size(), 1u);
    EXPECT_EQ(first->huihe, 5);
    // Stuns do not merge: two stuns are two buffs.
    f->apendbuff(BuffBase::create(descriptor(4, 1)));
    f->apendbuff(BuffBase::create(descriptor(4, 1)));
    EXPECT_EQ(f->buffs.size(), 3u);
}

// A fresh buff is not ticked; an icon is reported gone only when no held buff still shows it.
TEST(BattleObjTest, TickSkipsFreshBuffsAndReportsVanishedIconsOnce) {
    auto f = battletest::fighter();
    // Mirrors the two steps of giving a buff: apendbuff puts it in the list, doapend applies its
    // effect. The result is not checked for null, so hold suits only kinds that do not merge, such
    // as 12.
    auto hold = [&](int type, int rounds) {
        BuffBase* b = f->apendbuff(BuffBase::create(descriptor(type, rounds, 3)));
        b->doapend();
        return b;
    };
    BuffBase* poison = hold(12, 1);
    const std::string icon = poison->geticon();
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(f->round().isZero());
    EXPECT_EQ(f->buffs.size(), 1u);
    // ready ends the fresh state, so the poison ticks in the next round call; the buff added after
    // it does not.
    f->ready();
    hold(12, 3);  // fresh, same icon
    const HpSp tick = f->round();
    // A single tick of 5000 shows that the older poison alone was counted; two would give 10000.
    // That poison had one round and is now gone, but its icon is still shown by the newer one.
    EXPECT_EQ(tick.hp, 100000 / 20);
    EXPECT_EQ(f->buffs.size(), 1u);
    EXPECT_TRUE(f->removeicons.empty());
    // The remaining buff lasts three rounds and goes in the third call. Its icon is then reported
    // a single time.
    f->ready();
    f->round();
    f->round();
    f->round();
    EXPECT_TRUE(f->buffs.empty());
    EXPECT_EQ(f->removeicons, std::vector<std::string>{icon});
}

TEST(BattleObjTest, CleanseRemovesOnlyDebuffsAndUndoesThem) {
    auto f = battletest::fighter();
    // doapend raises the counters, so the two stuns give xuanyun 2. Removing the buffs has to
    // lower the counters again, or the fighter would stay stunned without a stun.
    for (int type : {4, 4, 15, 20}) {
        BuffBase* b = f->apendbuff(BuffBase::create(descriptor(type, 5, 1)));
        ASSERT_NE(b, nullptr);
        b->doapend();
    }
    ASSERT_EQ(f->xuanyun, 2);
    f->removeallbadbuff();
    EXPECT_EQ(f->xuanyun, 0);
    EXPECT_EQ(f->chenmo, 0);
    ASSERT_EQ(f->buffs.size(), 1u);
    EXPECT_EQ(f->buffs.front()->type, 15);
    // A set drops repeats, so equal sizes mean that no icon is listed twice, although two buffs of
    // type 4 were removed.
    std::set<std::string> vanished(f->removeicons.begin(), f->removeicons.end());
    EXPECT_EQ(vanished.size(), f->removeicons.size());
}

TEST(BattleObjTest, FruitConditionsAskTheTarget) {
    auto f = battletest::fighter({.nuqi = 74});
    EXPECT_TRUE(f->manzugstj(100));
    EXPECT_TRUE(f->manzugstj(7));
    EXPECT_FALSE(f->manzugstj(5));
    EXPECT_FALSE(f->manzugstj(1));
    EXPECT_FALSE(f->manzugstj(2));
    EXPECT_FALSE(f->manzugstj(3));
    // Condition 5 turns true exactly at 75 rage: it was false at 74.
    f->nuqi = 75;
    EXPECT_TRUE(f->manzugstj(5));
    // No doapend follows these three, so being in the buff list is enough to satisfy condition 1,
    // which was false above.
    f->apendbuff(BuffBase::create(descriptor(12, 2)));
    f->apendbuff(BuffBase::create(descriptor(3, 2)));
    f->apendbuff(BuffBase::create(descriptor(19, 2)));
    EXPECT_TRUE(f->manzugstj(1));
    EXPECT_TRUE(f->manzugstj(4));
    EXPECT_TRUE(f->manzugstj(6));
    EXPECT_TRUE(f->includebuficon(""));
}

}  // namespace
