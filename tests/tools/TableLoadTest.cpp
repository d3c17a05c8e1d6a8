// The sample campaign's tables, built by the content tool, load in the game, and every id they name is
// found by the game's own lookups without a logged fault.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "BuildSettings.h"
#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MonsterObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/Property.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/Data/Records/DT_talk.h"
#include "Classes/Data/Records/DT_task.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "tools/content/Build.h"
#include "tools/content/TableChecks.h"

namespace fs = std::filesystem;
using namespace vorlan::content;

namespace {

// Builds the campaign once for all tests of this file and loads it into a fresh game data.
class CampaignTables : public ::testing::Test {
  protected:
    // The outcome is kept in static members instead of being checked here, so that SetUp can
    // report a failed build with its messages for each test.
    static void SetUpTestSuite() {
        out_ = fs::temp_directory_path() / ("vorlan-campaign-" + std::to_string(::getpid()));
        fs::remove_all(out_);
        const fs::path content = fs::path(VORLAN_SOURCE_DIR) / "content";
        // The key comes from the settings and not from the test, because the game's own loader has
        // to read these tables back.
        Build build(content, out_, vorlan::settings::kDataKey);
        built_ = build.run();
        errors_ = build.errors();
    }
    static void TearDownTestSuite() { fs::remove_all(out_); }

    void SetUp() override {
        // Comes before anything global is changed, and ends the test early when there are no
        // tables worth loading.
        ASSERT_TRUE(built_) << ::testing::PrintToString(errors_);
        previousRoot_ = vorlan::files::resourceRoot();
        // The root has to point to the fresh build before loaddata runs, since that is where the
        // tables are read from. The reset gives each test new game data, so task progress made by
        // one does not reach the next.
        vorlan::files::setResourceRoot(out_.string());
        GameData::resetForTests();
        std::atomic<int> counter{0};
        GameData::getIns()->loaddata(counter);
        loaded_ = counter.load();
        // The listener is installed after loading, so faults_ holds only what the test itself
        // provokes. Tables that fail to load are covered by failedtables() instead.
        previous_ = vorlan::log::setListener([this](vorlan::LogLevel level, const std::string& text) {
            if (level == vorlan::LogLevel::Assertion || level == vorlan::LogLevel::MissingResource ||
                level == vorlan::LogLevel::Error)
                faults_.push_back(text);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be gone before the fixture is
        // destroyed. Taking it out first also keeps the reset below from being recorded.
        vorlan::log::setListener(previous_);
        GameData::resetForTests();
        vorlan::files::setResourceRoot(previousRoot_);
    }

    // Looks one id up the way the game does for that kind of target.
    void lookUp(const std::string& target, int id, const std::string& where) {
        GameData* g = GameData::getIns();
        // Most lookups below show a missing id only through the log, so the number of faults is
        // remembered here and compared at the end. That ties a new fault to this one reference.
        const std::size_t before = faults_.size();
        if (target == "Data_Skill") {
            g->getSkillbyIdx(id);
        } else if (target == "Data_Actor") {
            // Besides the hero itself, the two skill calls follow the skill ids in its row, so a
            // hero with a dangling skill is caught too.
            ActorObj hero;
            hero.init(id);
            hero.getNormalskill();
            hero.getBishaskill();
        } else if (target == "Data_Monster2" || target == "lineup") {
            // In a line-up the id 1 is the place of the leader and has no monster row.
            if (id == 1) return;
            MonsterObj monster;
            monster.init(id, 10);
            monster.getNormalskill();
            monster.getBishaskill();
        } else if (target == "Data_EMGS") {
            g->getEmobyIdx(id);
        } else if (target == "Data_Pot") {
            g->getPotbyIdx(id);
        } else if (target == "Data_Pet") {
            PetObj pet;
            pet.init(id);
        } else if (target == "Data_PetSkill") {
            g->getPetSkillbyIdx(id);
        } else if (target == "Data_Zuoqi") {
            g->getZuoqibyIdx(id);
        } else if (target == "Data_Zhuangshi") {
            g->getZhuangshiby(id);
        } else if (target == "item") {
            // Ids of all item kinds go through one lookup, and an empty name means that none of
            // the kinds has the id.
            EXPECT_FALSE(g->getitemname(id).empty()) << where << ": item " << id;
        } else if (target == "Data_Talk") {
            DT_talk talk;
            talk.init(id);
            // A talk is opened at its first line, so one that loads but lacks that line counts as
            // a fault.
            EXPECT_NE(talk.getline(DT_talk::kFirstLine), nullptr) << where << ": talk " << id;
        } else if (target == "Data_Army") {
            EXPECT_FALSE(g->getarmydata(id).isNull()) << where << ": army " << id;
            DT_army army;
            army.init(id);
        } else if (target == "Data_Task") {
            EXPECT_FALSE(g->gettaskdata(id).isNull()) << where << ": task " << id;
        } else if (target.rfind("plain:", 0) == 0 || target.rfind("resource:", 0) == 0 || target == "npc") {
            return;  // files and figures the screens read; the tool's checks cover them
        } else {
            // Whatever is left is taken as a table name with ids as text keys, so 17 is looked for
            // under "17". A new kind of target that is no table stops at the assert, which leaves
            // this function but not the calling test.
            Json::Value* table = g->table("Data/" + target);
            ASSERT_NE(table, nullptr) << target;
            EXPECT_TRUE(table->isMember(std::to_string(id))) << where << ": " << id << " in " << target;
        }
        // The last fault is read only if the list has grown, because back() on an empty vector is
        // undefined.
        EXPECT_EQ(faults_.size(), before) << where << " -> " << target << " " << id << ": "
                                          << (faults_.size() > before ? faults_.back() : "");
    }

    // gtest makes a new fixture object for each test, so what the single build leaves behind has
    // to be static, while the members after these start fresh every time.
    static fs::path out_;
    static bool built_;
    static std::vector<std::string> errors_;
    int loaded_ = 0;
    std::vector<std::string> faults_;
    vorlan::log::Listener previous_;
    std::string previousRoot_;
};

fs::path CampaignTables::out_;
bool CampaignTables::built_ = false;
std::vector<std::string> CampaignTables::errors_;

}  // namespace

TEST_F(CampaignTables, AllFortyThreeLoad) {
    EXPECT_EQ(loaded_, 43);
    // The count alone would not say which table is missing, so the failed ones are printed by
    // name.
    EXPECT_TRUE(GameData::getIns()->failedtables().empty())
        << ::testing::PrintToString(GameData::getIns()->failedtables());
    for (const auto& file : GameData::tablefiles()) {
        const Json::Value* table = GameData::getIns()->table(file);
        ASSERT_NE(table, nullptr) << file;
        EXPECT_FALSE(table->empty()) << file;
    }
    EXPECT_EQ(GameData::getIns()->zssuitvec.size(), 16u);
    // The watch on the log does see a lookup that finds nothing.
    GameData::getIns()->getSkillbyIdx(999999);
    // Exactly one fault also shows that the checks above logged nothing. If the listener were
    // deaf, an empty faults_ in the other tests would prove nothing.
    EXPECT_EQ(faults_.size(), 1u);
}

TEST_F(CampaignTables, EveryReferenceResolvesThroughTheGame) {
    GameData* g = GameData::getIns();
    // The line-ups are read from their file here instead of being taken from the game data, and
    // the loop below picks them by their prefixed name.
    Json::Value lineups;
    ASSERT_TRUE(readJsonFrompath("Data/Data_NpcBattle", lineups, false));
    // The list of references comes from the content tool, so a reference added there is tried
    // against the game's lookups here without a change to this test.
    for (const auto& ref : campaignReferences()) {
        const Json::Value* table =
            ref.table == "Data/Data_NpcBattle" ? &lineups : g->table("Data/" + ref.table);
        ASSERT_NE(table, nullptr) << ref.table;
        for (const auto& [key, value] : findValues(*table, ref.path)) {
            // A 0 means that nothing is referred to. The type is tested first because asInt()
            // throws on a value that cannot be converted, such as a list.
            if (!value.isIntegral() || value.asInt() == 0) continue;
            lookUp(ref.target, value.asInt(), ref.table + " " + key);
        }
    }
    EXPECT_TRUE(faults_.empty()) << ::testing::PrintToString(faults_);
}

TEST_F(CampaignTables, EveryDefinitionBuildsAndTheStoryRunsToItsEnd) {
    // The references reach only what some table names. This goes through the member names instead,
    // so a definition that nothing refers to is built as well. The keys have to be numbers, since
    // stoi throws on other text.
    GameData* g = GameData::getIns();
    // Every definition of every kind, through its lookup.
    for (const auto& id : g->actordata.getMemberNames()) lookUp("Data_Actor", std::stoi(id), "Data_Actor");
    for (const auto& id : g->monsterdata.getMemberNames())
        lookUp("Data_Monster2", std::stoi(id), "Data_Monster2");
    for (const auto& id : g->armydata.getMemberNames()) lookUp("Data_Army", std::stoi(id), "Data_Army");
    for (const auto& id : g->talkdata.getMemberNames()) lookUp("Data_Talk", std::stoi(id), "Data_Talk");
    for (const auto& id : g->petdata.getMemberNames()) lookUp("Data_Pet", std::stoi(id), "Data_Pet");
    for (const Json::Value* items :
         {&g->equipdata, &g->gemdata, &g->emgsdata, &g->itemusedata, &g->haoganitemdata, &g->shizhuangdata,
          &g->baowudata, &g->yuansudata, &g->zuoqidata, &g->zhuangshidata}) {
        for (const auto& id : items->getMemberNames()) lookUp("item", std::stoi(id), "items");
    }
    // The chain of tasks from the first one reaches its end, each task once.
    std::set<int> seen;
    // The walk starts at task 15, and donext() moves it along until taskstate is -1.
    g->task->setdata(15);
    // The insert fails when a task comes up a second time, so a chain that runs in a circle ends
    // the loop instead of hanging. The state is then still not -1, and the check after the loop
    // fails.
    while (g->task->taskstate != -1 && seen.insert(g->task->taskid).second) {
        EXPECT_TRUE(g->task->taskType == 1 || g->task->taskType == 4) << "task " << g->task->taskid;
        g->task->donext();
    }
    EXPECT_EQ(g->task->taskstate, -1);
    EXPECT_GE(seen.size(), 16u);
    EXPECT_TRUE(faults_.empty()) << ::testing::PrintToString(faults_);
}

TEST_F(CampaignTables, TheCampaignHasTheShapeTheGameExpects) {
    TableSet tables;
    // The tool's names lack the folder, so the five characters of "Data/" are cut off:
    // "Data/Data_Pet" becomes "Data_Pet". Only the line-ups, added next, keep the prefix in their
    // key.
    for (const auto& file : GameData::tablefiles()) tables[file.substr(5)] = *GameData::getIns()->table(file);
    ASSERT_TRUE(readJsonFrompath("Data/Data_NpcBattle", tables["Data/Data_NpcBattle"], false));
    std::vector<std::string> found;
    for (const auto& p : checkCampaignShape(tables)) found.push_back(p.table + " " + p.key + ": " + p.what);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// A campaign that lacks a table, has a short one or holds a table of the wrong type is refused by
// name, never by a crash.
TEST_F(CampaignTables, AMisshapenCampaignIsNamedTableByTable) {
    TableSet good;
    for (const auto& file : GameData::tablefiles()) good[file.substr(5)] = *GameData::getIns()->table(file);
    ASSERT_TRUE(readJsonFrompath("Data/Data_NpcBattle", good["Data/Data_NpcBattle"], false));
    auto problems = [](const TableSet& tables) {
        std::vector<std::string> found;
        for (const auto& p : checkCampaignShape(tables))
            found.push_back(p.table + " " + p.key + ": " + p.what);
        return found;
    };

    // Every damaged campaign starts from a copy of the intact one, so the messages can come only
    // from the damage done here.
    TableSet tables = good;
    tables.erase("Data_Pet");
    Json::Value shortRow(Json::arrayValue);
    // Seven values, 0 to 6, are one short of the eight the row must have.
    for (int i = 0; i < 7; ++i) shortRow.append(i);
    tables["Dt_zhuanzhibiao"]["vaule"] = shortRow;
    const auto found = problems(tables);
    // The full list is compared, so the missing table must not hide the short row, nor add
    // messages of its own.
    EXPECT_EQ(found, (std::vector<std::string>{"Data_Pet (table): is missing from the campaign",
                                               "Dt_zhuanzhibiao vaule: has 7 elements, not 8"}));

    tables = good;
    // A bare number stands where the checks expect an object with named rows. The answer has to be
    // a problem in the list, not an exception that leaves the checker.
    tables["Dt_zhuanzhibiao"] = Json::Value(5);
    const auto damaged = problems(tables);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_NE(damaged[0].find("a table has an unexpected shape"), std::string::npos) << damaged[0];
}

// Each formation says what it raises, each story boss meets the captain with a reply of its own and
// falls to a line of its own, and each floor of the tower has its own, stronger guard named after it.
TEST_F(CampaignTables, FormationsBossesAndTowerFloorsEachSpeakForThemselves) {
    GameData* g = GameData::getIns();
    std::set<std::string> descriptions;
    for (const Json::Value& row : *g->table("Data/DT_zhenxing")) {
        const std::string des = row["des"].asString();
        // The name of the raised property comes from the game's own code, so a description that
        // promises something other than propertyID gives fails here.
        const std::string raised =
            ItemBase::getnamebyPROPERTY(static_cast<PROPERTY>(row["propertyID"].asInt()));
        EXPECT_NE(des.find(raised), std::string::npos) << row["name"].asString() << " raises " << raised;
        EXPECT_TRUE(descriptions.insert(des).second) << des;
    }

    // The captain's lines of a talk, one text.
    auto captainSays = [g](int talk) {
        std::string said;
        for (const auto& key : g->talkdata[std::to_string(talk)].getMemberNames())
            if (g->talkdata[std::to_string(talk)][key]["talkname"].asString() == "[HERO]")
                said += g->talkdata[std::to_string(talk)][key]["msg"].asString();
        return said;
    };
    std::map<std::string, int> replies, falls;
    // The same chain from task 15 is walked, but only its fights are looked at. The loop ends only
    // when taskstate is -1, so it depends on the chain having no circle, which the story test
    // above checks.
    for (g->task->setdata(15); g->task->taskstate != -1; g->task->donext()) {
        if (g->task->taskType != DT_task::kTypeArmy) continue;
        const Json::Value& boss = g->getarmydata(g->task->key);
        const std::string reply = captainSays(boss["clickTalkID"].asInt());
        const std::string fall = captainSays(boss["victoryTalkID"].asInt());
        EXPECT_FALSE(reply.empty()) << "army " << g->task->key << " has the captain reply";
        EXPECT_FALSE(fall.empty()) << "army " << g->task->key << " has the captain see it fall";
        // emplace leaves an existing entry alone, so on a clash the map still holds the first army
        // with this reply and the message can name both.
        EXPECT_TRUE(replies.emplace(reply, g->task->key).second)
            << "armies " << replies[reply] << " and " << g->task->key << " share the reply " << reply;
        EXPECT_TRUE(falls.emplace(fall, g->task->key).second)
            << "armies " << falls[fall] << " and " << g->task->key << " share the line " << fall;
    }
    // Shared replies take up one entry, so this asks for nine different ones, and it also fails if
    // the walk meets too few fights.
    EXPECT_GE(replies.size(), 9u);

    // Both this and the set of names live outside the loops, so guards have to grow stronger and
    // differ in name across all six levels, not just within one.
    int below = 0;
    std::set<std::string> names;
    for (int level = 1; level <= 6; ++level) {
        const Json::Value& floors = g->jianyudata[std::to_string(level)]["army"];
        for (Json::ArrayIndex i = 0; i < floors.size(); ++i) {
            const Json::Value& guard = g->getarmydata(floors[i].asInt());
            const std::string name = guard["name"].asString();
            EXPECT_GT(guard["level"].asInt(), below) << name;
            below = guard["level"].asInt();
            // The floor number starts again at 1 on each level: index 0 has to carry "第1层". The
            // name therefore needs something besides the floor to be unique.
            EXPECT_NE(name.find("第" + std::to_string(i + 1) + "层"), std::string::npos) << name;
            EXPECT_TRUE(names.insert(name).second) << name;
        }
    }
}

// A win that brings a new mate, to the storage or to the talks at the tavern, is followed by a line
// that names the mate and the tavern.
TEST_F(CampaignTables, AWinThatBringsAMateSaysWhereTheMateWaits) {
    GameData* g = GameData::getIns();
    for (const auto& id : g->armydata.getMemberNames()) {
        const Json::Value& army = g->armydata[id];
        int mate = army["heroDrop"].asInt();
        // The army's own heroDrop comes first. Only if it is 0 is the hero of the drop row with
        // the same id used, and an army with neither brings no mate and is skipped.
        if (mate == 0) mate = g->getdropdata(std::stoi(id))["hero"].asInt();
        if (mate == 0) continue;
        std::string said;
        const Json::Value& talk = g->talkdata[std::to_string(army["victoryTalkID"].asInt())];
        // Lines of all speakers count here, not just the captain's, and the name and the tavern
        // may be in different lines.
        for (const auto& key : talk.getMemberNames()) said += talk[key]["msg"].asString();
        const std::string name = g->actordata[std::to_string(mate)]["name"].asString();
        EXPECT_NE(said.find(name), std::string::npos) << "army " << id << " names " << name;
        EXPECT_NE(said.find("酒馆"), std::string::npos)
            << "army " << id << " says where " << name << " waits";
    }
}
