/*
 * Checks an equipment piece through its life: created from a table row, strengthened, gilded, set
 * with a gem, refined, saved and decomposed. The piece works against the shared game data gd,
 * which holds the bag and the balances, so tests set the balances, call an operation and compare
 * both the piece and what was paid. Money spent on strengthening and gilding is added to the
 * piece's worth, which decomposition pays back. Refined potentials wait in newprovec until
 * xiliansure takes them over. Scripted dice make the random results exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "tests/data/ItemsFixture.h"

namespace {

constexpr int kSword = 11001;  // weapon, quality 3, potential table 7
constexpr int kPlain = 11002;  // clothes, quality 7, no potentials, no fee row
constexpr int kRing = 11003;   // ring, quality 1
constexpr int kWeaponGem = 40001;
constexpr int kRingGem = 40002;

// Pieces and gems made by the helpers belong to the vectors in gd, and tests keep raw pointers to
// them. Such a pointer stays valid while the object moves between bag and piece, and ends when
// decomposition destroys the piece.
class ItemsEquip : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        setTable("equipdata", R"({
            "11001": {"name": "铁剑", "type": 1, "quality": 3, "sellNum": 5000, "lvLimit": 1,
                      "baseLife": 100, "lifePL": 10, "basePhyAtt": 50, "phyAttPL": 5, "baseMagDef": 7,
                      "strengthenFeeID": 1, "maxNumPotentiality": 3, "randomPotentialityID": 7},
            "11002": {"name": "布衣", "type": 4, "quality": 7, "sellNum": 100, "strengthenFeeID": 99},
            "11003": {"name": "木戒", "type": 2, "quality": 1, "strengthenFeeID": 1}})");
        // Element n is the price of the step from level n to n + 1. The row ends with the step
        // from 10 to 11, so later steps cost 0.
        setTable("eqfeedata", R"({"1": [100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100]})");
        // Each type row is a kind and its divisor: kind 9 has a maximum of 1000 / 2 = 500 at grade
        // 0 and 2000 / 2 = 1000 at grade 3.
        setTable("potdata", R"({"7": {"grade": [[1000, 0], [1200, 0], [1500, 0], [2000, 0]],
                                   "type": [[6, 1], [9, 2], [13, 4], [1, 5]]}})");
        setTable("gemdata", R"({
            "40001": {"name": "红宝石", "targetType": 1, "baseValue": 100, "upgradeID": 1, "sellNum": 50,
                      "pro": [[6, 20], [6, 30]]},
            "40002": {"name": "蓝宝石", "targetType": 2, "baseValue": 5, "upgradeID": 1, "pro": [[9, 1]]}})");
        setTable("haoganitemdata", R"({"151101": {"name": "鱼干", "gift_type": 1}})");
        leaderLevel(10);
    }

    // A new piece in the bag, its potentials drawn from the dice given.
    EquipObj* bagPiece(int id, std::initializer_list<int> dice = {}) {
        // The script has to be in place before init, because init draws the potentials.
        script(dice);
        auto piece = std::make_unique<EquipObj>();
        piece->init(id);
        EquipObj* raw = piece.get();
        gd->pushequip(std::move(piece));
        return raw;
    }
    GemObj* bagGem(int id) {
        auto gem = std::make_unique<GemObj>();
        gem->init(id);
        GemObj* raw = gem.get();
        gd->pushgem(std::move(gem));
        return raw;
    }
    // Looks for this very object by address, since the bag can hold several pieces with the same
    // id.
    bool inBag(const EquipObj* e) const {
        for (const auto& p : gd->equipvec)
            if (p.get() == e) return true;
        return false;
    }
    bool inBag(const GemObj* g) const {
        for (const auto& p : gd->gemvec)
            if (p.get() == g) return true;
        return false;
    }
};

// The sell price is the starting worth, to which later spending is added. The table allows three
// potentials, but the first draw decides how many appear.
TEST_F(ItemsEquip, NewPieceTakesSellPriceAndRolledPotentials) {
    // Count 2; type 1 (kind 9) value 300 / 2; then type 2 of the rest (kind 1, max 200) value 40 / 2.
    EquipObj* sword = bagPiece(kSword, {1, 1, 300, 2, 40});
    EXPECT_TRUE(diceUsed());
    EXPECT_EQ(sword->getAllmoney(), 5000);
    EXPECT_EQ(sword->getLv(), 0);
    EXPECT_EQ(sword->getDujinLv(), 0);
    EXPECT_EQ(sword->provec, (ProList{{9, 150}, {1, 20}}));
    EXPECT_EQ(sword->getPotentsize(), 2);
    EXPECT_EQ(sword->getMaxNumPotentiality(), 3);
    EXPECT_EQ(sword->gettypename(), "武器");
    EXPECT_EQ(sword->getnamecolor(), (vorlan::Color3B{0, 0, 255}));

    EquipObj* cloth = bagPiece(kPlain, {5, 5});
    EXPECT_FALSE(diceUsed());  // no potential table: nothing drawn
    vorlan::Random::shared().clearScript();
    EXPECT_TRUE(cloth->provec.empty());
    EXPECT_EQ(cloth->gettype(), EQ_CLOTH);
}

// Life at level 3 and gilding 5 is base 100, 3 * 10 from levels, 100 * 5 / 10 from gilding, and
// potentials 20 + 5. Gilding multiplies before it divides: 7 * 5 / 10 gives 3, where 7 / 10 first
// would give 0.
TEST_F(ItemsEquip, AttributeValueSumsStatPotentialsAndGem) {
    EquipObj* sword = bagPiece(kSword, {0, 2, 0});  // one potential: kind 13, value 1
    sword->provec = {{1, 20}, {13, 4}, {1, 5}};
    sword->setLv(3);
    sword->setDujinLv(5);
    EXPECT_EQ(sword->getupHp(), 30);
    EXPECT_EQ(sword->getdjHp(), 50);
    EXPECT_EQ(sword->getdjMagDef(), 3);  // 7 × 5 / 10
    EXPECT_EQ(sword->getvaule(PRO_LIFE), 100 + 30 + 50 + 25);
    EXPECT_EQ(sword->getvaule(PRO_PHYATT), 50 + 15 + 25);
    EXPECT_EQ(sword->getvaule(PRO_HIT), 4);  // only from potentials
    EXPECT_EQ(sword->getvaule(PRO_LIFE_PERCENT), 0);
    GemObj* gem = bagGem(kWeaponGem);
    gem->setLv(3);
    sword->apendgem(gem);
    EXPECT_EQ(sword->getvaule(PRO_PHYATT), 90 + 350);

    sword->setLv(kItemIntCap);
    sword->setDujinLv(kItemIntCap);
    EXPECT_EQ(sword->getvaule(PRO_LIFE), INT32_MAX);  // saturates, never wraps
}

// A step reads the fee at the current level and needs that level to be below the leader's. With
// all set, steps repeat until one cannot be made, and the call succeeds if at least one was.
TEST_F(ItemsEquip, StrengtheningPaysEachStepUpToTheLeadersLevel) {
    struct Case {
        int lv, leader, money;
        bool all;
        bool ok;
        int lvAfter, moneyAfter;
    };
    const Case cases[] = {
        {9, 10, 10000, false, true, 10, 9000},  // element 9 is the step 9 → 10
        {9, 10, 10000, true, true, 10, 9000},   // stops at the leader's level whatever the money
        {10, 10, 10000, false, false, 10, 10000},
        {0, 50, 250, true, true, 1, 150},  // 100 paid, 200 not affordable
        {0, 50, 99, false, false, 0, 99},
        {10, 50, 5000, true, true, 50, 3900},  // 1100 paid; past the row's end a step costs 0
    };
    for (const auto& c : cases) {
        EquipObj* sword = bagPiece(kSword, {0, 0, 0});
        sword->setLv(c.lv);
        leaderLevel(c.leader);
        gd->setMoney(c.money);
        const int worth = sword->getAllmoney();
        EXPECT_EQ(sword->upgrage(c.all), c.ok) << c.lv << "/" << c.money;
        EXPECT_EQ(sword->getLv(), c.lvAfter);
        EXPECT_EQ(gd->getMoney(), c.moneyAfter);
        // What leaves the balance must appear in the worth, or the refund at decomposition would
        // not match the spending.
        EXPECT_EQ(sword->getAllmoney(), worth + (c.money - c.moneyAfter));
    }
    EXPECT_EQ(faults(), 0);
}

// Fee row 99 does not exist, so every step is free and the leader's level 4 is the limit that
// stops the climb.
TEST_F(ItemsEquip, MissingFeeRowCostsNothingAndIsReported) {
    EquipObj* cloth = bagPiece(kPlain);
    leaderLevel(4);
    gd->setMoney(0);
    EXPECT_EQ(cloth->getnext(), 0);
    EXPECT_GT(faults(), 0);
    EXPECT_TRUE(cloth->upgrage(true));
    EXPECT_EQ(cloth->getLv(), 4);
    EXPECT_EQ(gd->getMoney(), 0);
}

// The leader is level 10 here, yet gilding climbs to 20, so its limit does not depend on the
// leader. From 3,500,000 with all set, three levels are paid and 500,000 stays, too little for a
// fourth.
TEST_F(ItemsEquip, GildingCostsAMillionALevelUpToTwenty) {
    struct Case {
        int lv, money;
        bool all, ok;
        int lvAfter, moneyAfter;
    };
    const Case cases[] = {
        {19, 5'000'000, true, true, 20, 4'000'000},   {0, 3'500'000, true, true, 3, 500'000},
        {0, 3'500'000, false, true, 1, 2'500'000},    {0, 999'999, false, false, 0, 999'999},
        {20, 9'000'000, false, false, 20, 9'000'000},
    };
    for (const auto& c : cases) {
        EquipObj* sword = bagPiece(kSword, {0, 0, 0});
        sword->setDujinLv(c.lv);
        gd->setMoney(c.money);
        EXPECT_EQ(sword->dujin(c.all), c.ok);
        EXPECT_EQ(sword->getDujinLv(), c.lvAfter);
        EXPECT_EQ(gd->getMoney(), c.moneyAfter);
        EXPECT_EQ(sword->getAllmoney(), 5000 + (c.money - c.moneyAfter));
    }
}

// The dice are read in groups: the number of gifts less 1, then all list indexes, then all amounts
// less 1. An index counts the gifts not yet taken, so 0 twice gives two different ones. The yueli
// cost is 2000 times the quality, here 6000.
TEST_F(ItemsEquip, DecompositionRefundsAndGivesDistinctGifts) {
    EquipObj* sword = bagPiece(kSword, {0, 0, 0});
    sword->setAllmoney(305'000);
    gd->setMoney(1000);
    gd->setYueli(10'000);
    // Three materials: indexes 0, 0, 1 of the shrinking grade-1 list; amounts 1, 3, 2.
    script({2, 0, 0, 1, 0, 2, 1});
    std::vector<std::pair<int, int>> out;
    // Receives ownership of the piece taken from the bag. Without it the piece would be destroyed
    // on return, and sword would no longer point at an object.
    std::unique_ptr<EquipObj> unlinked;
    EXPECT_EQ(sword->fenjie(out, &unlinked), EquipObj::FENJIE_OK);
    EXPECT_TRUE(diceUsed());
    EXPECT_EQ(unlinked.get(), sword);
    EXPECT_FALSE(inBag(sword));
    EXPECT_EQ(gd->getMoney(), 306'000);
    EXPECT_EQ(gd->getYueli(), 4000);
    EXPECT_EQ(out, (std::vector<std::pair<int, int>>{{151101, 1}, {151102, 3}, {152102, 2}}));
    ASSERT_FALSE(gd->haoganvec.empty());
    EXPECT_EQ(gd->haoganvec.front()->getId(), 151101);
    EXPECT_EQ(gd->haoganvec.front()->getCount(), 1);
}

TEST_F(ItemsEquip, DecompositionOfHighQualityDrawsUpToFive) {
    EquipObj* cloth = bagPiece(kPlain);
    gd->setYueli(14'000);
    script({0, 9, 4});
    std::vector<std::pair<int, int>> out;
    EXPECT_EQ(cloth->fenjie(out), EquipObj::FENJIE_OK);  // destroyed on return
    EXPECT_EQ(out, (std::vector<std::pair<int, int>>{{155602, 5}}));
    EXPECT_TRUE(gd->equipvec.empty());
    EXPECT_EQ(gd->getYueli(), 0);
}

// Quality 1 yields no gifts, yet the call succeeds and still takes the piece and 2000 yueli.
TEST_F(ItemsEquip, LowQualityPiecesDecomposeIntoNothingButTheRefund) {
    EquipObj* ring = bagPiece(kRing);
    gd->setYueli(2000);
    gd->setMoney(0);
    std::vector<std::pair<int, int>> out;
    EXPECT_EQ(ring->fenjie(out), EquipObj::FENJIE_OK);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(gd->equipvec.empty());
    EXPECT_EQ(gd->getYueli(), 0);
}

TEST_F(ItemsEquip, DecompositionRefusalsChangeNothing) {
    struct Case {
        int money, worth, yueli;
        bool gem, inBag;
        int code;
    };
    // The overflow check counts whole hundreds of millions: 1,950,000,000 is 19 and 250,000,000 is
    // 2, and 21 is above 20. With 150,000,000 the sum is 20 and passes, although the exact total
    // of 2,100,000,000 has to be cut to the cap. Keep that accepted case last, as its gifts would
    // break the check for an empty haoganvec in a case after it.
    const Case cases[] = {
        {1000, 5000, 10'000, true, true, EquipObj::FENJIE_HAS_GEM},
        {1000, 5000, 5999, false, true, EquipObj::FENJIE_NO_YUELI},
        {1'950'000'000, 250'000'000, 6000, false, true, EquipObj::FENJIE_OVERFLOW},
        {1000, 5000, 6000, false, false, EquipObj::FENJIE_NOT_IN_BAG},
        {1'950'000'000, 150'000'000, 6000, false, true, EquipObj::FENJIE_OK},  // 19 + 1 is not above 20
    };
    for (const auto& c : cases) {
        EquipObj* sword = bagPiece(kSword, {0, 0, 0});
        std::unique_ptr<EquipObj> worn;
        // Popping hands over ownership, so worn keeps the piece alive while it is outside the bag.
        if (!c.inBag) worn = gd->popequip(sword);
        if (c.gem) sword->apendgem(bagGem(kWeaponGem));
        sword->setAllmoney(c.worth);
        gd->setMoney(c.money);
        gd->setYueli(c.yueli);
        script({0, 0, 0});
        std::vector<std::pair<int, int>> out;
        std::unique_ptr<EquipObj> unlinked;
        EXPECT_EQ(sword->fenjie(out, &unlinked), c.code);
        vorlan::Random::shared().clearScript();
        if (c.code == EquipObj::FENJIE_OK) {
            EXPECT_EQ(gd->getMoney(), 2'000'000'000);  // the refund is capped
            continue;
        }
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(gd->getMoney(), c.money);
        EXPECT_EQ(gd->getYueli(), c.yueli);
        EXPECT_EQ(inBag(sword), c.inBag);
        EXPECT_TRUE(gd->haoganvec.empty());
    }
}

// Paying a negative price adds to the balance. Subtracting the smallest int, or multiplying it by
// 2000, leaves the int range, so both results need a wider type before they are capped.
TEST_F(ItemsEquip, HugeNegativeTableNumbersNeverOverflowAPayment) {
    // A fee and a quality below the smallest int read as its end; paying them must not wrap.
    setTable("equipdata", R"({"11009": {"type": 3, "quality": -3000000000, "strengthenFeeID": 5}})");
    setTable("eqfeedata", R"({"5": [-3000000000]})");
    EquipObj* odd = bagPiece(11009);
    gd->setMoney(0);
    gd->setYueli(0);
    EXPECT_TRUE(odd->upgrage(false));
    EXPECT_EQ(gd->getMoney(), kItemIntCap);
    gd->setMoney(0);
    std::vector<std::pair<int, int>> out;
    EXPECT_EQ(odd->fenjie(out), EquipObj::FENJIE_OK);
    EXPECT_EQ(gd->getYueli(), kItemIntCap);
    EXPECT_TRUE(out.empty());
}

// A piece holds one gem, and a new one sends the former back to the bag. A gem for another slot is
// ignored, and null takes the gem out, so the bag holds all three again at the end.
TEST_F(ItemsEquip, GemInlayMovesGemsBetweenBagAndPiece) {
    EquipObj* sword = bagPiece(kSword, {0, 0, 0});
    GemObj* ringGem = bagGem(kRingGem);
    sword->apendgem(ringGem);  // another slot: nothing happens
    EXPECT_EQ(sword->getgem(), nullptr);
    EXPECT_TRUE(inBag(ringGem));

    GemObj* first = bagGem(kWeaponGem);
    GemObj* second = bagGem(kWeaponGem);
    sword->apendgem(first);
    EXPECT_EQ(sword->getgem(), first);
    EXPECT_FALSE(inBag(first));
    sword->apendgem(second);
    EXPECT_EQ(sword->getgem(), second);
    EXPECT_TRUE(inBag(first));
    EXPECT_FALSE(inBag(second));

    GemObj loose;  // a gem that is not in the bag is not taken
    loose.init(kWeaponGem);
    sword->apendgem(&loose);
    EXPECT_EQ(sword->getgem(), second);

    sword->apendgem(nullptr);
    EXPECT_EQ(sword->getgem(), nullptr);
    EXPECT_TRUE(inBag(second));
    EXPECT_EQ(gd->gemvec.size(), 3u);
}

// The gem is saved inside the piece's object with its own level, while pending potentials are left
// out. Saving the loaded piece again must give the same JSON, which catches a saved field that
// loading drops.
TEST_F(ItemsEquip, SaveObjectRoundTrip) {
    EquipObj* sword = bagPiece(kSword, {0, 0, 0});
    sword->setLv(7);
    sword->setDujinLv(3);
    sword->setAllmoney(123'456);
    sword->provec = {{9, 150}, {13, 7}};
    GemObj* gem = bagGem(kWeaponGem);
    gem->setLv(4);
    sword->apendgem(gem);
    sword->newprovec = {{1, 1}};
    Json::Value saved;
    sword->tojson(saved);

    EquipObj back;
    back.init(saved);
    EXPECT_EQ(back.getLv(), 7);
    EXPECT_EQ(back.getDujinLv(), 3);
    EXPECT_EQ(back.getAllmoney(), 123'456);
    EXPECT_EQ(back.provec, sword->provec);
    EXPECT_TRUE(back.newprovec.empty());
    ASSERT_NE(back.getgem(), nullptr);
    EXPECT_EQ(back.getgem()->getLv(), 4);
    Json::Value again;
    back.tojson(again);
    EXPECT_EQ(again, saved);

    EquipObj* cloth = bagPiece(kPlain);
    Json::Value bare;
    cloth->tojson(bare);
    // Empty parts are omitted, not written as zero or null, so loading has to accept their
    // absence.
    EXPECT_FALSE(bare.isMember("prokey"));
    EXPECT_FALSE(bare.isMember("provaule"));
    EXPECT_FALSE(bare.isMember("dujinlv"));
    EXPECT_FALSE(bare.isMember("gem"));
    EXPECT_EQ(bare["id"].asInt(), kPlain);
}

// Saving after a damaged load is part of the test: whatever init accepted must be writable again.
// The worth must not be negative, since decomposition pays it out.
TEST_F(ItemsEquip, DamagedSaveObjectsNeverThrow) {
    const char* damaged[] = {
        R"(null)",
        R"([1, 2])",
        R"({"id": "11001", "lv": [], "allmoney": 1e40, "prokey": {"a": 1}, "gem": 5})",
        R"({"id": 11001, "prokey": [6, "x", 9], "provaule": [1], "gem": {"id": [], "lv": "3"}})",
    };
    for (const char* text : damaged) {
        EquipObj piece;
        EXPECT_NO_THROW(piece.init(parse(text))) << text;
        Json::Value out;
        EXPECT_NO_THROW(piece.tojson(out));
        EXPECT_GE(piece.getAllmoney(), 0);
    }
    // An unreadable kind keeps its place as kind 0, so the entries after it stay matched to their
    // own values. Values beyond the shorter array read as 0.
    EquipObj piece;
    piece.init(parse(R"({"id": 11001, "prokey": [6, "x", 9], "provaule": [1]})"));
    EXPECT_EQ(piece.provec, (ProList{{6, 1}, {0, 0}, {9, 0}}));

    // A negative level reads as 0: from there every step past the fee row's start would cost
    // nothing, and strengthening everything walked up through two billion levels.
    EquipObj low;
    low.init(parse(R"({"id": 11001, "lv": -2000000000})"));
    EXPECT_EQ(low.getLv(), 0);
    gd->setMoney(250);
    EXPECT_TRUE(low.upgrage(true));
    EXPECT_EQ(low.getLv(), 1);
    EXPECT_EQ(gd->getMoney(), 150);
}

// A random refine costs 20,000 money or 10 rmb, a fine one 10,000 or 5, and a full one 3,000 rmb.
// The flag picks the currency, and the other does not step in: 9 rmb with 50,000 money is refused.
TEST_F(ItemsEquip, RefinesPayFirstAndWritePendingPotentials) {
    struct Case {
        int which;  // 0 random, 1 fine, 2 full
        bool gold;
        int rmb, money;
        bool ok;
        int rmbAfter, moneyAfter;
    };
    const Case cases[] = {
        {0, false, 0, 20'000, true, 0, 0}, {0, false, 0, 19'999, false, 0, 19'999},
        {0, true, 10, 0, true, 0, 0},      {0, true, 9, 50'000, false, 9, 50'000},
        {1, false, 0, 10'000, true, 0, 0}, {1, false, 0, 9'999, false, 0, 9'999},
        {1, true, 5, 0, true, 0, 0},       {1, true, 4, 0, false, 4, 0},
        {2, true, 3'000, 0, true, 0, 0},   {2, true, 2'999, 99'999, false, 2'999, 99'999},
    };
    for (const auto& c : cases) {
        EquipObj* sword = bagPiece(kSword, {0, 0, 0});
        // Kind 25 is not in table 7, so it shows that a full refine passes unknown kinds through,
        // while kind 6 rises to 2000 / 1.
        sword->provec = {{6, 500}, {25, 9}};
        gd->setRmbMoney(c.rmb);
        gd->setMoney(c.money);
        bool ok = c.which == 0   ? sword->randxilian(c.gold)
                  : c.which == 1 ? sword->fixxilian(c.gold)
                                 : sword->fixxilianmax();
        EXPECT_EQ(ok, c.ok) << c.which << " " << c.rmb << " " << c.money;
        EXPECT_EQ(gd->getRmbMoney(), c.rmbAfter);
        EXPECT_EQ(gd->getMoney(), c.moneyAfter);
        EXPECT_EQ(sword->provec, (ProList{{6, 500}, {25, 9}}));  // the current set never changes
        EXPECT_EQ(sword->newprovec.empty(), !c.ok);
        if (c.which == 2 && c.ok) {
            EXPECT_EQ(sword->newprovec, (ProList{{6, 2000}, {25, 9}}));
        }
    }
}

// The refusal comes before any payment, so both balances stay whole although they would cover
// every price.
TEST_F(ItemsEquip, PiecesWithoutPotentialTableRefuseEveryRefine) {
    EquipObj* cloth = bagPiece(kPlain);
    gd->setRmbMoney(50'000);
    gd->setMoney(1'000'000);
    EXPECT_FALSE(cloth->randxilian(true));
    EXPECT_FALSE(cloth->randxilian(false));
    EXPECT_FALSE(cloth->fixxilian(true));
    EXPECT_FALSE(cloth->fixxilian(false));
    EXPECT_FALSE(cloth->fixxilianmax());
    EXPECT_EQ(gd->getRmbMoney(), 50'000);
    EXPECT_EQ(gd->getMoney(), 1'000'000);
    EXPECT_EQ(cloth->getpromax(0, 3), 0);
}

// With nothing pending, accepting must do nothing; copying the empty set would wipe the current
// potentials.
TEST_F(ItemsEquip, AcceptingPendingPotentials) {
    EquipObj* sword = bagPiece(kSword, {0, 0, 0});
    sword->provec = {{6, 500}};
    sword->xiliansure();  // nothing pending
    EXPECT_EQ(sword->provec, (ProList{{6, 500}}));
    gd->setMoney(20'000);
    script({1, 0, 10, 1, 20});  // two potentials: kind 6 value 5, kind 13 value 10
    ASSERT_TRUE(sword->randxilian(false));
    EXPECT_EQ(sword->newprovec, (ProList{{6, 5}, {13, 10}}));
    // The maximum is looked up for the pending set: index 1 exists there alone and gives 2000 / 4
    // = 500 for kind 13.
    EXPECT_EQ(sword->getpromax(0, 3), 2000);
    EXPECT_EQ(sword->getpromax(1, 3), 500);
    EXPECT_EQ(sword->getpromax(2, 3), 0);
    EXPECT_EQ(sword->getpromax(-1, 3), 0);
    sword->xiliansure();
    EXPECT_EQ(sword->provec, (ProList{{6, 5}, {13, 10}}));
    EXPECT_TRUE(sword->newprovec.empty());
    sword->xiliansure();
    EXPECT_EQ(sword->provec, (ProList{{6, 5}, {13, 10}}));
}

}  // namespace
