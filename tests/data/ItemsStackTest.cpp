/*
 * Checks that item stacks read their table entries and that using them pays out rewards and
 * shrinks the stack. Each test pushes a stack into the game data, uses it and reads the results
 * back from balances, gift stacks, pets, mounts and tips. Scripted dice decide the random gifts. A
 * stack that is used up leaves the game data, so tests look it up again by id after each use.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Items/UseItem.h"
#include "tests/data/ItemsFixture.h"

namespace {

constexpr int kChest = 110001;    // gives one of two gifts and double-experience battles
constexpr int kGoldBag = 110002;  // gives 100 gold
constexpr int kFish = 151101;
constexpr int kBook = 153201;

class ItemsStack : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        setTable("itemusedata", R"({
            "110001": {"name": "宝箱", "info": "打开", "itemSmall": "box.png", "quality": 3, "sellNum": 99,
                       "getexp": 2, "randitem": [151101, 153201]},
            "110002": {"name": "金袋", "getrmb": 100, "getmoney": 3},
            "110003": {"name": "蛋", "getpet": 5, "getzuoqi": 3000001}})");
        setTable("petdata", R"({"5": {"name": "小鲨"}})");
        setTable("zuoqidata", R"({"3000001": {"name": "海马", "property": [[1, 50]]}})");
        setTable("haoganitemdata", R"({
            "151101": {"name": "鱼干", "info": "香", "itemSmall": "fish.png", "quality": 1,
                       "gift_type": 1, "haogan_baseValue": 20, "sellNum": 5},
            "153201": {"name": "航海书", "gift_type": 3, "haogan_baseValue": 60}})");
    }

    // The game data owns the stack. The pointer must not be kept across a use that may empty it.
    UseItem* stack(int id) const {
        for (const auto& s : gd->useitemvec)
            if (s->getId() == id) return s.get();
        return nullptr;
    }
    // A gift that was never received has no stack and counts as 0.
    int gifts(int id) const {
        for (const auto& s : gd->haoganvec)
            if (s->getId() == id) return s->getCount();
        return 0;
    }
};

TEST_F(ItemsStack, StacksReadTheirEntries) {
    UseItem chest;
    chest.init(kChest, 3);
    EXPECT_EQ(chest.getId(), kChest);
    EXPECT_EQ(chest.getCount(), 3);
    EXPECT_EQ(chest.getName(), "宝箱");
    EXPECT_EQ(chest.getInfo(), "打开");
    EXPECT_EQ(chest.getIcon(), "box.png");
    EXPECT_EQ(chest.getQuality(), 3);
    EXPECT_EQ(chest.getSellNum(), 0);  // stacks do not read a price
    EXPECT_EQ(chest.getexp, 2);
    EXPECT_EQ(chest.randitem, (std::vector<int>{kFish, kBook}));

    HaoganItem fish;
    fish.init(kFish, 4);
    EXPECT_EQ(fish.getId(), kFish);
    EXPECT_EQ(fish.getCount(), 4);
    EXPECT_EQ(fish.getGift_type(), 1);
    EXPECT_EQ(fish.getHaogan_baseValue(), 20);
    EXPECT_EQ(fish.getName(), "鱼干");
    EXPECT_EQ(fish.getInfo(), "香");
    EXPECT_EQ(fish.getIcon(), "fish.png");
    EXPECT_EQ(fish.getQuality(), 1);
    EXPECT_EQ(fish.getSellNum(), 0);
    EXPECT_EQ(ItemBase::gethaogantypename(fish.getGift_type()), "食物");

    // One above the cap is cut to the cap.
    fish.setCount(2'000'000'001);
    EXPECT_EQ(fish.getCount(), kItemIntCap);
    // An id without a table entry gives zero and empty fields, not a failure.
    HaoganItem missing;
    missing.init(159999, 1);
    EXPECT_EQ(missing.getGift_type(), 0);
    EXPECT_EQ(missing.getName(), "");
}

TEST_F(ItemsStack, UsingMoreThanTheStackUsesTheStack) {
    gd->pushuseitem(kChest, 3);
    ASSERT_NE(stack(kChest), nullptr);
    // One die per chest picks the entry of randitem: fish, book, fish. Only three are scripted
    // because the five requested are cut to the three owned.
    script({0, 1, 0});
    stack(kChest)->use(5);
    EXPECT_TRUE(diceUsed());
    EXPECT_EQ(stack(kChest), nullptr);  // all three used
    EXPECT_EQ(gifts(kFish), 2);
    EXPECT_EQ(gifts(kBook), 1);
    // Three chests at getexp 2 each.
    EXPECT_EQ(gd->getShuangexp(), 6);
    ASSERT_EQ(tips().size(), 3u);
    EXPECT_EQ(tips()[0].text, "恭喜获得：鱼干");
    EXPECT_EQ(tips()[1].text, "恭喜获得：航海书");
    EXPECT_EQ(tips()[0].color, (vorlan::Color3B{0, 255, 0}));
}

TEST_F(ItemsStack, GoldAndDoubleBattlesScaleWithTheNumberUsed) {
    gd->pushuseitem(kGoldBag, 5);
    // Two bags give 200 gold, and 49'900 + 200 would be 50'100, so the cap takes off 100.
    gd->setRmbMoney(49'900);
    stack(kGoldBag)->use(2);
    EXPECT_EQ(gd->getRmbMoney(), 50'000);  // the gold balance keeps its own cap
    // getmoney 3 times two bags; this counter is separate from the one that getexp raises.
    EXPECT_EQ(gd->getShuangjingzhu(), 6);
    ASSERT_NE(stack(kGoldBag), nullptr);
    EXPECT_EQ(stack(kGoldBag)->getCount(), 3);
    EXPECT_TRUE(tips().empty());
}

TEST_F(ItemsStack, PetsComeOncePerItemAndTheMountOnce) {
    gd->pushuseitem(110003, 2);
    stack(110003)->use(2);
    // New pets may land in either list, so only the sum is checked.
    EXPECT_EQ(gd->petvec.size() + gd->petcangkuvec.size(), 2u);
    // Both eggs name the same mount, and a mount already owned is not added twice.
    EXPECT_EQ(gd->zuoqivec.size(), 1u);
    EXPECT_EQ(stack(110003), nullptr);
}

TEST_F(ItemsStack, UsingNothingOrANegativeNumberChangesNothing) {
    gd->pushuseitem(kGoldBag, 2);
    stack(kGoldBag)->use(0);
    // A negative count must not enlarge the stack or take gold away.
    stack(kGoldBag)->use(-4);
    EXPECT_EQ(stack(kGoldBag)->getCount(), 2);
    EXPECT_EQ(gd->getRmbMoney(), 0);
}

}  // namespace
