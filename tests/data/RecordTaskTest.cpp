// The story task chain and the talk lines.
#include <gtest/gtest.h>

#include "Classes/Data/Records/DT_talk.h"
#include "Classes/Data/Records/DT_task.h"
#include "HeroTestKit.h"
#include "engine/base/Files.h"

using vorlan::testing::json;

// Walks the story task chain and loads talk lines, with task and talk rows written straight into
// the shared game data. setdata loads a task and picks its state: 1 waits to be accepted, 2 is
// running, 3 can be handed in and -1 means the chain has ended. accept and jiaofu move a task
// through these states, and jiaofu also pays the reward, goes on to the next task and saves. The
// talk tests need the player's name and the leader in place before a line is read.
class RecordTask : public HeroFixture {
  protected:
    void task(int id, std::string_view entry) const { row(data()->taskdata, id, entry); }
    // Fetches the task from the game data on each call, so a test never holds an old one.
    DT_task& current() const { return *data()->task; }
};

TEST_F(RecordTask, ATaskWithoutAcceptingNpcStartsAtOnce) {
    task(1, R"({"acceptNpcId": 0, "taskType": 1, "key": 700})");
    task(2, R"({"acceptNpcId": 0, "taskType": 1, "key": 701})");
    task(3, R"({"acceptNpcId": 0, "taskType": 4, "key": 702})");
    task(4, R"({"acceptNpcId": 9, "taskType": 1, "key": 701})");
    // Task type 1 counts as done when its key is in copyvec. Key 701 is there, so task 2 starts in
    // state 3, while key 700 leaves task 1 in state 2. Type 4 is in state 3 at once without its
    // key 702. Task 4 has an accepting npc and waits in state 1 although its key is already there.
    data()->copyvec = {701};
    const std::pair<int, int> cases[] = {{1, 2}, {2, 3}, {3, 3}, {4, 1}};
    for (const auto& [id, state] : cases) {
        current().setdata(id);
        EXPECT_EQ(current().taskid, id);
        EXPECT_EQ(current().taskstate, state) << id;
    }
    // Accepting checks the goal again, so task 4 goes from 1 straight to 3.
    current().accept();
    EXPECT_EQ(current().taskstate, 3);
}

TEST_F(RecordTask, AnEffectIdSetsTheChapterAndAcceptsAtOnce) {
    // With npc 12 alone the task would wait in state 1. The effect id accepts it during setdata.
    task(5, R"({"acceptNpcId": 12, "effectid": 7, "taskType": 2, "key": 1})");
    current().setdata(5);
    EXPECT_EQ(data()->zhangjiejindu, 7);
    EXPECT_TRUE(current().isAutoNPC);
    EXPECT_EQ(current().taskstate, 2);
}

TEST_F(RecordTask, HandingInPaysMovesPastSkippedTasksAndSaves) {
    heroRecord(11001, R"({"name": "主角"})");
    MainActorObj* main = leader(11001, 1);
    task(10, R"({"acceptNpcId": 0, "taskType": 4, "nextTaskId": 11, "reward_jingzhu": 300,
        "reward_yueli": 40, "reward_jingyan": 20, "taskName": "出航"})");
    // A task of type 6 is passed over without payment. The money stays at 300 below, which shows
    // that its 99999 is never added.
    task(11, R"({"taskType": 6, "nextTaskId": 12, "reward_jingzhu": 99999})");
    task(12, R"({"acceptNpcId": 3, "taskType": 1, "taskName": "寻宝"})");
    current().setdata(10);
    // jiaofu acts in state 3 alone, so the checks after it would mean nothing without this.
    ASSERT_EQ(current().taskstate, 3);
    current().jiaofu();
    EXPECT_EQ(current().taskid, 12);
    EXPECT_EQ(current().taskstate, 1);
    EXPECT_EQ(current().taskName, "寻宝");
    EXPECT_EQ(data()->getMoney(), 300);
    EXPECT_EQ(data()->getYueli(), 40);
    EXPECT_EQ(main->getLv(), 2);  // 20 experience: 18 for level 2, 2 kept
    EXPECT_EQ(main->getExp(), 2);
    EXPECT_TRUE(vorlan::files::exists(sandbox().savePath("savevr")));

    // Outside state 3 nothing happens.
    current().jiaofu();
    EXPECT_EQ(current().taskid, 12);
    EXPECT_EQ(data()->getMoney(), 300);
}

TEST_F(RecordTask, HandingInGivesTheRewardHeroToStorage) {
    heroRecord(2001, R"({"name": "新伙伴"})");
    // Task 21 has no row. The reward hero is still given, and the chain then ends with state -1.
    task(20, R"({"acceptNpcId": 0, "taskType": 4, "nextTaskId": 21, "reward_yingxiong": 2001})");
    current().setdata(20);
    current().jiaofu();
    ASSERT_EQ(data()->actorcangkuvec.size(), 1u);
    EXPECT_EQ(data()->actorcangkuvec[0]->getId(), 2001);
    EXPECT_EQ(current().taskstate, -1);
}

TEST_F(RecordTask, AMissingTaskEndsTheChainAndKeepsTheLastId) {
    task(30, R"({"acceptNpcId": 4, "nextTaskId": 31, "taskName": "最后", "reward_jingzhu": 50, "key": 9})");
    current().setdata(30);
    // donext moves on without asking for state 3. As there is no task 31, the id and name of task
    // 30 stay, while its reward and key are cleared so that they cannot be used again.
    current().donext();
    EXPECT_EQ(current().taskid, 30);
    EXPECT_EQ(current().taskstate, -1);
    EXPECT_EQ(current().taskName, "最后");
    EXPECT_EQ(current().getreward_jingzhu(), 0);
    EXPECT_EQ(current().key, 0);
}

TEST_F(RecordTask, ALoopOfSkippedTasksEndsInsteadOfRecursing) {
    // Tasks 40 and 41 point to each other and task 50 points to itself. Skipping has to notice
    // both loops, or setdata would not return.
    task(40, R"({"taskType": 6, "nextTaskId": 41})");
    task(41, R"({"taskType": 6, "nextTaskId": 40})");
    current().setdata(40);
    EXPECT_EQ(current().taskstate, -1);
    task(50, R"({"taskType": 6, "nextTaskId": 50})");
    current().setdata(50);
    EXPECT_EQ(current().taskstate, -1);
}

TEST_F(RecordTask, RewardsAreCappedAndDamagedEntriesReadEmpty) {
    task(60, R"({"reward_jingzhu": 2000000001, "reward_items": [1, "x", 3], "acceptNpcId": 2})");
    current().setdata(60);
    EXPECT_EQ(current().getreward_jingzhu(), 2000000000);
    // An unreadable item becomes 0 and keeps its place, so the later items do not move up.
    EXPECT_EQ(current().reward_items, (std::vector<int>{1, 0, 3}));
    // A number in place of an object counts as a missing task, so the last id stays 60.
    data()->taskdata["61"] = 7;
    current().setdata(61);
    EXPECT_EQ(current().taskstate, -1);
    EXPECT_EQ(current().taskid, 60);
}

class RecordTalk : public HeroFixture {};

TEST_F(RecordTalk, LinesTakeThePlayersNameAndTheLeadersPortrait) {
    // The name and the leader have to be set before init, which puts them into the line's fields
    // while reading.
    data()->name = "阿洛";
    heroRecord(11004, R"({"name": "主角"})");
    leader(11004, 1);
    Dialog line;
    line.init(json(R"({"msg": "[HERO]，[HERO]！", "lid": 999, "rid": 999, "talkname": "[HERO]", "dir": 1,
        "next": 2, "gongneng": ["shop", "bag"], "tips": "提示"})"));
    EXPECT_EQ(line.msg, "阿洛，阿洛！");
    // The id 999 stands for the leader's portrait, which is 57 for hero 11004. Other ids, such as
    // 3 below, are kept.
    EXPECT_EQ(line.lid, 57);
    EXPECT_EQ(line.rid, 57);
    EXPECT_EQ(line.talkname, "阿洛");
    EXPECT_EQ(line.dir, 1);
    EXPECT_EQ(line.next, 2);
    EXPECT_EQ(line.tips, "提示");
    EXPECT_EQ(line.gongneng, (std::vector<std::string>{"shop", "bag"}));

    Dialog spaced;
    spaced.init(json(R"({"talkname": "[HERO] ", "lid": 3})"));
    // The message replaces each mark inside the text, but talkname must be exactly the mark. One
    // trailing space leaves it as it is.
    EXPECT_EQ(spaced.talkname, "[HERO] ");
    EXPECT_EQ(spaced.lid, 3);
}

TEST_F(RecordTalk, PortraitsOfTheSixLeaders) {
    const std::pair<int, int> cases[] = {{11001, 56}, {11002, 53}, {11003, 54}, {11004, 57},
                                         {11005, 55}, {11006, 52}, {11007, 0},  {2001, 0}};
    for (const auto& [hero, portrait] : cases) EXPECT_EQ(Dialog::leaderPortrait(hero), portrait);
    // Without a leader the leader's portrait is none.
    Dialog line;
    line.init(json(R"({"lid": 999})"));
    EXPECT_EQ(line.lid, 0);
}

TEST_F(RecordTalk, ATalkHoldsItsLinesByKey) {
    row(data()->talkdata, 8, R"({"1": {"msg": "你好", "next": 2}, "2": {"msg": "再见"}})");
    DT_talk talk;
    talk.init(8);
    ASSERT_NE(talk.getline(DT_talk::kFirstLine), nullptr);
    EXPECT_EQ(talk.getline("1")->msg, "你好");
    // The table keys are strings, while next is a number, so getline takes both. A line that is
    // not there gives null, which callers must check.
    EXPECT_EQ(talk.getline(talk.getline("1")->next)->msg, "再见");
    EXPECT_EQ(talk.getline(3), nullptr);

    DT_talk missing;
    missing.init(9);
    EXPECT_TRUE(missing.lines.empty());
    // A list in place of an object gives no lines, the same as a talk without a row.
    data()->talkdata["10"] = json("[1, 2]");
    DT_talk odd;
    odd.init(10);
    EXPECT_TRUE(odd.lines.empty());
}
