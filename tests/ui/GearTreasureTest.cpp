// The treasure re-roll panel by touch: a paid re-roll, one accepted slot that alone changes and counts
// for the hero, refusals that take nothing, a capped re-roll and a damaged set, kept across a restart.
#include <gtest/gtest.h>

#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/UI/Items/UIBaowuxilian.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// The restart check finds this treasure in the hero's BAOWU_WATER slot.
constexpr int kWaterTreasure = 2200011;

class GearTreasureTest : public GearTest {
  protected:
    // Takes the piece just gained from the back of baowuvec, so nothing may be added between the
    // two calls. The pending set is emptied because the tests read a filled newprovec as proof of
    // a re-roll and an empty one as proof of a refusal. The equip check is an EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    BaowuObj* wearTreasure() {
        data->gainitem(kWaterTreasure, 1);
        BaowuObj* treasure = data->baowuvec.back().get();
        EXPECT_TRUE(data->mainactor->equipbw(treasure));
        treasure->newprovec.clear();
        return treasure;
    }
    UIBaowuxilian* open() {
        main->callbaowuxilian();
        player.frames(1);
        return panel<UIBaowuxilian>();
    }
    // Sums over the whole set, since several slots may hold the same property.
    static int total(const std::vector<baowuqianneng>& set, PROPERTY kind) {
        int sum = 0;
        for (const auto& p : set) sum += p.getVaule(kind);
        return sum;
    }
};

TEST_F(GearTreasureTest, ARerollIsPaidAndOneAcceptedSlotAloneChanges) {
    BaowuObj* treasure = wearTreasure();
    // Exactly one re-roll's price, so a balance of 0 afterwards shows that the full price was
    // taken once.
    data->setRmbMoney(UIBaowuxilian::kGoldPrice);
    UIBaowuxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(tapItem(treasure));
    EXPECT_EQ(ui->selected(), treasure);
    EXPECT_FALSE(player.visible("nd_tihuan"));

    player.tap("金币洗炼");
    EXPECT_EQ(data->getRmbMoney(), 0);
    ASSERT_EQ(treasure->newprovec.size(), 8u);
    EXPECT_TRUE(player.visible("nd_tihuan"));
    // Both sets are copied, not referenced, because accepting a slot changes the treasure and the
    // copies must also outlast the restart.
    const auto before = treasure->provec;
    const auto roll = treasure->newprovec;
    const PROPERTY kind = roll[3].pro;
    const int heroBefore = data->mainactor->getvaule(kind);

    press("mi_tihuan3");
    auto expected = before;
    expected[3] = roll[3];
    EXPECT_EQ(treasure->provec, expected);
    EXPECT_EQ(treasure->newprovec, roll);  // the other rolled values can still be taken
    EXPECT_TRUE(player.visible("nd_tihuan"));
    // Compares differences because the replaced value may be of the same kind as the new one: if
    // slot 3 went from 20 to 35 of one property, the hero would gain 15, not 35.
    EXPECT_EQ(data->mainactor->getvaule(kind) - heroBefore, total(expected, kind) - total(before, kind));
    // Taking the same slot twice must not add its value a second time.
    press("mi_tihuan3");
    EXPECT_EQ(treasure->provec, expected);

    // The accepted value was saved at once: a restart finds it, and no pending set.
    restart();
    // Looked up again through the hero, so the comparison is with what was loaded and not with the
    // object held before the restart.
    BaowuObj* loaded = data->mainactor->getBaowu(BAOWU_WATER);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->provec, expected);
    EXPECT_TRUE(loaded->newprovec.empty());
}

TEST_F(GearTreasureTest, RefusedRerollsTakeNothing) {
    BaowuObj* treasure = wearTreasure();
    UIBaowuxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    data->setRmbMoney(5000);
    player.tap("金币洗炼");
    EXPECT_TRUE(player.shows("请选择宝物"));
    EXPECT_EQ(data->getRmbMoney(), 5000);
    ASSERT_TRUE(tapItem(treasure));

    struct Case {
        const char* button;
        int gold, money;
        const char* tip;
    };
    // Each row is one unit short of its button's price and has none of the other currency.
    const Case cases[] = {
        {"mi_jinbi", UIBaowuxilian::kGoldPrice - 1, 0, "金币不足"},
        {"mi_jinbimax", UIBaowuxilian::kMaxGoldPrice - 1, 0, "金币不足"},
        {"mi_jingzhu", 0, UIBaowuxilian::kMoneyPrice - 1, "晶铢不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The first two rows expect the same tip, so the wait keeps one left from the previous row
        // from passing for a new one.
        player.wait(2);
        data->setRmbMoney(c.gold);
        data->setMoney(c.money);
        press(c.button);
        EXPECT_TRUE(player.shows(c.tip));
        EXPECT_EQ(data->getRmbMoney(), c.gold);
        EXPECT_EQ(data->getMoney(), c.money);
        EXPECT_TRUE(treasure->newprovec.empty());
    }
    // With the one missing unit added, the button just refused goes through, which fixes the limit
    // at exactly the price.
    data->setMoney(UIBaowuxilian::kMoneyPrice);
    press("mi_jingzhu");
    EXPECT_EQ(data->getMoney(), 0);
    EXPECT_EQ(treasure->newprovec.size(), 8u);
}

TEST_F(GearTreasureTest, ACappedRerollFillsEverySlotAndADamagedSetShowsEightRows) {
    BaowuObj* treasure = wearTreasure();
    // A set longer than the eight slots, as a damaged save could hold.
    treasure->provec.emplace_back(static_cast<int>(PRO_LIFE), 50);
    data->setRmbMoney(UIBaowuxilian::kMaxGoldPrice);
    UIBaowuxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(tapItem(treasure));
    press("mi_jinbimax");
    EXPECT_EQ(data->getRmbMoney(), 0);
    // The worn set now has nine entries, yet the roll must have eight.
    ASSERT_EQ(treasure->newprovec.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(treasure->newprovec[static_cast<std::size_t>(k)].lv, UIBaowuxilian::capOf(k));
    // Stars are counted as sprites and caps by their label's prefix among the direct children of
    // the value node; exactly eight of each means the ninth entry got no row.
    int stars = 0, caps = 0;
    for (const auto& child : ui->valueNode()->children()) {
        if (dynamic_cast<Sprite*>(child.get())) ++stars;
        if (auto* label = dynamic_cast<Label*>(child.get()); label && label->text().starts_with("(max:"))
            ++caps;
    }
    EXPECT_EQ(stars, 8);
    EXPECT_EQ(caps, 8);
    // A lower bound, because this count is not limited to the value node.
    EXPECT_GE(countShown("满"), 8);
    EXPECT_TRUE(player.shows("(max:37)"));

    // Another hero in the strip drops the choice and the columns.
    ActorObj* mate = recruit(12001);
    // The strip is shown after the recruit and given a frame before the new hero is tapped in it.
    main->tophero()->show(true);
    player.frames(1);
    chooseInStrip(mate);
    EXPECT_EQ(ui->selected(), nullptr);
    EXPECT_TRUE(ui->valueNode()->children().empty());
    EXPECT_FALSE(player.visible("nd_tihuan"));
}

}  // namespace
