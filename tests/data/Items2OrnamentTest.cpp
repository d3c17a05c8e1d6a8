// Ornaments and suits: the position's slot level raises the bonus of whichever ornament sits there,
// the slot upgrade, the potential roll, the "eq" save flag and the suit bonus by pieces owned.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Items/ZhuangshiObj.h"
#include "tests/data/Items2Fixture.h"

namespace {

// Checks ornaments and suits against a table with good and damaged rows. An ornament takes its
// pairs from its definition and its potentials from a random roll, but its level belongs to the
// position and is kept in the game data, so pieces of one position rise together. own() hands the
// ornament to the game data and returns a plain pointer; suits find their pieces among those
// owned. Tests that need fixed potentials replace provec or script the shared random source.
class OrnamentTest : public Items2Fixture {
  protected:
    void SetUp() override {
        table("Data/Data_Zhuangshi", R"({
            "1": {"name": "獠牙", "icon": "zs1", "quality": 3, "position": 1, "number": 3, "numberlimit": 5,
                  "suitid": 1, "property": [[6, 100], [9, 7]]},
            "2": {"name": "骨牙", "position": 1, "number": 2, "numberlimit": 4, "property": [[6, 40]]},
            "3": {"name": "铁盾", "position": 2, "number": 1, "numberlimit": 2},
            "4": {"position": 3}, "5": {"position": 4}, "6": {"position": 5},
            "7": {"name": "坏", "position": 9, "number": 1000000000, "numberlimit": 0},
            "8": {"position": 0}
        })");
        // The worth of one potential level by kind: a potential of kind 6 at level 4 adds 4 * 3 =
        // 12.
        table("Data/DataZsqn", R"({"6": 3, "13": 10})");
    }

    ZhuangshiObj* own(int id) {
        auto z = std::make_unique<ZhuangshiObj>();
        z->init(id);
        ZhuangshiObj* raw = z.get();
        data()->zhuangshivec.push_back(std::move(z));
        return raw;
    }
};

TEST_F(OrnamentTest, SlotLevelRaisesEachDefinitionPairByAFortiethPerLevel) {
    ZhuangshiObj* fang = own(1);
    // init has rolled random potentials, which would disturb the expected sums.
    fang->provec.clear();
    // A pair is worth value * (40 + level) / 40, rounded down: 100 * 90 / 40 = 225 at level 50,
    // and 7 * 45 / 40 = 7.875 gives 7 at level 5.
    struct Case {
        int level;
        PROPERTY p;
        int expected;
    } cases[] = {{0, PRO_PHYATT, 100},
                 {50, PRO_PHYATT, 225},
                 {5, PRO_PHYDEF, 7},
                 {39, PRO_PHYDEF, 13},
                 {10, PRO_LIFE, 0}};
    for (const Case& c : cases) {
        data()->setpos1(c.level);
        EXPECT_EQ(fang->getLv(), c.level);
        EXPECT_EQ(fang->getvaule(c.p), c.expected) << "level " << c.level << " kind " << c.p;
    }
    fang->provec = {zsqianneng(6, 4), zsqianneng(13, 2)};
    data()->setpos1(0);
    EXPECT_EQ(fang->getvaule(PRO_PHYATT), 100 + 12);
    EXPECT_EQ(fang->getvaule(PRO_HIT), 20);
}

TEST_F(OrnamentTest, OrnamentsOfOnePositionShareItsSlotLevel) {
    ZhuangshiObj* fang = own(1);
    ZhuangshiObj* bone = own(2);
    gold(3000);
    EXPECT_TRUE(fang->upgrage(false));
    EXPECT_EQ(bone->getLv(), 1);
    // The first call left 2000 gold, which buys two more levels for the same slot although another
    // ornament asks for them.
    EXPECT_TRUE(bone->upgrage(true));
    EXPECT_EQ(fang->getLv(), 3);
    EXPECT_EQ(data()->getpos1(), 3);
    EXPECT_EQ(data()->getpos2(), 0);
    EXPECT_EQ(gold(), 0);
}

TEST_F(OrnamentTest, SlotUpgradeCostsAThousandGoldUpToFifty) {
    // From level 10, 3500 gold buys three levels and leaves 500; from level 47, the cap ends the
    // buying after three, and 47000 stays.
    struct Case {
        int level, gold;
        bool all, result;
        int levelAfter, goldAfter;
    } cases[] = {
        {49, 1000, false, true, 50, 0}, {50, 5000, true, false, 50, 5000},  {10, 3500, true, true, 13, 500},
        {0, 999, false, false, 0, 999}, {47, 50000, true, true, 50, 47000},
    };
    ZhuangshiObj* shield = own(3);
    for (const Case& c : cases) {
        data()->setpos2(c.level);
        gold(c.gold);
        EXPECT_EQ(shield->upgrage(c.all), c.result) << "level " << c.level;
        EXPECT_EQ(data()->getpos2(), c.levelAfter) << "level " << c.level;
        EXPECT_EQ(gold(), c.goldAfter) << "level " << c.level;
    }
}

TEST_F(OrnamentTest, OrnamentWithoutAPositionHasNoSlotToRaise) {
    // Positions 9 and 0 belong to no slot, so there is no level to read or raise, and the gold
    // must stay untouched.
    for (int id : {7, 8}) {
        ZhuangshiObj* odd = own(id);
        gold(5000);
        EXPECT_EQ(odd->getLv(), 0);
        EXPECT_FALSE(odd->upgrage(true));
        EXPECT_EQ(gold(), 5000);
        EXPECT_EQ(odd->getTypeName(), "");
    }
}

TEST_F(OrnamentTest, RollMakesNumberPotentialsLevelFirstThenKind) {
    ZhuangshiObj fang;
    fang.init(1);
    ASSERT_EQ(fang.provec.size(), 3u);
    EXPECT_TRUE(fang.newprovec.empty());

    // With true, every potential gets the highest level, the definition's numberlimit of 5, so a
    // potential takes a single draw, for its kind. The draw is an index into the kinds and not the
    // kind itself: 0 gives 1, 4 gives 6 and 13 gives 16.
    vorlan::Random::shared().script({0, 13, 4});
    fang.xilian(true);
    ASSERT_EQ(fang.newprovec.size(), 3u);
    EXPECT_EQ(fang.newprovec[0], zsqianneng(1, 5));
    EXPECT_EQ(fang.newprovec[1], zsqianneng(16, 5));
    EXPECT_EQ(fang.newprovec[2], zsqianneng(6, 5));

    // With false, each potential takes two draws, level before kind, and the level is the draw
    // plus one: 4 and 1 give kind 3 at level 5. Swapping the two draws would change every result.
    vorlan::Random::shared().script({4, 1, 0, 10, 2, 12});
    fang.xilian(false);
    EXPECT_EQ(fang.newprovec, (std::vector<zsqianneng>{{3, 5}, {13, 1}, {15, 3}}));
    const auto before = fang.provec;
    // A roll only fills newprovec; tihuan moves the one entry at its index into provec. Index 3 is
    // past the end and changes nothing.
    fang.tihuan(1);
    fang.tihuan(3);
    EXPECT_EQ(fang.provec[0], before[0]);
    EXPECT_EQ(fang.provec[1], zsqianneng(13, 1));
    EXPECT_EQ(fang.provec[2], before[2]);
}

TEST_F(OrnamentTest, DamagedDefinitionRollsABoundedListWithoutDividingByZero) {
    ZhuangshiObj odd;
    odd.init(7);
    // The definition asks for 1000000000 potentials, which is cut to 64, and its numberlimit of 0
    // is treated as 1, so the level draw has a valid range.
    EXPECT_EQ(odd.provec.size(), 64u);
    for (const auto& q : odd.provec) EXPECT_EQ(q.lv, 1);
}

TEST_F(OrnamentTest, OnlyAWornOrnamentSavesTheEqFlag) {
    ZhuangshiObj* fang = own(1);
    ZhuangshiObj* bone = own(2);
    // Being worn is decided by the game data's slot array, where index 0 serves position 1.
    data()->eqzhuangshi[0] = fang;
    Json::Value worn, loose;
    fang->tojson(worn);
    bone->tojson(loose);
    EXPECT_TRUE(worn["eq"].asBool());
    EXPECT_FALSE(loose.isMember("eq"));
    // The level is not part of the ornament's save because it belongs to the position.
    EXPECT_FALSE(worn.isMember("lv"));
    ASSERT_EQ(worn["prokey"].size(), 3u);

    ZhuangshiObj back;
    back.init(worn);
    EXPECT_EQ(back.getId(), 1);
    EXPECT_EQ(back.getpos(), 1);
    // Loading must restore the saved potentials and not keep freshly rolled ones.
    EXPECT_EQ(back.provec, fang->provec);
    EXPECT_TRUE(back.newprovec.empty());

    ZhuangshiObj damaged;
    EXPECT_NO_THROW(damaged.init(vorlan::testing::json(R"({"id": true, "prokey": [[1]], "prolv": "x"})")));
}

class SuitTest : public OrnamentTest {
  protected:
    zssuit makeSuit(const char* pro = R"([[1, 100], [6, 20], [1, 50]])") {
        Json::Value entry = vorlan::testing::json(R"({"name": "狼牙套", "item": [1, 2, 3, 4, 5, 6]})");
        entry["pro"] = vorlan::testing::json(pro);
        zssuit suit;
        suit.init(entry);
        return suit;
    }
};

TEST_F(SuitTest, PiecesOwnedDecideHowManyBonusPairsCount) {
    struct Case {
        // Every two owned pieces activate one more pair, in list order. Four pieces reach [1, 100]
        // and [6, 20]; the last [1, 50] needs all six and brings life to 150.
        int owned, active, hp, atk;
    } cases[] = {{0, 0, 0, 0},    {1, 0, 0, 0},    {2, 1, 100, 0}, {3, 1, 100, 0},
                 {4, 2, 100, 20}, {5, 2, 100, 20}, {6, 3, 150, 20}};
    // Pieces are only ever added during the test, so the cases must stay in ascending order of
    // owned.
    int ownedSoFar = 0;
    for (const Case& c : cases) {
        while (ownedSoFar < c.owned) own(++ownedSoFar);
        // A new suit is made for each case because init counts the pieces owned at that moment.
        zssuit suit = makeSuit();
        EXPECT_EQ(suit.jihuoshu, c.owned);
        EXPECT_EQ(suit.activeentries(), c.active) << c.owned << " owned";
        EXPECT_EQ(suit.getVaule(PRO_LIFE), c.hp) << c.owned << " owned";
        EXPECT_EQ(suit.getVaule(PRO_PHYATT), c.atk) << c.owned << " owned";
    }
}

TEST_F(SuitTest, RefreshFindsNewlyOwnedPiecesWornOrNot) {
    zssuit suit = makeSuit();
    EXPECT_EQ(suit.jihuoshu, 0);
    ZhuangshiObj* fang = own(1);
    own(2);
    data()->eqzhuangshi[0] = fang;
    // The suit does not notice new ornaments by itself; refresh looks them up again. pieces
    // follows the order of the item list, with null for a piece not owned.
    suit.refresh();
    EXPECT_EQ(suit.jihuoshu, 2);
    EXPECT_EQ(suit.pieces[0], fang);
    EXPECT_EQ(suit.pieces[2], nullptr);
}

TEST_F(SuitTest, AShortBonusListCountsOnlyWhatItHas) {
    for (int id = 1; id <= 6; ++id) own(id);
    zssuit suit = makeSuit(R"([[1, 100]])");
    // Six pieces would activate three pairs, but the list holds one, so the count is limited to
    // that.
    EXPECT_EQ(suit.activeentries(), 1);
    EXPECT_EQ(suit.getVaule(PRO_LIFE), 100);
    zssuit damaged;
    EXPECT_NO_THROW(damaged.init(vorlan::testing::json(R"({"item": "1,2", "pro": {"a": 1}})")));
    EXPECT_EQ(damaged.getVaule(PRO_LIFE), 0);
}

}  // namespace
