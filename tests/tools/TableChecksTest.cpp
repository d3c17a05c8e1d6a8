// The build refuses tables that refer to what does not exist, naming the file and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/Build.h"
#include "tools/content/TableChecks.h"

namespace fs = std::filesystem;
using namespace vorlan::content;

namespace {

// A gtest ASSERT can only be used in a function that returns void, so bad JSON is recorded as a
// failure here and the test goes on with whatever was parsed.
Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(parseJsonText(text, v)) << text;
    return v;
}

// A small consistent campaign: one hero, its skills, one army with a drop, a task and its talk.
TableSet smallCampaign() {
    // Every id used below is defined in one of these tables, and the other tests rely on that:
    // they replace a table or two and expect the resulting fault. When adding a reference here,
    // add its target as well.
    TableSet t;
    // Skills 101 and 2001 serve both the hero and the monster, which holds them at indexes 16 and
    // 17 of its "c" list.
    t["Data_Skill"] = parse(R"({"1": {}, "101": {}, "2001": {"isbisha": true}})");
    t["Data_Actor"] = parse(R"({"11001": {"normalAtk": 101, "rageAtkSkill": 2001, "atctionId": "h1",
                                          "bigHeadImg": "portrait/h1.png"}})");
    t["Data_Monster2"] = parse(
        R"({"50101": {"a": "portrait/m1.png", "b": "m1", "c": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,101,2001,0]}})");
    t["Data_Army"] =
        parse(R"({"1001": {"monsters": [50101,0,0,0,0,0,0,0,0], "taskID": 16, "victoryTalkID": 1601}})");
    // Drops are keyed by army id. The id range of an item decides which table it must be in: 11101
    // belongs to Data_Equip and 151101 to Data_HaoganItem.
    t["DataDrop"] = parse(R"({"1001": {"item": [11101, 151101], "gailv": [30, 40]}})");
    t["Data_Equip"] = parse(R"({"11101": {"sellNum": 500, "strengthenFeeID": 1}})");
    t["Data_EQFee"] = parse(R"({"1": [100, 200]})");
    t["Data_HaoganItem"] = parse(R"({"151101": {}})");
    t["Data_Task"] = parse(
        R"({"16": {"taskType": 1, "key": 1001, "acceptNpcId": 101, "comNpcId": 101, "acceptTalkId": 1601}})");
    t["Data_Npc"] = parse(R"({"1": [{"id": 101, "talkid": 1601}]})");
    t["Data_Talk"] = parse(R"({"1601": {"1": {"msg": "起锚！", "next": 2}, "2": {"msg": "", "next": 0}}})");
    // The cost of 1500 is above the 500 the item sells for. A cost equal to it is already refused,
    // as the last case of the broken references shows.
    t["Data_Shop"] = parse(R"([{"geitem": 11101, "cost": 1500, "buytype": 1}])");
    return t;
}

// The checker is handed the names of the existing resources and needs no files on disk. Figure
// "h1" becomes battleXML/h1_stand and the picture "portrait/h1.png" becomes icon/portrait/h1.png.
const std::set<std::string> kFigures = {"battleXML/h1_stand", "icon/portrait/h1.png", "battleXML/m1_stand",
                                        "icon/portrait/m1.png"};

// Flattens each problem to "table key: what", so that tests can compare whole messages and print
// them on failure.
std::vector<std::string> describe(const std::vector<TableProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.table + " " + p.key + ": " + p.what);
    return out;
}

}  // namespace

TEST(TableChecks, ConsistentTablesPass) {
    // This is the baseline for the tests below: a fault reported here would also turn up among
    // theirs.
    EXPECT_TRUE(checkTables(smallCampaign(), kFigures).empty())
        << ::testing::PrintToString(describe(checkTables(smallCampaign(), kFigures)));
}

TEST(TableChecks, EveryBrokenReferenceIsNamedByTableAndKey) {
    // The text replaces the named table as a whole, so a case has to repeat the rows it still
    // needs. The expected string is one complete line of describe().
    struct Case {
        const char* table;
        const char* text;
        const char* expected;
    };
    // List positions in the keys count from 0: the 50102 in the third place of "monsters" is
    // reported as monsters.2, and the skill 2999 as c.17.
    const std::vector<Case> cases = {
        {"Data_Actor",
         R"({"11001": {"normalAtk": 7, "rageAtkSkill": 2001, "atctionId": "h1", "bigHeadImg": "portrait/h1.png"}})",
         "Data_Actor 11001.normalAtk: 7 is not in Data_Skill"},
        {"Data_Actor",
         R"({"11001": {"rageAtkSkill": 2001, "atctionId": "h1", "bigHeadImg": "portrait/h1.png"}})",
         "Data_Actor 11001.normalAtk: is 0 or missing"},
        {"Data_Actor", R"({"11001": {"normalAtk": 101, "atctionId": "h9", "bigHeadImg": "portrait/h1.png"}})",
         "Data_Actor 11001.atctionId: resource battleXML/h9_stand does not exist"},
        {"Data_Monster2",
         R"({"50101": {"a": "portrait/m1.png", "b": "m1", "c": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,101,2999,0]}})",
         "Data_Monster2 50101.c.17: 2999 is not in Data_Skill"},
        {"Data_Army", R"({"1001": {"monsters": [50101,0,50102,0,0,0,0,0,0], "taskID": 16}})",
         "Data_Army 1001.monsters.2: 50102 is not in Data_Monster2"},
        {"Data_Army", R"({"1001": {"monsters": [50101], "taskID": 16, "battleTalkID": [1, 1601, 3, 1699]}})",
         "Data_Army 1001.battleTalkID.3: 1699 is not in Data_Talk"},
        {"DataDrop", R"({"1001": {"item": [11101, 151199]}})",
         "DataDrop 1001.item.1: item 151199 is not in Data_HaoganItem"},
        {"DataDrop", R"({"1001": {"item": [21001]}})",
         "DataDrop 1001.item.0: item 21001 is in no item range"},
        {"DataDrop", R"({"1002": {"item": [11101]}})", "DataDrop 1002: 1002 is not in Data_Army"},
        {"Data_Task", R"({"16": {"key": 1001, "acceptNpcId": 102, "comNpcId": 101}})",
         "Data_Task 16.acceptNpcId: NPC 102 stands in no town of Data_Npc"},
        {"Data_Task", R"({"16": {"key": 1001, "nextTaskId": 17, "acceptNpcId": 101}})",
         "Data_Task 16.nextTaskId: 17 is not in Data_Task"},
        {"Data_Talk", R"({"1601": {"1": {"msg": "起锚！", "next": 3}}})",
         "Data_Talk 1601.1.next: names no line 3"},
        {"Data_Talk", R"({"1601": {"2": {"msg": "？"}}})", "Data_Talk 1601: has no line \"1\""},
        {"Data_Equip",
         R"({"11101": {"sellNum": 500, "strengthenFeeID": 1}, "22000": {"strengthenFeeID": 1}})",
         "Data_Equip 22000: is outside the id range of its kind"},
        {"Data_Shop", R"([{"geitem": 11101, "cost": 500, "buytype": 1}])",
         "Data_Shop 0.cost: is not above the resale price"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the fault of one from leaking into the next.
        TableSet tables = smallCampaign();
        tables[c.table] = parse(c.text);
        auto found = describe(checkTables(tables, kFigures));
        // The message is searched for rather than compared with the full list, because replacing a
        // whole table may break other rules as well.
        EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end())
            << c.expected << "\n found: " << ::testing::PrintToString(found);
    }
}

TEST(TableChecks, CopyArmiesLieOnATaskRoadAndHeroesHaveOneSource) {
    TableSet tables = smallCampaign();
    tables["Data_copydata"] = parse(R"({"1": {"name": "礁石滩"}})");
    // The armies form a chain through armiesBefore: 1001, then 1002, then 1003. Task 16 fights
    // 1002, so 1001 and 1002 lie on its road, while 1003 comes after it and leads to no task.
    tables["Data_Army"] = parse(R"({"1001": {"copyID": 1, "monsters": [50101]},
                                    "1002": {"copyID": 1, "armiesBefore": 1001, "monsters": [50101], "taskID": 16},
                                    "1003": {"copyID": 1, "armiesBefore": 1002, "monsters": [50101]}})");
    tables["Data_Task"] =
        parse(R"({"16": {"taskType": 1, "key": 1002, "acceptNpcId": 101, "reward_yingxiong": 11001}})");
    // Hero 11001 is already the reward of task 16 above, so giving it here as well makes a second
    // source.
    tables["DataDrop"] = parse(R"({"1001": {"item": [11101], "hero": 11001}})");
    auto found = describe(checkTables(tables, kFigures));
    const std::vector<std::string> expected = {
        "Data_Army 1003: lies on the road to no fight task's army in copy 1",
        "DataDrop 1001.hero: hero 11001 is also given by Data_Task 16.reward_yingxiong"};
    // Comparing the full list also shows that 1001 and 1002 are not reported, and that the fields
    // left out of these shortened rows are no faults.
    EXPECT_EQ(found, expected);
}

TEST(TableChecks, LineUpsTakeTheLeaderOrMonsters) {
    TableSet tables = smallCampaign();
    // The army now points to line-up 1, which the next table has to provide.
    tables["Data_Army"]["1001"]["npcFormID"] = 1;
    // In a line-up 0 is an empty place and 1 stands for the leader, so the 1 passes although
    // Data_Monster2 has no such row. This table's key keeps its "Data/" prefix, unlike the others.
    tables["Data/Data_NpcBattle"] = parse(R"({"1": [0, 1, 0, 50101, 0, 0, 0, 0, 0]})");
    EXPECT_TRUE(checkTables(tables, kFigures).empty());
    // One change makes two faults: the line-up is now stored under 2, so the army's 1 finds
    // nothing, and its monster 50109 does not exist.
    tables["Data/Data_NpcBattle"] = parse(R"({"2": [0, 1, 0, 50109, 0, 0, 0, 0, 0]})");
    auto found = describe(checkTables(tables, kFigures));
    EXPECT_NE(
        std::find(found.begin(), found.end(), "Data_Army 1001.npcFormID: 1 is not in Data/Data_NpcBattle"),
        found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "Data/Data_NpcBattle 2.3: 50109 is not in Data_Monster2"),
              found.end());
}

// Through the whole tool: a typed table and a rule source of one table, and the message names the file.
TEST(TableChecks, TheBuildFailsNamingTheSourceFile) {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // and the removal clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("vorlan-tablecheck-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto put = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / "content" / rel).parent_path());
        std::ofstream(root / "content" / rel) << text;
    };
    put("tables/Data_Skill.json", R"({"101": {"name": "劈砍"}})");
    // The range of n includes both ends, so the rule adds skills 2001, 2002 and 2003 to the typed
    // skill 101. The monster below asks for 2004, one past the end, until the rule is widened to
    // 4.
    put("tables/Data_Skill.rule.json",
        R"({"rule": "grid", "key": "=2000+n", "axes": [{"name": "n", "from": 1, "to": 3}], "entry": {"name": "技{n}"}})");
    put("tables/Data_Monster2.json",
        R"({"50101": {"a": "portrait/m1.png", "b": "m1", "c": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,101,2004,0]}})");
    // The monster row names the figure m1 and its portrait, so the build needs a source for them.
    // Without it the second run would not be free of faults.
    put("figures/monsters.json", R"({"m1": {"coat": "#205040", "weapon": "claws"}})");
    {
        // Each run has a Build of its own, so errors() holds the messages of that run only, while
        // the folders are shared and carry over.
        Build build(root / "content", root / "out", "0123456789012345");
        EXPECT_FALSE(build.run());
        ASSERT_FALSE(build.errors().empty());
        // The message starts with the path of the source under content/, where checkTables alone
        // would give the bare table name.
        EXPECT_NE(std::find(build.errors().begin(), build.errors().end(),
                            "tables/Data_Monster2.json: 50101.c.17: 2004 is not in Data_Skill"),
                  build.errors().end())
            << ::testing::PrintToString(build.errors());
    }
    // Fixed in the rule, the next run builds both tables and nothing fails.
    put("tables/Data_Skill.rule.json",
        R"({"rule": "grid", "key": "=2000+n", "axes": [{"name": "n", "from": 1, "to": 4}], "entry": {"name": "技{n}"}})");
    {
        Build build(root / "content", root / "out", "0123456789012345");
        EXPECT_TRUE(build.run()) << ::testing::PrintToString(build.errors());
        // The finished table is a single file without an extension, made from the typed rows and
        // the rule together.
        EXPECT_TRUE(fs::exists(root / "out" / "Data" / "Data_Skill"));
    }
    // A rule that does not expand is named with its file.
    put("tables/Data_Skill.rule.json",
        R"({"rule": "grid", "key": "=n", "axes": [{"name": "n", "from": 1, "to": 2}],
                                          "entry": {"range": "=n*"}})");
    {
        Build build(root / "content", root / "out", "0123456789012345");
        EXPECT_FALSE(build.run());
        // Exactly one message is wanted, although n takes two values and the monster's 2004 is no
        // longer provided: a rule that does not expand must not bring a trail of follow-up faults.
        ASSERT_EQ(build.errors().size(), 1u) << ::testing::PrintToString(build.errors());
        // rfind with position 0 tests how the message begins. What follows the field name "range"
        // is left open.
        EXPECT_EQ(build.errors()[0].rfind("tables/Data_Skill.rule.json: range: ", 0), 0u)
            << build.errors()[0];
    }
    fs::remove_all(root);
}

// Two heroes with the same numbers, and a hero of more stars that is no stronger than one of fewer in
// its role, are named; a weaker hero of another role and a leader are not held to the stars.
TEST(TableChecks, EveryHeroHasItsOwnNumbersTheRarerTheStronger) {
    // All heroes share one valid skill, figure and portrait, so no reference can fail and only the
    // stars and the four numbers tell them apart.
    auto hero = [](int stars, int str, int agi, int intel, int ratio) {
        Json::Value row = parse(R"({"normalAtk": 101, "atctionId": "h1", "bigHeadImg": "portrait/h1.png"})");
        row["starLevel"] = stars;
        row["strength"] = str;
        row["agile"] = agi;
        row["intelligence"] = intel;
        row["phyFDmgRatio"] = ratio;
        return row;
    };
    TableSet tables = smallCampaign();
    // This is a reference into the set, so the heroes added further down are seen by the second
    // check as well.
    Json::Value& heroes = tables["Data_Actor"];
    heroes["11001"] = hero(5, 9500, 6000, 4000, 19000);
    heroes["11002"] = hero(5, 4000, 5000, 10000, 12000);  // a leader weaker than the heroes below
    heroes["12001"] = hero(2, 9500, 6000, 4100, 19000);
    // Main stats are compared as a sum: this hero has 9800 + 6000 + 4100 = 19900 against 19600 for
    // the two-star 12001, and its ratio of 19500 is above 19000, so its extra star is earned.
    heroes["12002"] = hero(3, 9800, 6000, 4100, 19500);
    heroes["12004"] = hero(2, 4000, 5000, 9000, 12000);  // a caster
    EXPECT_TRUE(checkTables(tables, kFigures).empty())
        << ::testing::PrintToString(describe(checkTables(tables, kFigures)));

    // The sum is 9000 + 6600 + 4000 = 19600, which only equals that of 12001 and is below the
    // 19900 of 12002. Equal is not enough, so both are named below.
    heroes["12003"] = hero(4, 9000, 6600, 4000, 20000);  // higher ratios, but no more main stats
    // The sum of 18500 beats the 18000 of the caster 12004, but the ratio of 11000 is under its
    // 12000. The stronger two-star 12001 is not held against this hero, because its role is
    // another.
    heroes["12005"] = hero(3, 4000, 5000, 9500, 11000);  // more main stats, but lower ratios
    // The copy has every number of 12001, so besides being a duplicate it gives 12003 a third hero
    // of fewer stars to fall short of.
    heroes["12006"] = heroes["12001"];
    const std::vector<std::string> expected = {
        "Data_Actor 12006: has the same numbers as hero 12001",
        "Data_Actor 12003: has more stars than hero 12001 of its role but no more main stats",
        "Data_Actor 12003: has more stars than hero 12002 of its role but no more main stats",
        "Data_Actor 12003: has more stars than hero 12006 of its role but no more main stats",
        "Data_Actor 12005: has more stars than hero 12004 of its role but no higher conversion ratios"};
    // The order is part of the check: the duplicate comes first, then the comparisons by hero id.
    EXPECT_EQ(describe(checkTables(tables, kFigures)), expected);
}
