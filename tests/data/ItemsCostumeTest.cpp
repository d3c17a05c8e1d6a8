/*
 * Checks the costume object from its table row through attribute bonuses and strengthening to the
 * save object. The bonuses follow from kind and level, and the save holds just id and level, so
 * loading takes the name and other details from the table again.
 */
#include <gtest/gtest.h>

#include "Classes/Data/Items/ShizhuangObj.h"
#include "tests/data/ItemsFixture.h"

namespace {

class ItemsCostume : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        setTable("shizhuangdata", R"({"2100001": {"name": "海风礼服", "quality": 2, "Dresshero": 11003,
                                               "actionId": "hero3_sz1", "itemSmall": "sz1.png"}})");
    }
};

TEST_F(ItemsCostume, BonusesByKindAndLevel) {
    struct Case {
        int kind, lv, now, next;
    };
    // Life starts at 5000 and gains 300 a level, so level 10 gives 8000 and the next 8300. Kinds 3
    // and 5 gain 100 on 250; the others with a bonus gain 30 on 500, as 560 at level 2 shows.
    const Case cases[] = {
        {1, 0, 5000, 5300},  {3, 0, 250, 350},   {6, 0, 500, 530},  {1, 10, 8000, 8300},
        {5, 10, 1250, 1350}, {11, 10, 800, 830}, {35, 2, 560, 590}, {40, 0, 500, 530},
        {2, 5, 0, 0},        {12, 5, 0, 0},      {41, 5, 0, 0},     {1, kItemIntCap, INT32_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        ShizhuangObj costume;
        costume.init(2100001);
        costume.setLv(c.lv);
        EXPECT_EQ(costume.getvaule(PROPERTY(c.kind)), c.now) << c.kind << "@" << c.lv;
        EXPECT_EQ(costume.getnextvaule(PROPERTY(c.kind)), c.next) << c.kind << "@" << c.lv;
    }
}

TEST_F(ItemsCostume, DefinitionStrengtheningAndSave) {
    ShizhuangObj costume;
    costume.init(2100001);
    EXPECT_EQ(costume.getLv(), 0);
    EXPECT_EQ(costume.getdresshere(), 11003);
    EXPECT_EQ(costume.getActionId(), "hero3_sz1");
    EXPECT_EQ(costume.getQuality(), 6);
    EXPECT_EQ(costume.getIcon(), "sz1.png");
    costume.qianghua();
    costume.qianghua();
    EXPECT_EQ(costume.getLv(), 2);

    Json::Value saved;
    costume.tojson(saved);
    EXPECT_EQ(saved, vorlan::testing::json(R"({"id": 2100001, "lv": 2})"));
    ShizhuangObj back;
    back.init(saved);
    EXPECT_EQ(back.getLv(), 2);
    EXPECT_EQ(back.getname(), "海风礼服");

    // Strengthening at the cap leaves the level there instead of passing it.
    back.setLv(kItemIntCap);
    back.qianghua();
    EXPECT_EQ(back.getLv(), kItemIntCap);

    ShizhuangObj damaged;
    EXPECT_NO_THROW(damaged.init(vorlan::testing::json(R"({"id": "2100001", "lv": {"x": 1}})")));
    EXPECT_EQ(damaged.getLv(), 0);
}

}  // namespace
