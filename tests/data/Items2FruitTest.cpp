// Fruits: the gold upgrade to level 10, the attribute sum, the battle getters at the fruit's level,
// and combination fruits whose sub-fruits follow the fruit's level through upgrades, saves and a
// change of id.
#include <gtest/gtest.h>

#include "Classes/Data/Items/EMGuoshiObj.h"
#include "tests/data/Items2Fixture.h"

namespace {

// Checks fruits against a small table: the paid upgrade, the attribute sum, the battle getters,
// the description and the sub-fruits of a combination fruit. A fruit finds its definition by id in
// init and builds its sub-fruits from the zuhe list there, and setLv, qianghua and loading a save
// keep those at the fruit's own level. Gold is taken from the shared game data, so the upgrade
// tests set the balance before they call qianghua.
constexpr int kPlain = 80001;  // two physical-attack entries and per-level battle lists
constexpr int kCombo = 80010;  // sub-fruits 80011 and 80012
constexpr int kOther = 80020;  // sub-fruit 80021
constexpr int kLoop = 80030;   // lists itself and 80031, which lists 80030 again

class FruitTest : public Items2Fixture {
  protected:
    void SetUp() override {
        // Lists such as fixedSkills and vaule hold one entry per level, starting at level 0, and
        // are shorter than the level cap on purpose. vfanwei, vtype and vtiaojian are single
        // numbers that do not depend on the level.
        table("Data/Data_EMGS", R"({
            "80001": {"name": "烈焰果", "itemSmall": "gs1", "quality": 5,
                      "pro": [[6, 100, 10], [6, 50, 5], [9, 20, 2]],
                      "fixedSkills": [101, 102, 103], "galv": [10, 20, 30], "pluspg": [0, 7, 7],
                      "vaule": [5, 6, 7], "vfanwei": 2, "vtype": 4, "vtiaojian": 3},
            "80010": {"name": "合果", "zuhe": [80011, 80012], "pro": [[1, 10, 1]]},
            "80011": {"name": "子一", "pro": [[1, 1000, 1000]]},
            "80012": {"name": "子二"},
            "80020": {"name": "另果", "zuhe": [80021]},
            "80021": {"name": "子三"},
            "80030": {"zuhe": [80030, 80031]},
            "80031": {"zuhe": [80030]},
            "80040": {"info": "回复%d%%生命", "destp": 2, "vaule": [5, 6, 7]}
        })");
    }
};

TEST_F(FruitTest, UpgradeCostsFiveHundredGoldUpToLevelTen) {
    // A level costs 500. From level 8 with 1200 gold and all set, two levels reach the cap and
    // leave 200; from level 3 the same gold also buys two, because the 200 left over is too little
    // for a third.
    struct Case {
        int lv, gold;
        bool all, result;
        int lvAfter, goldAfter;
    } cases[] = {
        {9, 499, false, false, 9, 499}, {9, 500, false, true, 10, 0},      {8, 1200, true, true, 10, 200},
        {3, 1200, true, true, 5, 200},  {10, 5000, true, false, 10, 5000}, {0, 600, false, true, 1, 100},
    };
    for (const Case& c : cases) {
        gold(c.gold);
        EMGuoshiObj fruit;
        fruit.init(kPlain);
        fruit.setLv(c.lv);
        EXPECT_EQ(fruit.qianghua(c.all), c.result) << "lv " << c.lv << " gold " << c.gold;
        EXPECT_EQ(fruit.getLv(), c.lvAfter) << "lv " << c.lv << " gold " << c.gold;
        EXPECT_EQ(gold(), c.goldAfter) << "lv " << c.lv << " gold " << c.gold;
    }
}

TEST_F(FruitTest, BonusAddsBaseAndGrowthOfEveryMatchingEntry) {
    EMGuoshiObj fruit;
    fruit.init(kPlain);
    EXPECT_EQ(fruit.getLv(), 0);
    EXPECT_EQ(fruit.getvaule(PRO_PHYATT), 150);
    fruit.setLv(4);
    // Both entries of kind 6 count with base and growth: 100 + 4 * 10 and 50 + 4 * 5 make 210.
    EXPECT_EQ(fruit.getvaule(PRO_PHYATT), 210);
    EXPECT_EQ(fruit.getvaule(PRO_PHYDEF), 28);
    EXPECT_EQ(fruit.getvaule(PRO_LIFE), 0);
}

TEST_F(FruitTest, SubFruitsAddNoAttributes) {
    EMGuoshiObj combo;
    combo.init(kCombo);
    combo.setLv(2);
    // 10 + 2 * 1 from the fruit itself. Sub-fruit 80011 has 1000 and more of the same kind, so the
    // sum would jump if sub-fruits were counted.
    EXPECT_EQ(combo.getvaule(PRO_LIFE), 12);
}

TEST_F(FruitTest, BattleGettersReadTheFruitsLevelAndZeroPastAShortList) {
    EMGuoshiObj fruit;
    fruit.init(kPlain);
    EXPECT_EQ(fruit.getskill(), 101);
    EXPECT_EQ(fruit.getskillgl(), 10);
    EXPECT_EQ(fruit.getpluspg(), 0);
    fruit.setLv(2);
    // The level is the index without any offset, so level 2 reads the third entry of each list.
    EXPECT_EQ(fruit.getskill(), 103);
    EXPECT_EQ(fruit.getskillgl(), 30);
    EXPECT_EQ(fruit.getpluspg(), 7);
    EXPECT_EQ(fruit.getgsv(), 7);
    EXPECT_EQ(fruit.getplusbg(), 0);  // list absent
    fruit.setLv(7);                   // lists of three entries
    EXPECT_EQ(fruit.getskill(), 0);
    EXPECT_EQ(fruit.getgsv(), 0);
    EXPECT_EQ(fruit.getgspw(), 2);
    EXPECT_EQ(fruit.getgstp(), 4);
    EXPECT_EQ(fruit.getgstj(), 3);
}

TEST_F(FruitTest, DescriptionIsTheDefinitionsTextAtTheFruitsLevel) {
    EMGuoshiObj fruit;
    fruit.init(80040);
    fruit.setLv(1);
    // The number comes from vaule at level 1, which is 6, and the doubled percent sign in the text
    // becomes a single one.
    EXPECT_EQ(fruit.getdes(), "回复6%生命");
}

TEST_F(FruitTest, CombinationFruitComesBackFromItsSaveWithSubFruitsAtItsLevel) {
    EMGuoshiObj combo;
    combo.init(kCombo);
    combo.setLv(3);
    Json::Value saved;
    combo.tojson(saved);
    // Sub-fruits are not saved. Loading builds them again from the definition and must then hand
    // them the saved level, or they would stay at 0.
    EXPECT_EQ(saved, vorlan::testing::json(R"({"id": 80010, "lv": 3})"));

    EMGuoshiObj back;
    back.init(saved);
    ASSERT_EQ(back.zuhevec.size(), 2u);
    EXPECT_EQ(back.zuhevec[0]->getId(), 80011);
    EXPECT_EQ(back.zuhevec[1]->getId(), 80012);
    for (const auto& sub : back.zuhevec) EXPECT_EQ(sub->getLv(), 3);

    // The gold is enough for one level only, so raising the sub-fruits along with the fruit costs
    // nothing extra.
    gold(500);
    EXPECT_TRUE(back.qianghua(false));
    for (const auto& sub : back.zuhevec) EXPECT_EQ(sub->getLv(), 4);
}

TEST_F(FruitTest, ReinitialisedFruitDropsOldSubFruitsAndGivesTheNewOnesItsLevel) {
    EMGuoshiObj fruit;
    fruit.init(kCombo);
    fruit.setLv(6);
    fruit.candown = false;
    // A second init changes the definition and the sub-fruits but keeps the level and candown. The
    // new sub-fruit has to receive level 6 during init, as no setLv follows.
    fruit.init(kOther);
    EXPECT_EQ(fruit.getId(), kOther);
    EXPECT_EQ(fruit.getname(), "另果");
    EXPECT_EQ(fruit.getLv(), 6);
    EXPECT_FALSE(fruit.candown);
    ASSERT_EQ(fruit.zuhevec.size(), 1u);
    EXPECT_EQ(fruit.zuhevec[0]->getId(), 80021);
    EXPECT_EQ(fruit.zuhevec[0]->getLv(), 6);

    fruit.init(kPlain);
    EXPECT_TRUE(fruit.zuhevec.empty());
}

TEST_F(FruitTest, CombinationListsThatLeadBackToTheFruitEndThere) {
    EMGuoshiObj loop;
    loop.init(kLoop);
    // The fruit's own id in its list is skipped, and 80031 does not build 80030 again. Without
    // this stop, building the sub-fruits would never end.
    ASSERT_EQ(loop.zuhevec.size(), 1u);
    EXPECT_EQ(loop.zuhevec[0]->getId(), 80031);
    EXPECT_TRUE(loop.zuhevec[0]->zuhevec.empty());
}

TEST_F(FruitTest, DamagedSaveObjectsNeverThrow) {
    // Among these are an id given as text, a list as level, a number far below the int range, and
    // two roots that are not objects. The getters run afterwards too, because a damaged save must
    // leave a fruit that can still be asked.
    const char* damaged[] = {R"({"id": "80001", "lv": [3]})", R"({"id": 80001, "lv": -4e20})", R"(null)",
                             R"([80001, 3])"};
    for (const char* text : damaged) {
        EMGuoshiObj fruit;
        EXPECT_NO_THROW(fruit.init(vorlan::testing::json(text))) << text;
        EXPECT_NO_THROW(fruit.getvaule(PRO_PHYATT)) << text;
        EXPECT_NO_THROW(fruit.getskill()) << text;
        EXPECT_NO_THROW(fruit.getdes()) << text;
    }
}

}  // namespace
