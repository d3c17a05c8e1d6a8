/*
 * Checks gem bonuses, level prices, levelling and saving against small JSON tables installed
 * before each test. A gem is initialised by id, and its upgrade row prices the step to the next
 * level. Levelling moves experience from a balance held by the game data into the gem, so level,
 * balance and getAllmoney are checked together. The balance does not belong to the gem, so each
 * levelling sets it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Data/Items/GemObj.h"
#include "tests/data/ItemsFixture.h"

namespace {

constexpr int kGem = 40001;        // weapon gem, upgrade row 1
constexpr int kOrphanGem = 40002;  // its upgrade row is missing

class ItemsGem : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        setTable("gemdata", R"({
            "40001": {"name": "红宝石", "targetType": 1, "baseValue": 100, "upgradeID": 1, "sellNum": 50,
                      "quality": 4, "pro": [[6, 20], [6, 30], [9, 5]]},
            "40002": {"name": "暗石", "targetType": 7, "upgradeID": 8},
            "40003": {"name": "裂石", "targetType": 7, "upgradeID": 2}})");
        // Level L → L + 1 costs 10 × L.
        Json::Value row(Json::arrayValue);
        // Entry 0 prices the step from level 1, so the 49 entries end with 490 for the step from
        // 49 to 50.
        for (int l = 1; l < 50; ++l) row.append(10 * l);
        Json::Value exp;
        exp["1"] = row;
        exp["2"] = vorlan::testing::json("[-3000000000]");  // damaged: below the smallest int
        table("expdata", exp);
    }
};

TEST_F(ItemsGem, NewGemAndItsBonus) {
    GemObj gem;
    gem.init(kGem);
    EXPECT_EQ(gem.getLv(), 1);
    EXPECT_EQ(gem.getAllmoney(), 50);
    EXPECT_EQ(gem.gettype(), EQ_WEAPON);
    EXPECT_EQ(gem.geteqtypename(), "武器");
    EXPECT_EQ(gem.getQuality(), 4);
    gem.setLv(3);
    // Two pro entries carry this bonus type, and each adds the base value for itself: 160 + 190 =
    // 350.
    EXPECT_EQ(gem.getvaule(PRO_PHYATT), (20 * 3 + 100) + (30 * 3 + 100));
    EXPECT_EQ(gem.getvaule(PRO_PHYDEF), 5 * 3 + 100);
    EXPECT_EQ(gem.getvaule(PRO_LIFE), 0);
    // At this level the sum is far beyond an int, so it has to stop at the largest int instead of
    // wrapping.
    gem.setLv(kItemIntCap);
    EXPECT_EQ(gem.getvaule(PRO_PHYATT), INT32_MAX);
}

TEST_F(ItemsGem, NextCostByLevel) {
    struct Case {
        int lv, cost;
    };
    // Past the end of the row the price is a flat 999'999, and below level 1 it is 0. Neither
    // counts as a fault, unlike the missing row further down.
    const Case cases[] = {{1, 10},       {2, 20}, {49, 490}, {50, 999'999},
                          {99, 999'999}, {0, 0},  {-5, 0},   {INT32_MIN, 0}};
    for (const auto& c : cases) {
        GemObj gem;
        gem.init(kGem);
        gem.setLv(c.lv);
        EXPECT_EQ(gem.getnext(), c.cost) << c.lv;
    }
    EXPECT_EQ(faults(), 0);
    GemObj orphan;
    orphan.init(kOrphanGem);
    EXPECT_EQ(orphan.getnext(), 0);
    EXPECT_GT(faults(), 0);
}

TEST_F(ItemsGem, UpgradePaysGemExperience) {
    struct Case {
        int lv, exp;
        bool all, ok;
        int lvAfter, expAfter;
    };
    const Case cases[] = {
        {1, 60, true, true, 4, 0},  // 10 + 20 + 30: exactly three levels
        {1, 59, true, true, 3, 29},
        {1, 60, false, true, 2, 50},
        {3, 29, false, false, 3, 29},
        {49, 2'000'000, true, true, 51, 2'000'000 - 490 - 999'999},
        {100, 2'000'000'000, false, false, 100, 2'000'000'000},
        {99, 999'999, true, true, 100, 0},
    };
    for (const auto& c : cases) {
        GemObj gem;
        gem.init(kGem);
        gem.setLv(c.lv);
        gd->setBaoshiexp(c.exp);
        EXPECT_EQ(gem.upgrage(c.all), c.ok) << c.lv << "/" << c.exp;
        EXPECT_EQ(gem.getLv(), c.lvAfter);
        EXPECT_EQ(gd->getBaoshiexp(), c.expAfter);
        EXPECT_EQ(gem.getAllmoney(), 50 + (c.exp - c.expAfter));
    }
}

TEST_F(ItemsGem, AHugeNegativeCostNeverOverflowsThePayment) {
    GemObj gem;
    gem.init(40003);
    gd->setBaoshiexp(0);
    // Paying a negative price adds to the balance, which must end at the cap.
    EXPECT_TRUE(gem.upgrage(false));
    EXPECT_EQ(gem.getLv(), 2);
    EXPECT_EQ(gd->getBaoshiexp(), kItemIntCap);
}

TEST_F(ItemsGem, SaveObjectRoundTripAndDamage) {
    GemObj gem;
    gem.init(kGem);
    gem.setLv(12);
    gem.setAllmoney(777);
    Json::Value saved;
    gem.tojson(saved);
    EXPECT_EQ(saved, vorlan::testing::json(R"({"id": 40001, "allmoney": 777, "lv": 12})"));
    GemObj back;
    back.init(saved);
    EXPECT_EQ(back.getLv(), 12);
    EXPECT_EQ(back.getAllmoney(), 777);
    EXPECT_EQ(back.getname(), "红宝石");

    for (const char* text : {R"("x")", R"({"id": {}, "lv": "9", "allmoney": [1]})", R"({"lv": 3e12})"}) {
        GemObj damaged;
        EXPECT_NO_THROW(damaged.init(vorlan::testing::json(text))) << text;
        EXPECT_LE(damaged.getLv(), kItemIntCap);
    }
    // A level below 1 reads as 1: below it every level cost nothing, and levelling everything walked
    // up through two billion levels.
    GemObj low;
    low.init(vorlan::testing::json(R"({"id": 40001, "lv": -2000000000})"));
    EXPECT_EQ(low.getLv(), 1);
    // Level 1 takes 10 of the 15, and the 5 left cannot pay the 20 for level 3.
    gd->setBaoshiexp(15);
    EXPECT_TRUE(low.upgrage(true));
    EXPECT_EQ(low.getLv(), 2);
    EXPECT_EQ(gd->getBaoshiexp(), 5);
}

}  // namespace
