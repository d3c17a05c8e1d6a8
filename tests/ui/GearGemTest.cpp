// The gem inlay screen by touch: inlaying (and replacing) a gem, levelling it with gem experience,
// taking it out, dismantling it for the experience it holds, and buying gem experience after the
// confirmation, with the hero's totals and a restart following every change.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Data/Items/GemObj.h"
#include "Classes/UI/Items/UIxiangqian.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kWeapon = 11101;
constexpr int kSeaGem = 40011;   // tier 1, for weapons
constexpr int kDeepGem = 40021;  // tier 2, for weapons

class GearGemTest : public GearTest {
  protected:
    UIxiangqian* open() {
        main->callbaoshi();
        player.frames(1);
        return panel<UIxiangqian>();
    }
    GemObj* give(int id) {
        data->gainitem(id, 1);
        return data->gemvec.back().get();
    }
    bool inBag(const GemObj* gem) const {
        return std::any_of(data->gemvec.begin(), data->gemvec.end(),
                           [&](const auto& g) { return g.get() == gem; });
    }
    int attack() const { return data->mainactor->getvaule(PRO_PHYATT); }
};

TEST_F(GearGemTest, InlayLevelTakeOutAndDismantle) {
    EquipObj* weapon = wear(kWeapon, data->mainactor);
    GemObj* sea = give(kSeaGem);
    GemObj* deep = give(kDeepGem);
    data->setBaoshiexp(0);
    const int bare = attack();
    UIxiangqian* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->hero(), data->mainactor);

    ASSERT_TRUE(tapItem(sea));
    EXPECT_TRUE(ui->chosenFromBag());
    EXPECT_EQ(pressDetail(), "装备");
    EXPECT_EQ(weapon->getgem(), sea);
    EXPECT_FALSE(inBag(sea));
    EXPECT_EQ(attack(), bare + sea->getvaule(PRO_PHYATT));

    // A second gem for the same piece sends the first back to the bag.
    ASSERT_TRUE(tapItem(deep));
    EXPECT_EQ(pressDetail(), "装备");
    EXPECT_EQ(weapon->getgem(), deep);
    EXPECT_TRUE(inBag(sea));
    EXPECT_EQ(attack(), bare + deep->getvaule(PRO_PHYATT));

    // Levelling is refused without gem experience, then paid from it.
    ASSERT_TRUE(tapItem(deep));
    EXPECT_FALSE(ui->chosenFromBag());
    press("mi_lvup");
    EXPECT_EQ(deep->getLv(), 1);
    EXPECT_TRUE(ui->popupHolder()->children().empty());
    const int cost = deep->getnext();
    const int held = deep->getAllmoney();
    data->setBaoshiexp(cost);
    ASSERT_TRUE(tapItem(deep));
    press("mi_lvup");
    EXPECT_EQ(deep->getLv(), 2);
    EXPECT_EQ(data->getBaoshiexp(), 0);
    EXPECT_EQ(deep->getAllmoney(), held + cost);
    EXPECT_EQ(ui->chosen(), nullptr);
    EXPECT_EQ(attack(), bare + deep->getvaule(PRO_PHYATT));

    // Taken out, it returns to the bag.
    ASSERT_TRUE(tapItem(deep));
    EXPECT_EQ(pressDetail(), "卸下");
    EXPECT_EQ(weapon->getgem(), nullptr);
    EXPECT_TRUE(inBag(deep));
    EXPECT_EQ(attack(), bare);

    // Dismantling an inlaid gem empties the piece and gives back what the gem holds.
    ASSERT_TRUE(tapItem(sea));
    EXPECT_EQ(pressDetail(), "装备");
    ASSERT_TRUE(tapItem(sea));
    const int seaHeld = sea->getAllmoney();
    press("mi_fenjie");
    EXPECT_EQ(weapon->getgem(), nullptr);
    EXPECT_FALSE(inBag(sea));
    EXPECT_EQ(data->getBaoshiexp(), seaHeld);
    EXPECT_EQ(player.text("lb_exp"), std::to_string(seaHeld));
    ASSERT_EQ(data->gemvec.size(), 1u);

    press("mi_close");
    player.frames(1);
    restart();
    EXPECT_EQ(data->mainactor->getWeapon()->getgem(), nullptr);
    ASSERT_EQ(data->gemvec.size(), 1u);
    EXPECT_EQ(data->gemvec[0]->getId(), kDeepGem);
    EXPECT_EQ(data->gemvec[0]->getLv(), 2);
    EXPECT_EQ(data->getBaoshiexp(), seaHeld);
}

TEST_F(GearGemTest, AGemWithoutAFittingPieceStaysInTheBag) {
    GemObj* sea = give(kSeaGem);
    UIxiangqian* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->pieceHolder()->children().empty());
    ASSERT_TRUE(tapItem(sea));
    EXPECT_EQ(pressDetail(), "装备");
    EXPECT_TRUE(inBag(sea));
    // Another hero in the strip drops the chosen gem.
    ASSERT_TRUE(tapItem(sea));
    ASSERT_EQ(ui->chosen(), sea);
    ActorObj* mate = recruit(12001);
    main->tophero()->show(true);
    player.frames(1);
    chooseInStrip(mate);
    EXPECT_EQ(ui->hero(), mate);
    EXPECT_EQ(ui->chosen(), nullptr);
    // Dismantling with nothing chosen does nothing.
    const int exp = data->getBaoshiexp();
    press("mi_fenjie");
    EXPECT_EQ(data->getBaoshiexp(), exp);
    EXPECT_TRUE(inBag(sea));
}

TEST_F(GearGemTest, GemExperienceIsBoughtAfterTheConfirmationWhenTheBalancePays) {
    data->secondConfirm = true;
    data->setBaoshiexp(0);
    UIxiangqian* ui = open();
    ASSERT_NE(ui, nullptr);
    struct Case {
        const char* button;
        int gold, money;
        int expGained;
        const char* tip;
    };
    const Case cases[] = {
        {"mi_buyexpgold", 40'000, 0, 0, "金币不足"},
        {"mi_buyexp", 0, 999'999, 0, "晶铢不足"},
        {"mi_buyexpgold", UIxiangqian::kGoldPrice, 0, UIxiangqian::kGoldExp, "购买成功"},
        {"mi_buyexp", 0, UIxiangqian::kMoneyPrice, UIxiangqian::kMoneyExp, "购买成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.tip);
        player.wait(2);
        data->setRmbMoney(c.gold);
        data->setMoney(c.money);
        const int exp = data->getBaoshiexp();
        press(c.button);
        EXPECT_TRUE(player.shows("购买宝石经验"));  // the box asks first
        EXPECT_EQ(data->getBaoshiexp(), exp);
        player.tap("确定");
        EXPECT_TRUE(player.shows(c.tip));
        EXPECT_EQ(data->getBaoshiexp(), exp + c.expGained);
        EXPECT_EQ(player.text("lb_exp"), std::to_string(data->getBaoshiexp()));
        if (c.expGained == 0) {
            EXPECT_EQ(data->getRmbMoney(), c.gold);
            EXPECT_EQ(data->getMoney(), c.money);
        } else {
            EXPECT_EQ(data->getRmbMoney() + data->getMoney(), 0);
        }
    }
}

}  // namespace
