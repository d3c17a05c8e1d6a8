// Auto-battle on the pre-battle panel: a fight every half second for 100 gold each, the latest result on
// top, until the player stops it or the gold runs out.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/UIBattleResult.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Shell/MainScene.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class Page : public Node, public ShownTalks {};

constexpr int kLineupArmy = 1003;  // copy 1, a fixed own line-up: always a win
constexpr int kStrongArmy = 3103;  // level 54: a new game cannot win

class DungeonAuto : public CampaignTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-auto", 11004);
    }
    UIBeforeFight* open(int army) {
        auto holder = makeNode<Page>();
        main->addChild(holder);
        auto made = createccb<UIBeforeFight>("UIBeforeFight");
        made->setPositionX(MainScene::offx(0));
        holder->addChild(made);
        made->setdata(army, 1, 5);
        player.frames(1);
        return made.get();
    }
    UIBattleResult* result(UIBeforeFight& panel) const {
        return panel.childByTag<UIBattleResult>(UIBeforeFight::kGuajiResultTag);
    }
};

TEST_F(DungeonAuto, RunsUntilTheGoldIsOutAndStopsWithItsText) {
    data->setRmbMoney(250);
    UIBeforeFight* panel = open(kLineupArmy);
    EXPECT_EQ(player.text("lb_guaji"), "挂机");
    EXPECT_FALSE(player.visible("lb_guajicount"));
    ASSERT_TRUE(player.tap("挂机"));
    EXPECT_EQ(player.text("lb_guaji"), "停止挂机");
    EXPECT_FALSE(panel->mi_startbattle->enabled());
    EXPECT_TRUE(player.visible("lb_guajicount"));

    player.wait(0.55);
    EXPECT_EQ(data->getRmbMoney(), 150);
    EXPECT_EQ(player.text("lb_guajicount"), "战斗次数：1");
    ASSERT_NE(result(*panel), nullptr);
    EXPECT_FALSE(result(*panel)->nd_queding->visible()) << "the result panel has no confirm here";
    EXPECT_TRUE(std::filesystem::exists(saves / GameData::kSaveName)) << "a win is saved";
    EXPECT_EQ(data->copyvec, std::vector<int>{kLineupArmy}) << "the first win moves the copy on";

    player.wait(0.55);
    EXPECT_EQ(data->getRmbMoney(), 50);
    EXPECT_EQ(player.text("lb_guajicount"), "战斗次数：2");
    EXPECT_EQ(data->copyvec.size(), 1u) << "later wins grant rewards only";
    player.wait(0.55);
    EXPECT_EQ(data->getRmbMoney(), 50) << "no fight without its gold";
    EXPECT_TRUE(player.shows("金币不足"));
    EXPECT_EQ(player.text("lb_guaji"), "挂机");
    EXPECT_FALSE(player.visible("lb_guajicount"));
    EXPECT_TRUE(panel->mi_startbattle->enabled());
    EXPECT_EQ(result(*panel), nullptr);
    EXPECT_FALSE(panel->guajiOn());
    player.wait(2);
    EXPECT_EQ(data->getRmbMoney(), 50);
}

// The counter starts again at each start; a lost fight still costs its gold and grants nothing.
TEST_F(DungeonAuto, TheCounterRestartsAndALossCostsItsGold) {
    data->setRmbMoney(1000);
    const int money = data->getMoney();
    UIBeforeFight* panel = open(kStrongArmy);
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(player.tap("挂机"));
        player.wait(0.55);
        EXPECT_EQ(player.text("lb_guajicount"), "战斗次数：1");
        ASSERT_TRUE(player.tap("停止挂机"));
        EXPECT_EQ(result(*panel), nullptr);
    }
    EXPECT_EQ(data->getRmbMoney(), 800);
    EXPECT_EQ(data->getMoney(), money);
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));
}

// The cost line names both prices and what the gold on hand pays for, and follows the gold as
// auto-battle spends it.
TEST_F(DungeonAuto, ThePreBattleCostLineFollowsTheGold) {
    data->setRmbMoney(250);
    open(kLineupArmy);
    EXPECT_TRUE(player.visible("lb_cost"));
    EXPECT_EQ(player.text("lb_cost"), "挂机每场扣100金币，跳过战斗扣10金币（现有金币250，够挂机2场）");
    ASSERT_TRUE(player.tap("挂机"));
    EXPECT_EQ(player.text("lb_guaji"), "停止挂机") << "the caption, not the cost line, takes the tap";
    player.wait(0.55);
    EXPECT_EQ(data->getRmbMoney(), 150);
    EXPECT_EQ(player.text("lb_cost"), "挂机每场扣100金币，跳过战斗扣10金币（现有金币150，够挂机1场）");
}

// On a wide screen the result panel stands centred like the pre-battle panel, not shifted twice.
TEST_F(DungeonAuto, TheResultPanelIsCentredOnceOnAWideScreen) {
    window({1280, 720});
    MainScene::fitscreen({1280, 720});
    ASSERT_GT(MainScene::offwidth, 0);
    data->setRmbMoney(100);
    UIBeforeFight* panel = open(kLineupArmy);
    ASSERT_TRUE(player.tap("挂机"));
    player.wait(0.55);
    ASSERT_NE(result(*panel), nullptr);
    EXPECT_FLOAT_EQ(result(*panel)->toWorld({0, 0}).x, MainScene::offx(0));
    EXPECT_FLOAT_EQ(panel->toWorld({0, 0}).x, MainScene::offx(0));
    ASSERT_TRUE(player.tap("mi_close"));
    player.frames(2);
    EXPECT_EQ(player.named("nd_gezi"), nullptr) << "closing ends the auto-battle with the panel";
    MainScene::fitscreen({1024, 660});
}

}  // namespace
