// The town page from a new game, by touches: the tracker walks the leader to the task's townsman, his
// talk panel opens, the task is accepted and the tracker follows it; a walk straight up still arrives.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Battle/UIchosebattle.h"
#include "Classes/UI/Heroes/UIGift.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIStar.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIZuoqi.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Items/UIxiangqian.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Shell/UISet.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/Townchose.h"
#include "Classes/UI/Town/UINpcTalk.h"
#include "Classes/UI/Town/UITaskHelp.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/TownFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class TownWalkTest : public TownTest {
  protected:
    void SetUp() override {
        TownTest::SetUp();
        town = openTown(1);
    }
    UITown* town = nullptr;
};

TEST_F(TownWalkTest, TrackerWalksToTheTaskGiverAndTheTaskIsAccepted) {
    ASSERT_NE(town, nullptr);
    DT_task* task = GameData::getIns()->task.get();
    ASSERT_EQ(task->taskstate, DT_task::kStateCanAccept);
    EXPECT_TRUE(player.shows(task->track_accept));
    player.tap("mi_head");
    player.wait(4);
    EXPECT_EQ(town->walkstate(), UITown::kStanding);
    ASSERT_TRUE(player.shows("[可接受]")) << ::testing::PrintToString(player.texts());
    player.tap("[可接受]");
    EXPECT_TRUE(player.visible("nd_task"));
    player.tap("mi_task");
    EXPECT_NE(task->taskstate, DT_task::kStateCanAccept);
}

// The first task (handed in where it is taken) from acceptance through its dialogue to the hand-in, its
// rewards and the save that keeps them.
TEST_F(TownWalkTest, AStoryTaskIsAcceptedHandedInRewardedAndSaved) {
    ASSERT_NE(town, nullptr);
    GameData* data = GameData::getIns();
    int ends = 0;
    Observation over =
        Notifications::shared().observe("talkover", this, [&ends](const std::any&) { ++ends; });
    auto talkThrough = [&] {
        for (int i = 0; i < 30 && ends == 0; ++i) player.tapAt({500, 600});
        ASSERT_EQ(ends, 1);
        ends = 0;
    };
    player.tap("mi_head");
    player.wait(4);
    player.tap("[可接受]");
    player.tap("mi_task");
    EXPECT_EQ(data->task->taskstate, DT_task::kStateCanHandIn);
    talkThrough();
    const std::string finish = data->task->track_finish;
    EXPECT_TRUE(player.shows(finish));
    const int money = data->getMoney();
    const int heroes = static_cast<int>(data->actorcangkuvec.size());
    player.tap("mi_head");
    player.wait(2);
    ASSERT_TRUE(player.shows("[可完成]")) << ::testing::PrintToString(player.texts());
    player.tap("[可完成]");
    player.tap("mi_task");
    EXPECT_EQ(data->getMoney(), money + 5000);
    EXPECT_EQ(static_cast<int>(data->actorcangkuvec.size()), heroes + 1);
    talkThrough();
    const int next = data->task->taskid;
    EXPECT_NE(next, 15);
    // The tracker follows the next task as it stands; the one handed in is no longer offered.
    EXPECT_TRUE(player.shows(trackerLine(*data->task)));
    EXPECT_FALSE(player.shows(finish));

    GameData::resetForTests();
    std::atomic<int> counter{0};
    GameData::getIns()->loaddata(counter);
    ASSERT_TRUE(GameData::getIns()->load(false));
    EXPECT_EQ(GameData::getIns()->getMoney(), money + 5000);
    EXPECT_EQ(GameData::getIns()->task->taskid, next);
}

TEST_F(TownWalkTest, AWalkToThePortalOpensTheChapterMap) {
    ASSERT_NE(town, nullptr);
    town->target = town->portal()->position();
    town->readymove();
    player.wait(3);
    EXPECT_EQ(town->walkstate(), UITown::kStanding);
    bool open = false;
    for (const auto& child : main->children())
        open = open || dynamic_cast<UIchosebattle*>(child.get()) != nullptr;
    EXPECT_TRUE(open);
}

// The menu column opens its screens; a touch on it walks nowhere. The pet island replaces the page on
// the next frame.
TEST_F(TownWalkTest, TheMenuColumnOpensItsScreens) {
    ASSERT_NE(town, nullptr);
    const Vec2 start = town->player()->position();
    auto opened = [this]<class Panel>(Panel*) {
        for (const auto& child : main->children())
            if (auto* panel = dynamic_cast<Panel*>(child.get())) {
                panel->removeFromParent();
                // The column, put away under the screen, is back for the next frame.
                player.frames(1);
                return true;
            }
        return false;
    };
    TableView* column = town->column();
    ASSERT_NE(column, nullptr);
    // The column scrolls: look for the icon from the top down, a cell at a time.
    auto door = [&](const char* icon) {
        column->setContentOffset(column->minOffset());
        for (int step = 0; step < 10; ++step) {
            if (Node* shown = player.named(icon); shown && Player::middle(*shown).y > 0)
                return player.tap(icon);
            column->setContentOffset(column->contentOffset() + Vec2{0, 95});
        }
        return false;
    };
    ASSERT_TRUE(door("friend_item.png"));
    EXPECT_TRUE(opened(static_cast<UIHeroState*>(nullptr)));
    ASSERT_TRUE(door("zhenxing_item.png"));
    EXPECT_TRUE(opened(static_cast<UIbuzhen*>(nullptr)));
    ASSERT_TRUE(door("setgem_item.png"));
    EXPECT_TRUE(opened(static_cast<UIxiangqian*>(nullptr)));
    ASSERT_TRUE(door("gift_item.png"));
    EXPECT_TRUE(opened(static_cast<UIGift*>(nullptr)));
    ASSERT_TRUE(door("xing_pan.png"));
    EXPECT_TRUE(opened(static_cast<UIStar*>(nullptr)));
    ASSERT_TRUE(door("bag_item.png"));
    EXPECT_TRUE(opened(static_cast<UIBag*>(nullptr)));
    ASSERT_TRUE(door("zudui_normal.png"));
    EXPECT_TRUE(opened(static_cast<UIZuoqi*>(nullptr)));
    ASSERT_TRUE(door("world_item.png"));
    EXPECT_TRUE(opened(static_cast<Townchose*>(nullptr)));
    ASSERT_TRUE(door("set_item.png"));
    EXPECT_TRUE(opened(static_cast<UISet*>(nullptr)));
    MainScene::getIns()->showtophero(false);
    EXPECT_EQ(town->walkstate(), UITown::kStanding);
    EXPECT_EQ(town->player()->position().x, start.x);

    ASSERT_TRUE(door("pet_item.png"));
    player.frames(1);
    EXPECT_EQ(main->currentType(), LT_PET);
}

// The strengthening and prison-tower buttons of the page.
TEST_F(TownWalkTest, ThePageButtonsOpenStrengtheningAndTheTower) {
    ASSERT_NE(town, nullptr);
    ASSERT_TRUE(player.tap("mi_qianghua"));
    UIqianghua* open = nullptr;
    for (const auto& child : main->children())
        if (auto* panel = dynamic_cast<UIqianghua*>(child.get())) open = panel;
    ASSERT_NE(open, nullptr);
    open->cb_close(nullptr);
    player.frames(1);
    ASSERT_TRUE(player.tap("mi_jianyu"));
    player.frames(1);
    EXPECT_EQ(main->currentType(), LT_JIANYU);
}

// The once-a-day reward: offered by the first town page of a new day only, and paid and saved however
// the box is closed, by its confirm or by its X.
TEST_F(TownWalkTest, TheDailyRewardComesOncePerDayAndClosingTheBoxKeepsIt) {
    constexpr long long kDay = 24 * 60 * 60;
    long long today = 1767000000;
    for (const char* button : {"mi_sure", "mi_close"}) {
        main->timetodate(today);
        today += kDay;
        GameData* data = GameData::getIns();
        const int gold = data->getRmbMoney();
        openTown(1);
        ASSERT_TRUE(player.shows("500金币")) << button;
        ASSERT_TRUE(player.tap(button));
        EXPECT_EQ(data->getRmbMoney(), gold + 500) << button;
        EXPECT_FALSE(player.shows("500金币")) << button;
        openTown(1);
        EXPECT_FALSE(player.shows("500金币")) << button;

        GameData::resetForTests();
        std::atomic<int> counter{0};
        GameData::getIns()->loaddata(counter);
        ASSERT_TRUE(GameData::getIns()->load(false));
        EXPECT_EQ(GameData::getIns()->getRmbMoney(), gold + 500) << button;
    }
}

// A walk straight up, or one so slightly sideways that a frame's step cannot move the figure along x,
// still moves and arrives.
TEST_F(TownWalkTest, AWalkToTheFiguresOwnXMovesAndArrives) {
    ASSERT_NE(town, nullptr);
    for (const bool slight : {false, true}) {
        const Vec2 start = town->player()->position();
        const float x = slight ? std::nextafter(start.x, start.x + 1) : start.x;
        town->target = {x, start.y + 100};
        town->readymove();
        EXPECT_EQ(town->walkstate(), UITown::kWalkRight) << slight;
        player.wait(1);
        EXPECT_EQ(town->walkstate(), UITown::kStanding) << slight;
        EXPECT_GT(town->player()->position().y, start.y + 90) << slight;
        EXPECT_LT(town->player()->position().y, start.y + 120) << slight;
    }
}

}  // namespace
