// The pre-battle panel: the preview of an army, the fight by touch with the playback over the main
// scene, and the settlement of a win into the saved game.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>

#include <atomic>
#include <filesystem>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Notifications.h"
#include "engine/base/Random.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// A copy page as the panel sees it: a page that keeps the talks shown during its visit.
class TalkPage : public Node, public ShownTalks {};

class DungeonFight : public CampaignTest {
  protected:
    static constexpr int kLeader = 11004;
    static constexpr int kFirstArmy = 1001;   // copy 1, level 1, drops 11102 (30%) and 152102 (40%)
    static constexpr int kLineupArmy = 1003;  // copy 1, a fixed own line-up: always a win
    static constexpr int kTaskArmy = 1005;    // copy 1, the army of a story task
    static constexpr int kStrongArmy = 3103;  // level 54: a new game cannot win

    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-dungeon", kLeader);
        if (HasFatalFailure()) return;
        auto holder = makeNode<TalkPage>();
        page = holder.get();
        main->addChild(holder);
        refreshes = std::make_unique<Observation>(
            Notifications::shared().observe("refreshcopy", this, [this](const std::any&) { ++refreshcopy; }));
    }
    void TearDown() override {
        refreshes.reset();
        CampaignTest::TearDown();
    }

    UIBeforeFight* open(int army, int kind, int copy, int count) {
        auto panel = createccb<UIBeforeFight>("UIBeforeFight");
        panel->setPositionX(MainScene::offx(0));
        page->addChild(panel);
        panel->settype(kind);
        panel->setdata(army, copy, count);
        player.frames(1);
        return panel.get();
    }
    static int filledCells(UIBeforeFight& panel, int first) {
        int n = 0;
        for (int k = first; k < first + UIBeforeFight::kCells; ++k)
            if (panel.nd_gezi->childByTag(k)->children().size() > 1) ++n;
        return n;
    }
    UIBattleMain* playback() const {
        for (const auto& child : main->children())
            if (auto* p = dynamic_cast<UIBattleMain*>(child.get())) return p;
        return nullptr;
    }
    // The game as the save file holds it.
    GameData* reloaded() {
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        EXPECT_TRUE(data->load(false));
        return data;
    }

    Node* page = nullptr;
    std::unique_ptr<Observation> refreshes;
    int refreshcopy = 0;
};

TEST_F(DungeonFight, PreviewShowsTheArmyTheRewardsAndBothLineups) {
    data->addshuangjingzhu(3);
    UIBeforeFight* panel = open(kFirstArmy, kKindCopy, 1, 5);
    EXPECT_EQ(player.text("lb_name3"), "落单的海盗");
    EXPECT_EQ(player.text("lb_name2"), "落单的海盗 LV.1");
    EXPECT_EQ(player.text("lb_name1"), "潮生 LV." + std::to_string(data->mainactor->getLv()));
    EXPECT_EQ(player.text("lb_exp"), "100");
    EXPECT_EQ(player.text("lb_yueli"), "150");
    EXPECT_EQ(player.text("lb_jingzhu"), "1000") << "double money shows doubled";
    EXPECT_EQ(player.text("lb_tiaojian"), "击败所有敌人");
    EXPECT_FALSE(player.visible("lb_huitan"));
    int monsters = 0;
    for (const auto& id : data->getarmydata(kFirstArmy)["monsters"]) monsters += id.asInt() != 0;
    EXPECT_EQ(filledCells(*panel, UIBeforeFight::kCells), monsters);
    EXPECT_EQ(filledCells(*panel, 0), data->getcurrentzhenzheng()->getsize());
    EXPECT_TRUE(player.shows("开始战斗"));
}

TEST_F(DungeonFight, AFixedLineupShowsTheLeaderAndTheHelpers) {
    UIBeforeFight* panel = open(kLineupArmy, kKindCopy, 1, 5);
    EXPECT_EQ(filledCells(*panel, 0), 3);  // the leader and two helpers
    EXPECT_EQ(filledCells(*panel, UIBeforeFight::kCells), 4);
}

// The scene box of a node's content.
Rect sceneBox(const Node& n) {
    const Vec2 a = n.toWorld({0, 0}), b = n.toWorld({n.contentSize().width, n.contentSize().height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// Every portrait sits inside its cell's frame, rim excluded; five drops leave room before the buttons.
TEST_F(DungeonFight, PortraitsSitInTheirFramesAndDropsClearTheButtons) {
    UIBeforeFight* panel = open(kTaskArmy, kKindCopy, 1, 5);
    constexpr float kRim = 5;
    int portraits = 0;
    for (int k = 0; k < 2 * UIBeforeFight::kCells; ++k) {
        const auto& inCell = panel->nd_gezi->childByTag(k)->children();
        const Rect frame = sceneBox(*inCell.front());
        for (std::size_t i = 1; i < inCell.size(); ++i, ++portraits) {
            const Rect p = sceneBox(*inCell[i]);
            EXPECT_TRUE(p.minX() >= frame.minX() + kRim && p.maxX() <= frame.maxX() - kRim &&
                        p.minY() >= frame.minY() + kRim && p.maxY() <= frame.maxY() - kRim)
                << "cell " << k;
        }
    }
    EXPECT_GT(portraits, 3);
    std::vector<Rect> drops;
    for (const auto& child : panel->children())
        if (dynamic_cast<Sprite*>(child.get()) && child->position().y == UIBeforeFight::kDropY)
            drops.push_back(sceneBox(*child));
    ASSERT_EQ(drops.size(), 5u);
    for (const char* button : {"mi_guaji", "mi_startbattle"}) {
        const Rect b = sceneBox(*player.named(button));
        for (const Rect& d : drops)
            EXPECT_TRUE(d.maxX() + 20 <= b.minX() || d.minY() >= b.maxY() + 20) << button << " crowds a drop";
    }
}

TEST_F(DungeonFight, ClosingFightsNothing) {
    open(kFirstArmy, kKindCopy, 1, 5);
    const int money = data->getMoney();
    ASSERT_TRUE(player.tap("mi_close"));
    player.frames(2);
    EXPECT_EQ(player.named("nd_gezi"), nullptr);
    EXPECT_EQ(playback(), nullptr);
    EXPECT_EQ(data->getMoney(), money);
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));
}

// By touch: the fight is won, the rewards and the progress are saved before the playback opens, and the
// playback plays the settled record to its result.
TEST_F(DungeonFight, AWonFightIsSettledAndSavedThenPlayedBack) {
    const int money = data->getMoney();
    const int yueli = data->getYueli();
    open(kLineupArmy, kKindCopy, 1, 5);
    ASSERT_TRUE(player.tap("开始战斗"));
    UIBattleMain* shown = playback();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->localZOrder(), UIBeforeFight::kPlaybackZ);
    EXPECT_EQ(player.named("nd_gezi"), nullptr) << "the panel is gone";
    const Json::Value& record = BattleCtrl::getIns()->record;
    EXPECT_EQ(record["result"].asInt(), 1);
    EXPECT_EQ(record["jingzhu"].asInt(), 1500);
    EXPECT_EQ(record["yueli"].asInt(), 250);
    EXPECT_TRUE(record.isMember("vtalk"));
    EXPECT_EQ(refreshcopy, 1);
    for (int i = 0; i < 20000 && !shown->isover; ++i) Director::shared().step();
    EXPECT_TRUE(shown->isover);

    GameData* saved = reloaded();
    EXPECT_EQ(saved->getMoney(), money + 1500);
    EXPECT_EQ(saved->getYueli(), yueli + 250);
    EXPECT_EQ(saved->copyvec, std::vector<int>{kLineupArmy});
    EXPECT_EQ(saved->copyjindu, 1);
}

// The playback covers the screen, so the page beneath is not drawn while it is up, and is again after.
TEST_F(DungeonFight, ThePageBeneathIsHiddenOnlyWhileThePlaybackIsUp) {
    main->changeLayer(LT_TOWN, 1, false);
    Node* town = main->currentPage();
    ASSERT_NE(town, nullptr);
    page = town;  // the panel opens over the town, as from a townsman
    open(kLineupArmy, kKindCopy, 1, 5);
    ASSERT_TRUE(player.tap("开始战斗"));
    UIBattleMain* shown = playback();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(town->visible());
    shown->removeFromParent();
    player.frames(1);
    EXPECT_TRUE(town->visible());
}

// Dice of a settlement after the drops: prestige, then the fish of kinds 0, 1 and 2.
constexpr int kPrestige = 7, kFish0 = 9, kFish1 = 4, kFish2 = 1;

TEST_F(DungeonFight, ALostFightChangesNothingAndStillPlaysBack) {
    data->addshuangjingzhu(3);
    const Json::Value before = data->tosaverecord();
    open(kStrongArmy, kKindCopy, 9, 5);
    ASSERT_TRUE(player.tap("开始战斗"));
    ASSERT_NE(playback(), nullptr);
    const Json::Value& record = BattleCtrl::getIns()->record;
    EXPECT_NE(record["result"].asInt(), 1);
    EXPECT_FALSE(record.isMember("jingzhu"));
    EXPECT_EQ(data->getShuangjingzhu(), 3);
    EXPECT_EQ(data->tosaverecord(), before);
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));
    EXPECT_EQ(refreshcopy, 0);
}

// Each listed drop is rolled once in list order; a chance of 0 counts as 1.
TEST_F(DungeonFight, DropsRollOncePerEntryAndChanceZeroCountsAsOne) {
    struct Case {
        int chance0, draw0, draw1;
        std::vector<int> won;
    };
    const Case cases[] = {
        {30, 29, 40, {11102}},          // 29 < 30 wins, 40 is not below 40
        {30, 30, 39, {152102}},         //
        {0, 0, 99, {11102}},            // chance 0 counts as 1
        {0, 1, 0, {152102}},            //
        {100, 99, 0, {11102, 152102}},  //
    };
    for (const Case& c : cases) {
        data->getdropdata(kFirstArmy)["gailv"][0] = c.chance0;
        UIBeforeFight* panel = open(kFirstArmy, kKindCopy, 1, 5);
        BattleCtrl::getIns()->record = Json::Value();
        Random::shared().script({c.draw0, c.draw1, kPrestige, kFish0, kFish1, kFish2});
        panel->settle();
        EXPECT_TRUE(Random::shared().scriptEmpty());
        std::vector<int> won;
        for (const Json::Value& id : BattleCtrl::getIns()->record["drop"]) won.push_back(id.asInt());
        EXPECT_EQ(won, c.won) << "chance " << c.chance0 << " draws " << c.draw0 << " " << c.draw1;
        panel->close();
    }
}

// A won weapon with potentials draws them only after every drop was rolled.
TEST_F(DungeonFight, AllDropsAreRolledBeforeAWonPieceDrawsItsPotentials) {
    constexpr int kPotentialWeapon = 11601;  // quality 6: draws count, kind and value of its potentials
    Json::Value& drops = data->getdropdata(kFirstArmy);
    drops["item"][0] = kPotentialWeapon;
    drops["gailv"][0] = 100;
    UIBeforeFight* panel = open(kFirstArmy, kKindCopy, 1, 5);
    BattleCtrl::getIns()->record = Json::Value();
    const std::size_t bagged = data->equipvec.size();
    const int prestige = data->getShengwang();
    // Rolls 0 (won) and 50 (lost at 40 %), then one potential: count 0 + 1, kind 0, value 0.
    Random::shared().script({0, 50, 0, 0, 0, kPrestige, kFish0, kFish1, kFish2});
    panel->settle();
    EXPECT_TRUE(Random::shared().scriptEmpty());
    ASSERT_EQ(BattleCtrl::getIns()->record["drop"].size(), 1u);
    EXPECT_EQ(BattleCtrl::getIns()->record["drop"][0].asInt(), kPotentialWeapon);
    ASSERT_EQ(data->equipvec.size(), bagged + 1);
    EXPECT_EQ(data->equipvec.back()->getPotentsize(), 1);
    EXPECT_EQ(data->getShengwang(), prestige + kPrestige);
}

TEST_F(DungeonFight, DoubleMoneyAndExperienceAreUsedUpOnePerWin) {
    data->addshuangjingzhu(3);
    data->addshuangexp(1);
    const int money = data->getMoney();
    UIBeforeFight* panel = open(kFirstArmy, kKindCopy, 1, 5);
    BattleCtrl::getIns()->record = Json::Value();
    Random::shared().script({99, 99, kPrestige, kFish0, kFish1, kFish2});
    panel->settle();
    const Json::Value& record = BattleCtrl::getIns()->record;
    EXPECT_EQ(record["jingzhu"].asInt(), 1000);
    EXPECT_EQ(record["exp"].asInt(), 200);
    EXPECT_EQ(record["yueli"].asInt(), 150);
    EXPECT_FALSE(record.isMember("drop"));
    EXPECT_EQ(data->getMoney(), money + 1000);
    EXPECT_EQ(data->getShuangjingzhu(), 2);
    EXPECT_EQ(data->getShuangexp(), 0);
}

// The copy is complete on the last distinct first win; a repeat win or a copy below the progress moves
// nothing, and the copy after 110 is 112.
TEST_F(DungeonFight, CampaignProgressCountsFirstWinsOnly) {
    struct Case {
        int jindu, copy;
        std::vector<int> beaten;
        int army, count;
        int jinduAfter;
        std::size_t beatenAfter;
        int refreshes;
        bool vtalk;
    };
    const Case cases[] = {
        {1, 1, {}, kFirstArmy, 5, 1, 1, 1, true},
        {1, 1, {1002, 1003, 1004, 1005}, kFirstArmy, 5, 2, 0, 1, true},
        {1, 1, {kFirstArmy}, kFirstArmy, 5, 1, 1, 0, false},  // already beaten
        {2, 1, {}, kFirstArmy, 5, 2, 0, 0, false},            // a copy below the progress
        {110, 110, {1, 2, 3, 4}, kFirstArmy, 5, 112, 0, 1, true},
    };
    for (const Case& c : cases) {
        data->copyjindu = c.jindu;
        data->copyvec = c.beaten;
        refreshcopy = 0;
        UIBeforeFight* panel = open(c.army, kKindCopy, c.copy, c.count);
        BattleCtrl::getIns()->record = Json::Value();
        panel->settle();
        const std::string what =
            "progress " + std::to_string(c.jindu) + " beaten " + std::to_string(c.beaten.size());
        EXPECT_EQ(data->copyjindu, c.jinduAfter) << what;
        EXPECT_EQ(data->copyvec.size(), c.beatenAfter) << what;
        EXPECT_EQ(refreshcopy, c.refreshes) << what;
        EXPECT_EQ(BattleCtrl::getIns()->record.isMember("vtalk"), c.vtalk) << what;
        panel->close();
    }
}

TEST_F(DungeonFight, TowerWinsPayLevelTimesHundredYueliAndMoveOnlyTheNextFloor) {
    for (int floor : {0, 3}) {
        data->jianyujindu = 3;
        refreshcopy = 0;
        UIBeforeFight* panel = open(kFirstArmy, kKindJianyu, floor, -1);
        EXPECT_EQ(player.text("lb_yueli"), "100");
        const int yueli = data->getYueli();
        panel->settle();
        EXPECT_EQ(data->getYueli(), yueli + 100);
        EXPECT_EQ(data->jianyujindu, floor == 3 ? 4 : 3);
        EXPECT_EQ(refreshcopy, floor == 3 ? 1 : 0);
        EXPECT_EQ(data->copyvec.size(), 0u) << "a tower floor is no campaign progress";
        panel->close();
    }
}

TEST_F(DungeonFight, AWinMarksTheCurrentFightTaskReady) {
    struct Case {
        int type, key, stateAfter;
    };
    const Case cases[] = {
        {DT_task::kTypeArmy, kTaskArmy, DT_task::kStateCanHandIn},
        {DT_task::kTypeArmy, kFirstArmy, DT_task::kStateRunning},
        {2, kTaskArmy, DT_task::kStateRunning},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(data->task);
        data->task->taskType = c.type;
        data->task->key = c.key;
        data->task->taskstate = DT_task::kStateRunning;
        data->copyjindu = 1;
        data->copyvec.clear();
        UIBeforeFight* panel = open(kTaskArmy, kKindCopy, 1, 5);
        panel->settle();
        EXPECT_EQ(data->task->taskstate, c.stateAfter) << c.type << " " << c.key;
        panel->close();
    }
}

TEST_F(DungeonFight, ANightmareWinGrantsNothingHere) {
    const Json::Value before = data->tosaverecord();
    open(kLineupArmy, kKindNightmare, 301, -1);
    ASSERT_TRUE(player.tap("开始战斗"));
    EXPECT_EQ(BattleCtrl::getIns()->record["result"].asInt(), 1);
    EXPECT_EQ(data->tosaverecord(), before);
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));
}

// The click talk plays on the first touch of the army during one visit of the copy page; the panel waits
// hidden until the talk is over.
TEST_F(DungeonFight, TheClickTalkPlaysOncePerVisitUntilTheArmyIsBeaten) {
    data->copyjindu = 1;
    UIBeforeFight* panel = open(kTaskArmy, kKindCopy, 1, 5);
    EXPECT_FALSE(panel->visible()) << "hidden while the talk plays";
    EXPECT_EQ(static_cast<TalkPage*>(page)->talkvec, std::vector<int>{8001});
    Notifications::shared().post("talkover");
    EXPECT_TRUE(panel->visible());
    panel->close();
    player.frames(1);
    EXPECT_TRUE(open(kTaskArmy, kKindCopy, 1, 5)->visible()) << "the same visit: no talk again";

    // A new visit of the page shows it again, but not once the army is beaten.
    auto fresh = makeNode<TalkPage>();
    page = main->addChild(fresh);
    EXPECT_FALSE(open(kTaskArmy, kKindCopy, 1, 5)->visible());
    data->copyvec.push_back(kTaskArmy);
    auto later = makeNode<TalkPage>();
    page = main->addChild(later);
    EXPECT_TRUE(open(kTaskArmy, kKindCopy, 1, 5)->visible());
}

}  // namespace
