// The town's panels and bars: the NPC talk panel's links and its task paths, the status bar's short
// numbers, the town choice, and the leader's figure on foot or riding.
#include <gtest/gtest.h>

#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/UI/Town/HeadState.h"
#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/Townchose.h"
#include "Classes/UI/Town/UINpcTalk.h"
#include "Classes/UI/Town/UITaskHelp.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/TownFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class TownPanelTest : public TownTest {
  protected:
    static Json::Value json(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
    // Opens the talk panel of an NPC made from the record, with a mark.
    UINpcTalk* talkTo(const std::string& record, int mark) {
        npc = NpcSprite::create();
        npc->setdata(json(record));
        main->shownpctalk(npc.get(), mark);
        player.frames(1);
        for (const auto& child : main->children())
            if (auto* panel = dynamic_cast<UINpcTalk*>(child.get())) return panel;
        return nullptr;
    }
    // The y (in the panel) of the link caption holding the words, or -999.
    static float linkY(UINpcTalk* panel, const std::string& words) {
        float y = -999;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* l = dynamic_cast<Label*>(n); l && l->text().find(words) != std::string::npos)
                y = panel->toLocal(l->toWorld({0, 0})).y + l->contentSize().height / 2;
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(panel);
        return y;
    }
    Ptr<NpcSprite> npc;
};

TEST_F(TownPanelTest, LinksStackFromTheTopAndTheTaskLinkComesLast) {
    UINpcTalk* panel = talkTo(R"({"id": 1, "headid": 1, "typeid": 61, "talkid": 1010, "abilityid": 8})", 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(linkY(panel, "进阶"), 200, 1);
    EXPECT_NEAR(linkY(panel, "10W晶铢买1000蓝魂"), 130, 1);
    EXPECT_NEAR(linkY(panel, "100W晶铢买1000紫魂"), 60, 1);
    EXPECT_NEAR(linkY(panel, "[可完成]"), -10, 1);
}

TEST_F(TownPanelTest, SoulPurchasePaysOnlyWithEnoughJingzhu) {
    GameData* data = GameData::getIns();
    data->secondConfirm = false;
    for (int money : {99999, 100000}) {
        data->addmoney(money - data->getMoney());
        const int before = data->getLanhun();
        UINpcTalk* panel =
            talkTo(R"({"id": 1, "headid": 1, "typeid": 61, "talkid": 1010, "abilityid": 8})", 0);
        ASSERT_NE(panel, nullptr);
        player.tap("10W晶铢买1000蓝魂");
        if (money < UINpcTalk::kBluePrice) {
            EXPECT_TRUE(player.shows("晶铢不足"));
            EXPECT_EQ(data->getLanhun(), before);
        } else {
            EXPECT_EQ(data->getMoney(), 0);
            EXPECT_EQ(data->getLanhun(), before + 1000);
        }
        panel->cb_close(nullptr);
        player.wait(2);
    }
}

TEST_F(TownPanelTest, AGreetingWithoutLineOneIsEmpty) {
    GameData::getIns()->talkdata["777"] = json(R"({"2": {"msg": "只有第二句", "next": 0}})");
    UINpcTalk* panel = talkTo(R"({"id": 1, "headid": 1, "typeid": 61, "talkid": 777, "abilityid": 0})", 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lb_tex->text(), "");
}

// A hand-in whose task has no finish talk: the town is told at once, so marks and tracker follow the
// next task instead of offering it as finished.
TEST_F(TownPanelTest, AHandInWithoutFinishTalkRedrawsTheTown) {
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    DT_task* task = GameData::getIns()->task.get();
    task->accept();
    task->finishTalkId = 0;
    town->refrshtask();
    NpcSprite* giver = nullptr;
    for (NpcSprite* n : town->npcs())
        if (n->id == task->comNpcId) giver = n;
    ASSERT_NE(giver, nullptr);
    ASSERT_EQ(giver->taskmark, NpcSprite::kCanFinish);
    main->shownpctalk(giver, giver->taskmark);
    player.frames(1);
    const std::string handedIn = task->track_finish;
    player.tap("[可完成]");
    player.tap("mi_task");
    EXPECT_NE(task->taskid, 15);
    EXPECT_TRUE(player.shows(trackerLine(*task))) << ::testing::PrintToString(player.texts());
    EXPECT_FALSE(player.shows(handedIn));
}

// Away from the reached town the tracker names the task and travels there, with no townsman marked; with
// no task left it reads the story's end in every town and its button does nothing.
TEST_F(TownPanelTest, TheTrackerTravelsFromAnEarlierTownAndEndsWithTheStory) {
    GameData* data = GameData::getIns();
    data->zhangjiejindu = 2;
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    DT_task* task = data->task.get();
    EXPECT_TRUE(town->taskhelp()->travel());
    EXPECT_TRUE(player.shows(task->taskName));
    for (NpcSprite* n : town->npcs()) EXPECT_EQ(n->taskmark, NpcSprite::kNoMark) << n->id;
    ASSERT_TRUE(player.tap("mi_nohead"));
    town = dynamic_cast<UITown*>(main->currentPage());
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->town(), 2);

    task->taskstate = DT_task::kStateEnded;
    for (int number : {1, 2}) {
        town = openTown(number);
        ASSERT_NE(town, nullptr);
        EXPECT_TRUE(player.shows("后续剧情待开放")) << number;
        for (NpcSprite* n : town->npcs()) EXPECT_EQ(n->taskmark, NpcSprite::kNoMark) << n->id;
        player.tap("mi_head");
        player.frames(2);
        EXPECT_EQ(main->currentPage(), town) << number;
        EXPECT_EQ(town->walkstate(), UITown::kStanding) << number;
    }
}

TEST_F(TownPanelTest, ShortNumbers) {
    const std::pair<int, const char*> cases[] = {
        {99999, "99999"},   {100000, "10万"},   {123456, "12万"}, {99999999, "9999万"},
        {100000000, "1亿"}, {250000000, "2亿"}, {-5, "-5"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(HeadState::vaulezhuan(value), text) << value;
    EXPECT_EQ(HeadState::headnumber(11004), 6);
    EXPECT_EQ(HeadState::headnumber(12001), 0);
}

TEST_F(TownPanelTest, TownChoiceListsTheTownsReachedAndTravels) {
    GameData::getIns()->zhangjiejindu = 3;
    openTown(1);
    main->callchosetown();
    player.frames(1);
    const std::string second = Townchose::townname(2);
    EXPECT_TRUE(player.shows(Townchose::townname(1)));
    EXPECT_TRUE(player.shows(Townchose::townname(3)));
    player.tap(second);
    auto* town = dynamic_cast<UITown*>(main->currentPage());
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->town(), 2);
    EXPECT_FALSE(player.shows(Townchose::townname(3)));
    // A town beyond the named ones shows an empty label.
    EXPECT_TRUE(Townchose::townname(13).empty());
    EXPECT_TRUE(Townchose::townname(40).empty());
}

// The leader rides only while the mount is shown and the rider table knows him on it.
TEST_F(TownPanelTest, TheLeaderWalksWhenTheMountIsHiddenOrHasNoRider) {
    GameData* data = GameData::getIns();
    data->gainitem(3000001, 1);
    ASSERT_FALSE(data->zuoqivec.empty());
    data->eqzuoqi = data->zuoqivec.back().get();
    data->showzuoqi = false;
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    EXPECT_FALSE(town->player()->riding());
    EXPECT_FALSE(town->player()->figure()->layers().empty());
    data->showzuoqi = true;
    data->qishidata = Json::Value(Json::objectValue);
    Notifications::shared().post("shuaxinshizhuang");
    EXPECT_FALSE(town->player()->riding());
    EXPECT_FALSE(town->player()->figure()->layers().empty());
}

}  // namespace
