// Mounts: every owned mount adds its fixed attributes; only the one in use saves "eq".
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Items/ZuoqiObj.h"
#include "tests/data/Items2Fixture.h"

namespace {

// Checks that mounts sum the attribute pairs of their definition and that a save tells the mount
// in use from the others. own() puts a mount into the game data, which keeps ownership, and hands
// back a plain pointer that is good only while zuoqivec holds the mount. The whale's row carries a
// text and a one-number pair among its properties, which the sum has to survive.
class MountTest : public Items2Fixture {
  protected:
    void SetUp() override {
        table("Data/Data_Zuoqi", R"({
            "3000001": {"name": "海马", "icon": "zq1", "headId": 11, "bodyId": 12, "pos": 2,
                        "property": [[1, 500], [1, 300]]},
            "3000002": {"name": "鲸", "icon": "zq2", "headId": 21, "bodyId": 22, "pos": 0,
                        "property": [[6, 40], [1, 100], "broken", [9]]}
        })");
    }
    ZuoqiObj* own(int id) {
        auto m = std::make_unique<ZuoqiObj>();
        m->init(id);
        ZuoqiObj* raw = m.get();
        data()->zuoqivec.push_back(std::move(m));
        return raw;
    }
};

TEST_F(MountTest, BonusSumsTheDefinitionsPairsOfTheKind) {
    ZuoqiObj* seahorse = own(3000001);
    // The two pairs of kind 1 add up, 500 + 300.
    EXPECT_EQ(seahorse->getvaule(PRO_LIFE), 800);
    EXPECT_EQ(seahorse->getvaule(PRO_PHYATT), 0);
    ZuoqiObj* whale = own(3000002);
    EXPECT_EQ(whale->getvaule(PRO_PHYATT), 40);
    EXPECT_EQ(whale->getvaule(PRO_PHYDEF), 0);  // a pair without its value reads 0

    // The mount in use is marked both on the mount and in the game data, so both are set here.
    seahorse->eq = true;
    data()->eqzuoqi = seahorse;
    // 800 from the seahorse and 100 from the whale, which counts although it is not in use.
    EXPECT_EQ(data()->getzuoqitisheng(PRO_LIFE), 900);
}

TEST_F(MountTest, OnlyTheMountInUseSavesEqAndGetsItBack) {
    ZuoqiObj* seahorse = own(3000001);
    ZuoqiObj* whale = own(3000002);
    whale->eq = true;
    Json::Value a, b;
    seahorse->tojson(a);
    whale->tojson(b);
    // The key is left out, not written as false, so loading has to take its absence as false.
    EXPECT_EQ(a, vorlan::testing::json(R"({"id": 3000001})"));
    EXPECT_EQ(b, vorlan::testing::json(R"({"id": 3000002, "eq": true})"));

    ZuoqiObj loadedA, loadedB;
    loadedA.init(a);
    loadedB.init(b);
    EXPECT_FALSE(loadedA.eq);
    EXPECT_TRUE(loadedB.eq);
    EXPECT_EQ(loadedB.getId(), 3000002);
    EXPECT_EQ(loadedB.gethead(), 21);
    EXPECT_EQ(loadedB.getbody(), 22);
    EXPECT_EQ(loadedA.getpos(), 2);
    EXPECT_EQ(loadedA.getIcon(), "zq1");

    ZuoqiObj damaged;
    // A text in place of the boolean does not count as true.
    EXPECT_NO_THROW(damaged.init(vorlan::testing::json(R"({"id": "3000001", "eq": "yes"})")));
    EXPECT_FALSE(damaged.eq);
}

}  // namespace
