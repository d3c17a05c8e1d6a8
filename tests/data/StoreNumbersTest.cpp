// The stored numbers of the game data: their caps, the notification of the hero bar, sums that never
// wrap, and the small membership operations.
#include <gtest/gtest.h>

#include <climits>

#include "Classes/Data/Records/DT_zhenxing.h"
#include "engine/base/Notifications.h"
#include "tests/data/DataFixture.h"

namespace {

// Runs the setters and adders of GameData over one table of member pointers, so that each stored
// number meets the same boundary values, then checks the smaller operations by direct calls. SetUp
// subscribes to refreshherobar before the test body runs, and each post raises posts_. That count
// runs on through a whole test, so it is compared before and after a group of calls.
class StoreNumbers : public DataFixture {
  protected:
    int heroBarPosts() const { return posts_; }
    void SetUp() override {
        observation_ = vorlan::Notifications::shared().observe("refreshherobar", this,
                                                               [this](const std::any&) { ++posts_; });
    }
    int posts_ = 0;
    vorlan::Observation observation_;
};

struct Stored {
    const char* name;
    int (GameData::*get)() const;
    void (GameData::*set)(int);
    void (GameData::*add)(int);  // null: no add operation
    // Has to stay below INT_MAX, since the setter test computes cap + 1 in int.
    int cap;
    bool postsHeroBar;
};

const Stored kStored[] = {
    {"money", &GameData::getMoney, &GameData::setMoney, &GameData::addmoney, 2000000000, true},
    {"gold", &GameData::getRmbMoney, &GameData::setRmbMoney, &GameData::addrmbmoney, 50000, true},
    {"yueli", &GameData::getYueli, &GameData::setYueli, &GameData::addyueli, 2000000000, true},
    {"prestige", &GameData::getShengwang, &GameData::setShengwang, &GameData::addshengwang, 2000000000, true},
    {"gem exp", &GameData::getBaoshiexp, &GameData::setBaoshiexp, &GameData::addbaoshiexp, 2000000000, false},
    {"star exp", &GameData::getXinpanexp, &GameData::setXinpanexp, &GameData::addxingpanexp, 2000000000,
     false},
    {"double exp", &GameData::getShuangexp, &GameData::setShuangexp, &GameData::addshuangexp, 2000000000,
     false},
    {"double money", &GameData::getShuangjingzhu, &GameData::setShuangjingzhu, &GameData::addshuangjingzhu,
     2000000000, false},
    {"purple", &GameData::getZihun, &GameData::setZihun, &GameData::addzihun, 2000000000, false},
    {"blue", &GameData::getLanhun, &GameData::setLanhun, &GameData::addlanhun, 2000000000, false},
    {"shayu", &GameData::getShayu, &GameData::setShayu, nullptr, 2000000000, false},
    {"lantiaoyu", &GameData::getLantiaoyu, &GameData::setLantiaoyu, nullptr, 2000000000, false},
    {"denglong", &GameData::getDenglong, &GameData::setDenglong, nullptr, 2000000000, false},
    {"pos1", &GameData::getpos1, &GameData::setpos1, nullptr, 2000000000, false},
    {"pos6", &GameData::getpos6, &GameData::setpos6, nullptr, 2000000000, false},
};

TEST_F(StoreNumbers, SettersCutAtTheirCapAndNeverBelow) {
    GameData* gd = data();
    for (const auto& s : kStored) {
        const int before = heroBarPosts();
        (gd->*s.set)(s.cap + 1);
        EXPECT_EQ((gd->*s.get)(), s.cap) << s.name;
        (gd->*s.set)(INT_MAX);
        EXPECT_EQ((gd->*s.get)(), s.cap) << s.name;
        (gd->*s.set)(-200);
        EXPECT_EQ((gd->*s.get)(), -200) << s.name;
        // Three setter calls give three posts, although the second one finds the number already at
        // its cap: a post follows the call, not a change of value.
        EXPECT_EQ(heroBarPosts() - before, s.postsHeroBar ? 3 : 0) << s.name;
    }
}

TEST_F(StoreNumbers, AddsPayWithNegativeAmountsAndNeverWrap) {
    GameData* gd = data();
    for (const auto& s : kStored) {
        if (s.add == nullptr) continue;
        (gd->*s.set)(300);
        (gd->*s.add)(-500);
        EXPECT_EQ((gd->*s.get)(), -200) << s.name;
        (gd->*s.set)(s.cap - 50);
        (gd->*s.add)(100);
        EXPECT_EQ((gd->*s.get)(), s.cap) << s.name;
        (gd->*s.add)(INT_MAX);
        // The number is already at its cap; for 2000000000 the sum with INT_MAX would be
        // 4147483647, which fits no int.
        EXPECT_EQ((gd->*s.get)(), s.cap) << s.name;
        (gd->*s.set)(INT_MIN + 5);
        (gd->*s.add)(-100);
        // INT_MIN + 5 - 100 lies 95 below the smallest int; the sum stops at INT_MIN and does not
        // come round as a large positive number.
        EXPECT_EQ((gd->*s.get)(), INT_MIN) << s.name;
    }
    // Each amount is legal alone, but together they make 3000000000, which would wrap to
    // -1294967296 in 32 bits and slip under a cap checked after the sum.
    gd->setMoney(1500000000);
    gd->addmoney(1500000000);
    EXPECT_EQ(gd->getMoney(), 2000000000);
}

TEST_F(StoreNumbers, FishKindsAndOrnamentPositions) {
    GameData* gd = data();
    gd->setLantiaoyu(10);
    gd->setDenglong(10);
    gd->setShayu(10);
    // Kind 0 takes from lantiaoyu and kind 1 from denglong, while 7 and 2 both end at shayu. A
    // negative amount gives fish back: 10 - 3 + 4 = 11.
    gd->eatfish(0, 1);
    gd->eatfish(1, 2);
    gd->eatfish(7, 3);
    gd->eatfish(2, -4);
    EXPECT_EQ(gd->getLantiaoyu(), 9);
    EXPECT_EQ(gd->getDenglong(), 8);
    EXPECT_EQ(gd->getShayu(), 11);
    // INT_MIN has no positive counterpart in int, so the amount cannot simply be negated; 11 +
    // 2147483648 has to end at the cap.
    gd->eatfish(2, INT_MIN);
    EXPECT_EQ(gd->getShayu(), 2000000000);

    gd->setpos(3, 7);
    EXPECT_EQ(gd->getpos3(), 7);
    gd->setpos(0, 9);
    gd->setpos(7, 9);
    // Positions 0 and 7 lie outside the ornaments: the writes of 9 are dropped and reading there
    // gives 0.
    EXPECT_EQ(gd->getpos(0), 0);
    EXPECT_EQ(gd->getpos(7), 0);
}

TEST_F(StoreNumbers, ListsKeepOneOfEachAndNoZero) {
    GameData* gd = data();
    gd->pushnormalskill(0);
    gd->pushbishaskill(0);
    gd->pushbishaskill(5);
    gd->pushbishaskill(5);
    gd->pushnormalskill(9);
    EXPECT_TRUE(gd->ptsvec == std::vector<int>{9});
    EXPECT_TRUE(gd->skillvec == std::vector<int>{5});

    gd->pushhuitan(11002);
    // Marks the entry by hand, so that a second push of 11002 which replaced or reset it would
    // show.
    gd->huitanvec[0].second = 1;
    gd->pushhuitan(11002);
    gd->pushhuitan(11003);
    ASSERT_EQ(gd->huitanvec.size(), 2u);
    EXPECT_EQ(gd->huitanvec[0], std::make_pair(11002, 1));

    gd->copyvec = {3};
    gd->mycopyvec = {4};
    gd->jinjievec = {5};
    gd->swjihuo = {6};
    EXPECT_TRUE(gd->isguocopy(3) && !gd->isguocopy(4));
    EXPECT_TRUE(gd->tongguanmy(4) && !gd->tongguanmy(3));
    EXPECT_TRUE(gd->yijinjie(5) && !gd->yijinjie(6));
    EXPECT_TRUE(gd->yijihuo(6) && !gd->yijihuo(5));
}

TEST_F(StoreNumbers, DefaultsOfAFreshGame) {
    GameData* gd = data();
    EXPECT_EQ(gd->nandu, 1);
    EXPECT_TRUE(gd->secondConfirm);
    EXPECT_TRUE(gd->showzuoqi);
    // showzuoqi has to follow a write to zuoqishow, so the two names must stay one value.
    gd->zuoqishow = false;
    EXPECT_FALSE(gd->showzuoqi);
    EXPECT_EQ(gd->zhangjiejindu, 1);
    EXPECT_EQ(gd->copyjindu, 1);
    EXPECT_EQ(gd->name, "BB");
    EXPECT_FLOAT_EQ(gd->banbenhao, 2.7f);
    EXPECT_NE(gd->star, nullptr);
    EXPECT_NE(gd->seasoul, nullptr);
    EXPECT_NE(gd->task, nullptr);
    EXPECT_EQ(gd->mainactor, nullptr);
    EXPECT_EQ(gd->getcurrentzhenzheng(), nullptr);
    EXPECT_EQ(gd->getmainlv(), 0);
}

TEST_F(StoreNumbers, FormationIndicesStayInsideTheList) {
    table("zhenxingdata",
          R"([{"id": 1, "opensort": [4, 1, 7, 3, 5]}, {"id": 2, "opensort": [4, 1, 7, 3, 5]}])");
    GameData* gd = data();
    gd->rebuildformations();
    ASSERT_EQ(gd->zxvec.size(), 2u);
    gd->currentzhenxing = 1;
    gd->tempzhenxing = 0;
    EXPECT_EQ(gd->getcurrentzhenzheng()->getId(), 2);
    EXPECT_EQ(gd->gettempzheng()->getId(), 1);
    // Indices count from 0, so 2 is one past the end of two formations; it and -1 give null
    // instead of an element outside the list.
    gd->currentzhenxing = 2;
    gd->tempzhenxing = -1;
    EXPECT_EQ(gd->getcurrentzhenzheng(), nullptr);
    EXPECT_EQ(gd->gettempzheng(), nullptr);
    // A second rebuild replaces the list; appending would give 4.
    gd->rebuildformations();
    EXPECT_EQ(gd->getzhenxing()->size(), 2u);
}

}  // namespace
