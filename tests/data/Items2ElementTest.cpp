// Elements: the bonus grows by one step per level from level 0, the gold upgrade stops at 30.
#include <gtest/gtest.h>

#include "Classes/Data/Items/YuansuObj.h"
#include "tests/data/Items2Fixture.h"

namespace {

// Checks elements against a table of four rows: the bonus at a level, the gold upgrade, the save
// object and the display fields. An element gets its definition through init and its level through
// setLv or a save, while the gold lies in the shared game data, where upgrage takes its payment.
// The tables are set up again for each test, so no level or balance carries over.
constexpr int kBlade = 2300001;  // attack element, [6, 40]
constexpr int kTwin = 2300002;   // two physical-attack entries, 10 and 5

class ElementTest : public Items2Fixture {
  protected:
    void SetUp() override {
        // basePhyAtt is there to be ignored: a blade at level 0 must give the 40 of its pro list
        // and nothing of the 999.
        table("Data/DT_Yuansu", R"({
            "2300001": {"name": "锋", "itemSmall": "ys1", "quality": 2, "type": 1, "pro": [[6, 40]],
                        "basePhyAtt": 999},
            "2300002": {"name": "双", "type": 4, "pro": [[6, 10], [6, 5], [9, 3]]},
            "2300003": {"type": 6}, "2300004": {"type": 8}
        })");
    }
};

TEST_F(ElementTest, BonusIsLevelPlusOneTimesEachMatchingEntry) {
    // kTwin at level 2 gives (2 + 1) * (10 + 5) = 45, and at level 30 its kind 9 gives 31 * 3 =
    // 93.
    struct Case {
        int id, lv;
        PROPERTY p;
        int expected;
    } cases[] = {
        {kBlade, 0, PRO_PHYATT, 40}, {kBlade, 9, PRO_PHYATT, 400}, {kBlade, 9, PRO_PHYDEF, 0},
        {kTwin, 2, PRO_PHYATT, 45},  {kTwin, 30, PRO_PHYDEF, 93},  {kBlade, 30, PRO_PHYATT, 1240},
    };
    for (const Case& c : cases) {
        YuansuObj ys;
        ys.init(c.id);
        ys.setLv(c.lv);
        EXPECT_EQ(ys.getvaule(c.p), c.expected) << c.id << " lv " << c.lv << " kind " << c.p;
    }
}

TEST_F(ElementTest, UpgradeCostsFiveHundredGoldUpToLevelThirty) {
    // With all set, levels are bought until the gold or the cap stops it: 1600 gold buys three and
    // leaves 100, and from level 27 three levels take 1500. The result is true when at least one
    // level was bought.
    struct Case {
        int lv, gold;
        bool all, result;
        int lvAfter, goldAfter;
    } cases[] = {
        {29, 500, false, true, 30, 0}, {30, 5000, false, false, 30, 5000}, {0, 1600, true, true, 3, 100},
        {0, 499, true, false, 0, 499}, {27, 50000, true, true, 30, 48500}, {5, 1000, false, true, 6, 500},
    };
    for (const Case& c : cases) {
        gold(c.gold);
        YuansuObj ys;
        ys.init(kBlade);
        ys.setLv(c.lv);
        EXPECT_EQ(ys.upgrage(c.all), c.result) << "lv " << c.lv << " gold " << c.gold;
        EXPECT_EQ(ys.getLv(), c.lvAfter) << "lv " << c.lv << " gold " << c.gold;
        EXPECT_EQ(gold(), c.goldAfter) << "lv " << c.lv << " gold " << c.gold;
    }
}

TEST_F(ElementTest, SaveObjectRoundTripsAndDamageReadsZero) {
    YuansuObj ys;
    ys.init(kTwin);
    ys.setLv(12);
    Json::Value saved;
    ys.tojson(saved);
    // Only the id and the level are saved; the bonus is read from the definition again after
    // loading.
    EXPECT_EQ(saved, vorlan::testing::json(R"({"id": 2300002, "lv": 12})"));
    YuansuObj back;
    back.init(saved);
    EXPECT_EQ(back.id, kTwin);
    EXPECT_EQ(back.getLv(), 12);
    EXPECT_EQ(back.getvaule(PRO_PHYATT), ys.getvaule(PRO_PHYATT));

    YuansuObj damaged;
    // Members of the wrong JSON type must read as zero instead of throwing, which leaves level 0
    // and no bonus.
    EXPECT_NO_THROW(damaged.init(vorlan::testing::json(R"({"id": [2300002], "lv": {"a": 1}})")));
    EXPECT_EQ(damaged.getLv(), 0);
    EXPECT_EQ(damaged.getvaule(PRO_PHYATT), 0);
}

TEST_F(ElementTest, TypeNamesByDisplayGroup) {
    const std::pair<int, const char*> cases[] = {
        {kBlade, "攻击型"}, {kTwin, "防御型"}, {2300003, "生命型"}, {2300004, "技能型"}};
    for (const auto& [id, name] : cases) {
        YuansuObj ys;
        ys.init(id);
        EXPECT_EQ(ys.gettypename(), name) << id;
    }
    YuansuObj blade;
    blade.init(kBlade);
    EXPECT_EQ(blade.getnamecolor(), (vorlan::Color3B{0, 255, 0}));
    EXPECT_EQ(blade.getname(), "锋");
    EXPECT_EQ(blade.geticon(), "ys1");
}

}  // namespace
