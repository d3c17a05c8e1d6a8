// Treasures: the gold upgrade capped by the leader's level, the free potential roll, the bonus
// sum and the save object.
#include <gtest/gtest.h>

#include "Classes/Data/Items/BaowuObj.h"
#include "tests/data/Items2Fixture.h"

namespace {

constexpr int kSea = 2200001;  // water treasure with base stats and one awakening entry
constexpr int kOdd = 2200002;  // a treasure whose type is outside 1..6

class TreasureTest : public Items2Fixture {
  protected:
    void SetUp() override {
        table("Data/Data_Baowu", R"({
            "2200001": {"name": "潮汐珠", "itemSmall": "bw1", "quality": 4, "type": 1, "lvLimit": 12,
                        "baseLife": 100, "lifePL": 10, "basePhyAtt": 50, "phyAttPL": 5,
                        "baseKilDef": 7, "kilDefPL": 1, "wakeProperties": [[6, 2]]},
            "2200002": {"name": "无名", "type": 9}
        })");
        // Value of one potential level by kind. Kind 1 has no row here.
        table("Data/Data_bwqn", R"({"6": 12, "9": 4, "25": 30})");
    }
};

struct UpgradeCase {
    int leaderLv, lv, gold;
    bool all;
    bool result;
    int lvAfter, goldAfter;
};

class TreasureUpgrade : public TreasureTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The cap is the leader's level divided by three with the remainder dropped: 29 gives 9 and
// refuses a level 9 treasure, 30 gives 10 and allows one step for 20 gold. With all set, steps
// repeat until gold or cap stops them, and the result is true if at least one was paid.
TEST_P(TreasureUpgrade, PaysTwentyGoldALevelBelowAThirdOfTheLeader) {
    const UpgradeCase c = GetParam();
    leaderLevel(c.leaderLv);
    gold(c.gold);
    BaowuObj bw;
    bw.init(kSea);
    bw.setLv(c.lv);
    EXPECT_EQ(bw.upgrage(c.all), c.result);
    EXPECT_EQ(bw.getLv(), c.lvAfter);
    EXPECT_EQ(gold(), c.goldAfter);
}

// 100 gold buys five levels, while 1000 stops at 60 / 3 = 20 after spending 400. A treasure
// already above the cap, 25 against 20, is refused but not lowered.
INSTANTIATE_TEST_SUITE_P(Cases, TreasureUpgrade,
                         ::testing::Values(UpgradeCase{29, 9, 100, false, false, 9, 100},
                                           UpgradeCase{30, 9, 100, false, true, 10, 80},
                                           UpgradeCase{60, 0, 100, true, true, 5, 0},
                                           UpgradeCase{60, 0, 1000, true, true, 20, 600},
                                           UpgradeCase{2, 0, 100, true, false, 0, 100},
                                           UpgradeCase{60, 0, 19, false, false, 0, 19},
                                           UpgradeCase{60, 25, 1000, true, false, 25, 1000}));

// A maximum roll takes each level from the slot's cap and draws just the kind. An extra draw for a
// level would shift the kinds that follow.
TEST_F(TreasureTest, MaxRollGivesEverySlotItsCap) {
    vorlan::Random::shared().script({0, 1, 2, 3, 4, 5, 6, 7});  // kinds only
    BaowuObj bw;
    bw.xilian(true);
    const int caps[] = {9, 12, 15, 18, 22, 26, 31, 37};
    ASSERT_EQ(bw.newprovec.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bw.newprovec[i].lv, caps[i]) << "slot " << i;
    EXPECT_EQ(bw.newprovec[0].pro, PRO_LIFE);
    EXPECT_EQ(bw.newprovec[7].pro, PRO_MAGATT);
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
}

// Every slot uses two draws, so eight slots need sixteen numbers. A level is its draw plus 1: 8
// reaches slot 0's cap of 9, and 36 reaches slot 7's cap of 37.
TEST_F(TreasureTest, RandomRollDrawsTheLevelBeforeTheKind) {
    // Slot 0: level 8 + 1, kind pool[29] (56); slot 7: level 36 + 1, kind pool[11] (25); others 1 and 1.
    vorlan::Random::shared().script({8, 29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36, 11});
    BaowuObj bw;
    bw.xilian(false);
    ASSERT_EQ(bw.newprovec.size(), 8u);
    EXPECT_EQ(bw.newprovec[0], baowuqianneng(56, 9));
    EXPECT_EQ(bw.newprovec[1], baowuqianneng(1, 1));
    EXPECT_EQ(bw.newprovec[7], baowuqianneng(25, 37));
    EXPECT_TRUE(bw.provec.empty());
}

TEST_F(TreasureTest, BonusSumsBaseStatPotentialsAndAwakening) {
    BaowuObj bw;
    bw.init(kSea);
    // init fills the current potentials itself, so known ones replace them here. Kind 6 appears
    // twice because entries of one kind must add up.
    bw.provec = {baowuqianneng(6, 5), baowuqianneng(9, 3), baowuqianneng(6, 1)};
    bw.setLv(4);
    // physical attack: 50 + 4 * 5, potentials (5 + 1) * 12, awakening 2 * 12
    EXPECT_EQ(bw.getvaule(PRO_PHYATT), 70 + 72 + 24);
    EXPECT_EQ(bw.getvaule(PRO_PHYDEF), 12);     // no base, potential 3 * 4
    EXPECT_EQ(bw.getvaule(PRO_KILDEF), 7 + 4);  // base only
    EXPECT_EQ(bw.getvaule(PRO_LIFE), 140);
    EXPECT_EQ(bw.getvaule(PRO_CRIT), 0);
    EXPECT_EQ(baowuqianneng(6, 5).getVaule(PRO_PHYDEF), 0);
}

// Accepting a slot copies from the pending set and keeps it there, so repeating the call gives the
// same result. Accepting all takes the whole set over and clears it, which ends the choice.
TEST_F(TreasureTest, AcceptingOnePotentialLeavesTheOthersAndThePendingRoll) {
    BaowuObj bw;
    bw.init(kSea);
    const auto before = bw.provec;
    bw.tihuan(3);  // no pending roll yet
    EXPECT_EQ(bw.provec, before);

    bw.xilian(true);
    const auto pending = bw.newprovec;
    bw.tihuan(3);
    bw.tihuan(3);
    bw.tihuan(8);   // outside: ignored
    bw.tihuan(-1);  // outside: ignored
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bw.provec[i], i == 3 ? pending[3] : before[i]) << "slot " << i;
    EXPECT_EQ(bw.newprovec, pending);

    bw.tihuanall();
    EXPECT_EQ(bw.provec, pending);
    EXPECT_TRUE(bw.newprovec.empty());
}

// prokey and prolv are parallel arrays with one entry per slot. Loading must put the saved
// potentials in place of any rolled for a new treasure.
TEST_F(TreasureTest, SaveObjectRoundTripsWithoutPendingPotentials) {
    BaowuObj bw;
    bw.init(kSea);
    bw.setLv(7);
    bw.xilian(false);
    Json::Value saved;
    bw.tojson(saved);
    EXPECT_EQ(saved["id"].asInt(), kSea);
    EXPECT_EQ(saved["lv"].asInt(), 7);
    ASSERT_EQ(saved["prokey"].size(), 8u);
    ASSERT_EQ(saved["prolv"].size(), 8u);

    BaowuObj back;
    back.init(saved);
    EXPECT_EQ(back.id, kSea);
    EXPECT_EQ(back.base, bw.base);
    EXPECT_EQ(back.getLv(), 7);
    EXPECT_EQ(back.provec, bw.provec);
    EXPECT_TRUE(back.newprovec.empty());
}

// The texts hold wrong value types, a number far beyond int, or a root that is not an object.
// Loading must still give bounded levels, since upgrades and bonus sums calculate with them.
TEST_F(TreasureTest, DamagedSaveObjectsReadAsEmpty) {
    const char* damaged[] = {
        R"({"id": 2200001, "lv": "nine", "prokey": "1,2", "prolv": {}})",
        R"({"id": 2200001, "lv": 1e30, "prokey": [6, 9, 25], "prolv": [2]})",
        R"([1, 2, 3])",
        R"("treasure")",
    };
    for (const char* text : damaged) {
        BaowuObj bw;
        EXPECT_NO_THROW(bw.init(vorlan::testing::json(text))) << text;
        EXPECT_LE(bw.getLv(), 2000000000) << text;
        for (const auto& q : bw.provec) EXPECT_GE(q.lv, 0) << text;
    }
    BaowuObj shortLevels;
    // Two kinds but one level: the second potential is kept at level 0 rather than dropped.
    shortLevels.init(vorlan::testing::json(R"({"id": 2200001, "prokey": [6, 9], "prolv": [2]})"));
    ASSERT_EQ(shortLevels.provec.size(), 2u);
    EXPECT_EQ(shortLevels.provec[1], baowuqianneng(9, 0));
}

TEST_F(TreasureTest, TypeNamesAndAnOutOfRangeTypeCountAsDark) {
    BaowuObj sea;
    sea.init(kSea);
    EXPECT_EQ(sea.gettype(), 1);
    EXPECT_EQ(sea.gettypename(), "水属性宝物");
    EXPECT_EQ(sea.getlvlimit(), 12);
    EXPECT_EQ(sea.getnamecolor(), (vorlan::Color3B{255, 255, 0}));
    BaowuObj odd;
    odd.init(kOdd);
    EXPECT_EQ(odd.gettype(), 6);
    EXPECT_EQ(odd.gettypename(), "暗属性宝物");
}

}  // namespace
