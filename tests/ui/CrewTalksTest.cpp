// The talks lottery: single talks and automatic talks every 0.1 s, paid in gold, with the dice scripted;
// a won partner leaves the strip for the warehouse; too little gold stops everything and takes nothing.
#include <gtest/gtest.h>

#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/UI/Heroes/UIHuitan.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "engine/base/Random.h"
#include "tests/ui/CrewFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Draws of a talk: the band (0..114), then the amount or the partner's place in the roll.
constexpr int kJingzhuBand = 0, kYueliBand = 70, kGoldBand = 95, kPartnerBand = 110;

class CrewTalksTest : public CrewTest {
  protected:
    UIHuitan* open() {
        main->callhuitan();
        player.frames(1);
        return panel<UIHuitan>();
    }
    std::string reward(UIHuitan* talks) const {
        auto* picture = talks->childByTag<Sprite>(UIHuitan::kRewardTag);
        return picture && picture->frame().texture ? picture->frame().texture->path() : std::string();
    }
    void TearDown() override {
        Random::shared().clearScript();
        CrewTest::TearDown();
    }
};

TEST_F(CrewTalksTest, ATalkCostsTenGoldGrantsItsRewardAndSaves) {
    data->setRmbMoney(UIHuitan::kPrice);
    const int money = data->getMoney();
    UIHuitan* talks = open();
    ASSERT_NE(talks, nullptr);
    Random::shared().script({kJingzhuBand, 5});
    press(talks, "mi_huitan");
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(data->getMoney(), money + 10005);
    EXPECT_EQ(talks->lb_des->text(), "获得10005晶铢");
    EXPECT_NE(reward(talks).find("icon/headbig/big_hainiu.png"), std::string::npos);

    // Nothing left: the red tip, nothing paid or drawn.
    Random::shared().script({kJingzhuBand, 7});
    press(talks, "mi_huitan");
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_EQ(tipColor(), kit::kRed);
    EXPECT_EQ(data->getMoney(), money + 10005);
    EXPECT_FALSE(Random::shared().scriptEmpty());
    Random::shared().clearScript();

    // Every paid talk saved already: the panel closes without saving and a restart keeps the talk.
    press(talks, "mi_close");
    restart();
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(data->getMoney(), money + 10005);
}

TEST_F(CrewTalksTest, AWonPartnerLeavesTheStripForTheWarehouse) {
    data->pushhuitan(12008);
    data->pushhuitan(12009);
    data->setRmbMoney(100);
    UIHuitan* talks = open();
    ASSERT_NE(talks, nullptr);
    EXPECT_EQ(talks->partners(), (std::vector<int>{12008, 12009}));
    EXPECT_EQ(talks->strip()->cellCount(), 2);

    Random::shared().script({kPartnerBand, 1});
    press(talks, "mi_huitan");
    const std::string name = data->getActorbyIdx(12009)->getName();
    EXPECT_EQ(talks->lb_des->text(), "获得伙伴:" + name);
    EXPECT_EQ(talks->partners(), std::vector<int>{12008});
    EXPECT_EQ(talks->strip()->cellCount(), 1);
    ASSERT_EQ(data->actorcangkuvec.size(), 1u);
    EXPECT_EQ(data->actorcangkuvec.back()->getId(), 12009);
    EXPECT_EQ(data->actorcangkuvec.back()->getLv(), 1);
    auto* picture = talks->childByTag(UIHuitan::kRewardTag);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->children().size(), 1u);
    EXPECT_NE(dynamic_cast<AniSprite*>(picture->children()[0].get()), nullptr);

    // The same partner again is no partner: the jingzhu reward instead, shown as such.
    Random::shared().script({kPartnerBand, 1, 3});
    press(talks, "mi_huitan");
    EXPECT_EQ(talks->lb_des->text(), "获得10003晶铢");
    EXPECT_EQ(data->actorcangkuvec.size(), 1u);
    EXPECT_TRUE(talks->childByTag(UIHuitan::kRewardTag)->children().empty());
}

TEST_F(CrewTalksTest, AutomaticTalksComeEveryTenthOfASecondUntilTheGoldRunsOut) {
    data->setRmbMoney(3 * UIHuitan::kPrice);
    const int yueli = data->getYueli();
    UIHuitan* talks = open();
    ASSERT_NE(talks, nullptr);
    Random::shared().script({kYueliBand, 0, kYueliBand, 1, kYueliBand, 2});
    // Pressed twice, it still talks at one rate.
    press(talks, "mi_huitanauto");
    press(talks, "mi_huitanauto");
    EXPECT_TRUE(talks->automatic());
    EXPECT_EQ(data->getRmbMoney(), 30);
    player.wait(0.15);
    EXPECT_EQ(data->getRmbMoney(), 20);
    EXPECT_EQ(talks->lb_des->text(), "获得5000阅历");
    player.wait(0.1);
    EXPECT_EQ(data->getRmbMoney(), 10);
    player.wait(0.1);
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(data->getYueli(), yueli + 15003);
    player.wait(0.15);
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_FALSE(talks->automatic());
    EXPECT_TRUE(Random::shared().scriptEmpty());

    // Stopped: the button runs one more check, which refuses again.
    clearTip();
    press(talks, "mi_huitanauto");
    player.wait(0.15);
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_FALSE(talks->automatic());
}

TEST_F(CrewTalksTest, WonGoldKeepsAnAutomaticRunGoing) {
    data->setRmbMoney(UIHuitan::kPrice);
    UIHuitan* talks = open();
    ASSERT_NE(talks, nullptr);
    Random::shared().script({kGoldBand, 0, kYueliBand, 0});
    press(talks, "mi_huitanauto");
    player.wait(0.15);
    EXPECT_EQ(talks->lb_des->text(), "获得10金币");
    EXPECT_EQ(data->getRmbMoney(), 10);
    EXPECT_TRUE(talks->automatic());
    player.wait(0.1);
    EXPECT_EQ(talks->lb_des->text(), "获得5000阅历");
    EXPECT_EQ(data->getRmbMoney(), 0);
    player.wait(0.15);
    EXPECT_FALSE(talks->automatic());
}

}  // namespace
