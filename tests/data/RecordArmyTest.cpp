// Army records and formations.
#include <gtest/gtest.h>

#include "Classes/Data/Records/DT_army.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "HeroTestKit.h"

using vorlan::testing::json;

// Drives two table records, DT_army and DT_zhenxing, with JSON rows written inside the tests, and
// compares the results with fixed values. An army is filled by init with an id, which joins the
// armydata and dropdata rows stored under that id. A formation is filled from a JSON object, and
// its level then decides which cells take heroes, what bonus it gives and what the next level
// costs. The leader and the yueli belong to the shared data() object, so tests set them there
// before they call the formation.
class RecordArmy : public HeroFixture {};

TEST_F(RecordArmy, RewardsComeFromTheTableScaled) {
    row(data()->armydata, 301, R"({"exp": 30, "experence": 7, "level": 12, "name": "礁石海盗", "copyID": 2,
        "armiesBefore": 300, "armiesBehinde": 302, "npcFormID": 4, "heroDrop": 11009, "taskID": 15,
        "monsters": [1, 2, 3, 4, 5, 6, 7, 8, 9], "battleBG": 6, "iseffect": 1, "vitorCondition": "全灭"})");
    // The drop row shares the id 301 with the army row. Its hero 11010 ends up in drophero, while
    // the army row's own heroDrop 11009 is a separate value, so the two must not be mixed up.
    row(data()->dropdata, 301, R"({"item": [11001, 40001], "gailv": [30, 5], "hero": 11010})");
    DT_army army;
    army.init(301);
    EXPECT_EQ(army.getId(), 301);
    // Rewards are scaled on reading: exp 30 becomes 150 (times 5) and experence 7 becomes 70
    // (times 10). The row holds no jingzhu value, so the 6000 below is derived.
    EXPECT_EQ(army.getExp(), 150);
    EXPECT_EQ(army.getexperence(), 70);
    EXPECT_EQ(army.getJingzhu(), 6000);
    EXPECT_EQ(army.getLv(), 12);
    EXPECT_EQ(army.getName(), "礁石海盗");
    EXPECT_EQ(army.getcopyID(), 2);
    EXPECT_EQ(army.getarmiesBefore(), 300);
    EXPECT_EQ(army.getarmiesBehinde(), 302);
    EXPECT_EQ(army.getnpcFormID(), 4);
    EXPECT_EQ(army.getheroDrop(), 11009);
    EXPECT_EQ(army.getTaskID(), 15);
    EXPECT_EQ(army.getbattleBG(), 6);
    EXPECT_EQ(army.getIseffect(), 1);
    EXPECT_EQ(army.getvitorCondition(), "全灭");
    EXPECT_EQ(army.monsters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(army.dropitems, (std::vector<int>{11001, 40001}));
    EXPECT_EQ(army.dropgailv, (std::vector<int>{30, 5}));
    EXPECT_EQ(army.drophero, 11010);
    // The row has no disappearedAfterDefeat key, which reads as false.
    EXPECT_FALSE(army.getDisappearedAfterDefeat());
}

TEST_F(RecordArmy, RewardsNeverWrapAround) {
    // Scaling 1000000000 by 5 or 10 passes the 32-bit limit of 2147483647. The results must stop
    // at 2000000000 instead of turning negative.
    row(data()->armydata, 1, R"({"exp": 1000000000, "experence": 1000000000, "level": 2000000000})");
    DT_army army;
    army.init(1);
    EXPECT_EQ(army.getExp(), 2000000000);
    EXPECT_EQ(army.getexperence(), 2000000000);
    EXPECT_EQ(army.getJingzhu(), 2000000000);
}

TEST_F(RecordArmy, VanishingFlagIsThePresenceOfTheKey) {
    // The value 0 is chosen on purpose: the key alone sets the flag, so a table row that must not
    // vanish has to leave the key out.
    row(data()->armydata, 1, R"({"disappearedAfterDefeat": 0})");
    row(data()->armydata, 2, R"({"level": 3})");
    DT_army withKey;
    withKey.init(1);
    DT_army without;
    without.init(2);
    EXPECT_TRUE(withKey.getDisappearedAfterDefeat());
    EXPECT_FALSE(without.getDisappearedAfterDefeat());
}

TEST_F(RecordArmy, BattleTalksArePairsAndTheFirstTalkOfARoundStays) {
    struct Case {
        const char* talks;
        std::map<int, int> expected;
    };
    // The flat list is read as round, talk, round, talk. In the first case round 3 appears twice
    // and keeps 502, not 503. A last number without a partner, such as the 9 or the lone 4, is
    // dropped, and a string in place of the list gives no talks.
    const Case cases[] = {
        {"[1, 501, 3, 502, 3, 503]", {{1, 501}, {3, 502}}},
        {"[1, 501, 2, 502, 9]", {{1, 501}, {2, 502}}},
        {"[4]", {}},
        {"\"1,2\"", {}},
    };
    int id = 10;
    for (const Case& c : cases) {
        // The id is raised here and used again by init below, so the cases get the rows 11 to 14
        // and never see one another's talks.
        data()->armydata[itoa(++id)]["battleTalkID"] = json(c.talks);
        DT_army army;
        army.init(id);
        EXPECT_EQ(army.battletalk, c.expected) << c.talks;
    }
}

TEST_F(RecordArmy, ShortListsAreFilledAndMissingArmiesAreEmpty) {
    row(data()->armydata, 5, R"({"monsters": [7, 0, 9]})");
    row(data()->dropdata, 5, R"({"item": [1, 2, 3], "gailv": [50]})");
    DT_army army;
    army.init(5);
    // Three monsters are given but the list is filled with zeros up to nine slots, so code that
    // walks the nine positions needs no length check.
    ASSERT_EQ(army.monsterids.size(), 9u);
    EXPECT_EQ(army.getMonsterAt(0), 7);
    EXPECT_EQ(army.getMonsterAt(2), 9);
    EXPECT_EQ(army.getMonsterAt(8), 0);
    // Index 9 is one past the last slot. It and -1 answer 0 rather than reading outside the list.
    EXPECT_EQ(army.getMonsterAt(9), 0);
    EXPECT_EQ(army.getMonsterAt(-1), 0);
    // Chances are filled up to the number of items: three items with one chance of 50 give 50, 0,
    // 0. This keeps both lists usable with one index.
    EXPECT_EQ(army.dropgailv, (std::vector<int>{50, 0, 0}));
    EXPECT_EQ(army.getDropChance(7), 0);

    DT_army missing;
    // No row has the id 999. Numbers read as 0 and the drop list is empty, yet the monster list
    // still has its nine zero slots.
    missing.init(999);
    EXPECT_EQ(missing.getLv(), 0);
    EXPECT_EQ(missing.getExp(), 0);
    EXPECT_TRUE(missing.dropitems.empty());
    EXPECT_EQ(missing.monsters, std::vector<int>(9, 0));
}

// A formation table record whose cells open in the order 4, 1, 7, 0, 2.
class RecordFormation : public HeroFixture {
  protected:
    // Runs before each test on a new fixture object, so a formation starts at level 1 with the
    // cells 4 and 1 open. The hero rows are entered here for the tests that create these heroes by
    // id.
    void SetUp() override {
        heroRecord(11001, R"({"name": "主角"})");
        heroRecord(2001, R"({"name": "甲"})");
        heroRecord(2002, R"({"name": "乙"})");
        heroRecord(2003, R"({"name": "丙"})");
        formation.init(
            json(R"({"id": 1, "name": "锋矢", "des": "攻", "propertyID": 6, "opensort": [4, 1, 7, 0, 2]})"));
    }
    DT_zhenxing formation;
};

TEST_F(RecordFormation, OpenCellsFollowTheLevel) {
    // Two cells are open from the start, and the levels 2, 7 and 10 open one more each. The pairs
    // 6 and 7 and 9 and 10 hold both sides of a step, and level 100 shows that nothing opens after
    // the fifth cell.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {4, 1}},       {1, {4, 1}},       {2, {4, 1, 7}},        {6, {4, 1, 7}},
        {7, {4, 1, 7, 0}}, {9, {4, 1, 7, 0}}, {10, {4, 1, 7, 0, 2}}, {100, {4, 1, 7, 0, 2}},
    };
    for (const auto& [level, open] : cases) {
        formation.setLv(level);
        EXPECT_EQ(formation.getopen(), open) << level;
    }
    // Level 10 would open five cells, but this order lists one. The open list ends with the order
    // instead of reading past it.
    DT_zhenxing shortOrder;
    shortOrder.init(json(R"({"opensort": [3]})"));
    shortOrder.setLv(10);
    EXPECT_EQ(shortOrder.getopen(), std::vector<int>{3});
}

TEST_F(RecordFormation, BonusAndPricesByLevel) {
    formation.setLv(4);
    EXPECT_EQ(formation.getvaule(), 80);
    // The bonus goes to one property: asking for PRO_PHYATT gives the full 80, asking for
    // PRO_MAGATT gives 0.
    EXPECT_EQ(formation.getvale(PRO_PHYATT), 80);
    EXPECT_EQ(formation.getvale(PRO_MAGATT), 0);
    formation.setLv(3);
    EXPECT_EQ(formation.getyueli(), 2000);
    EXPECT_EQ(formation.getxuqiulv(), 15);
    // The level is capped at 2000000000, and the bonus and price computed from it must stay
    // positive, so they may not overflow either.
    formation.setLv(2000000001);
    EXPECT_EQ(formation.getLv(), 2000000000);
    EXPECT_GT(formation.getvaule(), 0);
    EXPECT_GT(formation.getyueli(), 0);
}

// At level 3 the step costs 2000 yueli and needs a leader of level 15. Exactly 2000 is refused,
// and so is 2001 with a leader of level 14. With 2001 and level 15 the formation reaches level 4
// and 1 yueli is left. A refused call takes nothing.
TEST_F(RecordFormation, LevelUpNeedsMainLevelAndStrictlyMoreYueli) {
    formation.setLv(3);
    leader(11001, 15);
    data()->setYueli(2000);
    formation.shengji();
    EXPECT_EQ(formation.getLv(), 3);
    EXPECT_EQ(data()->getYueli(), 2000);

    data()->setYueli(2001);
    data()->mainactor->setLv(14);
    formation.shengji();
    EXPECT_EQ(formation.getLv(), 3);

    data()->mainactor->setLv(15);
    formation.shengji();
    EXPECT_EQ(formation.getLv(), 4);
    EXPECT_EQ(data()->getYueli(), 1);
}

TEST_F(RecordFormation, AppendPlacesOnFreeOpenCellsOnly) {
    ActorObj* a = rosterHero(2001, 1);
    ActorObj* b = rosterHero(2002, 1);
    ActorObj* c = rosterHero(2003, 1);
    // Position -1 means the next free open cell in opening order, so a gets 4 and b gets 1. The
    // second call for a changes nothing, because a hero stands in a formation once.
    formation.append(a, -1);
    formation.append(a, -1);
    formation.append(b, -1);
    formation.append(c, -1);  // both open cells are taken
    EXPECT_EQ(formation.findactorbypos(4), a);
    EXPECT_EQ(formation.findactorbypos(1), b);
    EXPECT_EQ(formation.getsize(), 2);
    EXPECT_FALSE(formation.includeactor(c));

    formation.append(c, 8);  // closed cell: ignored
    EXPECT_FALSE(formation.includeactor(c));
    formation.append(c, 4);  // replaces a
    EXPECT_EQ(formation.findactorbypos(4), c);
    EXPECT_FALSE(formation.includeactor(a));
    // A null hero clears the cell, here the one c had just taken from a.
    formation.append(nullptr, 4);
    EXPECT_EQ(formation.findactorbypos(4), nullptr);
    EXPECT_TRUE(formation.includeactorid(2002));
    formation.removeactor(b);
    EXPECT_EQ(formation.getsize(), 0);
}

TEST_F(RecordFormation, TheMainHeroCannotLeave) {
    // The formation is at level 1, so the leader and a fill both open cells, 4 and 1.
    MainActorObj* main = leader(11001, 10);
    ActorObj* a = rosterHero(2001, 1);
    formation.append(main, 4);
    formation.append(a, 1);

    formation.append(nullptr, 4);
    EXPECT_EQ(formation.findactorbypos(4), main);
    ASSERT_EQ(tips().size(), 1u);
    EXPECT_EQ(tips().back().text, "主角不能下阵");
    EXPECT_EQ(tips().back().color, vorlan::colors::kRed);

    // Cell 8 is not in the opening order, so this move would take the leader out. It is refused
    // with a second tip.
    formation.exchange(4, 8);
    EXPECT_EQ(formation.findactorbypos(4), main);
    EXPECT_EQ(tips().size(), 2u);

    // Both cells are open, so the two heroes swap places. The leader may move as long as it stays
    // in the formation.
    formation.exchange(4, 1);
    EXPECT_EQ(formation.findactorbypos(1), main);
    EXPECT_EQ(formation.findactorbypos(4), a);

    // Another hero sent to a closed cell leaves the formation.
    formation.exchange(4, 8);
    EXPECT_FALSE(formation.includeactor(a));
    EXPECT_EQ(formation.getsize(), 1);
    // The last hero placed stays where it is.
    formation.exchange(1, 8);
    EXPECT_EQ(formation.findactorbypos(1), main);
}

TEST_F(RecordFormation, SaveObjectRoundTrip) {
    formation.setLv(7);
    ActorObj* a = rosterHero(2001, 1);
    ActorObj* b = rosterHero(2002, 1);
    // The heroes are placed in the order 7, then 1, but the save lists cells in ascending order.
    // The lists pos and id run in parallel: cell 1 holds 2002 and cell 7 holds 2001.
    formation.append(a, 7);
    formation.append(b, 1);
    Json::Value save;
    formation.tojson(save);
    EXPECT_EQ(save["lv"].asInt(), 7);
    EXPECT_EQ(save["pos"], json("[1, 7]"));
    EXPECT_EQ(save["id"], json("[2002, 2001]"));

    DT_zhenxing restored;
    restored.init(json(R"({"opensort": [4, 1, 7, 0, 2]})"));
    // The save holds ids, and setsave finds the heroes by them, so the restored cells point to the
    // same objects a and b.
    restored.setsave(save);
    EXPECT_EQ(restored.getLv(), 7);
    EXPECT_EQ(restored.findactorbypos(1), b);
    EXPECT_EQ(restored.findactorbypos(7), a);

    // Only heroes of the roster are found; cells outside the grid hold nobody.
    Json::Value other = json(R"({"lv": 2, "pos": [0, 57, -3, 2], "id": [2001, 2002, 2002, 4242]})");
    // This formation has no opening order, yet cell 0 is filled, so setsave does not depend on
    // open cells. Of the four pairs one survives: 57 and -3 lie outside the grid, and 4242 is no
    // hero of the roster.
    DT_zhenxing partial;
    partial.setsave(other);
    EXPECT_EQ(partial.getsize(), 1);
    EXPECT_EQ(partial.findactorbypos(0), a);

    // Without heroes the save has the level alone, with no empty pos or id lists, and an unset
    // level is 1.
    DT_zhenxing empty;
    Json::Value bare;
    empty.tojson(bare);
    EXPECT_EQ(bare, json(R"({"lv": 1})"));
}
