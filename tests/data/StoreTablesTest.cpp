// Loading the 43 tables and the definition lookups: the count, failed tables, the cache and its id
// rules, raw entries and damaged tables.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Pets/DT_Pet.h"
#include "Classes/Data/Records/DT_Monster.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "engine/base/Files.h"
#include "tests/data/DataFixture.h"

namespace {

// Covers both ways definitions reach the game: loaddata reading encoded files on a worker thread,
// and lookups on tables that a test places directly with table(). A lookup such as getSkillbyIdx
// builds its object from the table entry on the first request and returns the same pointer
// afterwards. Since faults() is a running total, each expected number includes the reports made
// earlier in the same test.
class StoreTables : public DataFixture {
  protected:
    // Writes every table file: a one-entry object each (arrays where the game expects one).
    void writeAllTables() {
        for (const auto& file : GameData::tablefiles()) {
            std::string text = R"({"1": {"name": "一"}})";
            if (file == "Data/DT_zhenxing") text = R"([{"id": 1, "opensort": [4, 1, 7, 3, 5]}])";
            // The last argument true stores Data_Talk as plain text, since the game reads this
            // table without deciphering.
            sandbox().encodeTableFile(file, text, file == "Data/Data_Talk");
        }
    }
    // Loads on a worker thread as the title page does, polling the counter.
    int loadOnWorker() {
        std::atomic<int> counter{0};
        std::thread loader([&] { data()->loaddata(counter); });
        int seen = 0;
        // The wait ends only if failed tables are counted too; one table left out would keep this
        // loop running for good.
        while ((seen = counter.load(std::memory_order_acquire)) < GameData::kTableCount)
            std::this_thread::yield();
        loader.join();
        // Read again after the join, so that a count going past the last table would show.
        return counter.load();
    }
};

TEST_F(StoreTables, LoadsEveryTableAndCountsToTheEnd) {
    writeAllTables();
    ASSERT_EQ(GameData::tablefiles().size(), 43u);
    EXPECT_EQ(loadOnWorker(), 43);
    EXPECT_TRUE(data()->failedtables().empty());
    EXPECT_EQ(data()->skilldata["1"]["name"].asString(), "一");
    EXPECT_EQ(data()->talkdata["1"]["name"].asString(), "一");
    EXPECT_TRUE(data()->zhenxingdata.isArray());
    EXPECT_EQ(data()->zssuitvec.size(), 16u);
    EXPECT_EQ(faults(), 0);
}

TEST_F(StoreTables, UnreadableTablesAreCountedNamedAndKeepSavesFromBeingReplaced) {
    writeAllTables();
    std::filesystem::remove(sandbox().root() / "res/Data/Data_Qishi");
    sandbox().encodeTableFile("Data/Data_Star", R"({"1": )");            // truncated
    sandbox().encodeTableFile("Data/Data_Talk", R"({"1": {}})", false);  // enciphered, read as plain
    std::string flipped = R"({"1": {"name": "x"}})";
    AESEncode(flipped);
    // Swaps the fourth character for another letter: the text remains valid base64, but the first
    // cipher block deciphers to garbage that is no JSON.
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    vorlan::files::writeAtomic(vorlan::files::resourcePath("Data/Data_Skill"), flipped);

    EXPECT_EQ(loadOnWorker(), 43);
    // The names come in table order, not in the order of the damage above, which is the reverse.
    const std::vector<std::string> expected = {"Data/Data_Skill", "Data/Data_Talk", "Data/Data_Star",
                                               "Data/Data_Qishi"};
    EXPECT_EQ(data()->failedtables(), expected);
    EXPECT_TRUE(data()->qishidata.isNull());

    // No save replaces an existing file in this run; a missing one is still written.
    ASSERT_TRUE(writedatatowritepath("savevr", "earlier"));
    data()->save(false);
    EXPECT_EQ(readdatafromwritepath("savevr"), "earlier");
    data()->save(true);
    EXPECT_FALSE(readdatafromwritepath("savevr.back").empty());
}

TEST_F(StoreTables, LookupsBuildOnceAndFollowTheirIdRule) {
    table("skilldata", R"({"7": {"name": "斩"}})");
    table("petdata", R"({"30": {"id": 99, "name": "海豚"}})");
    table("monsterdata", R"({"-5": {}})");
    table("baowudata", R"({"2200001": {"id": 2200009, "name": "宝"}})");
    GameData* gd = data();

    DT_Skill* skill = gd->getSkillbyIdx(7);
    EXPECT_EQ(skill->getName(), "斩");
    EXPECT_EQ(skill->getId(), 7);
    EXPECT_EQ(gd->getSkillbyIdx(7), skill);
    EXPECT_EQ(faults(), 0);

    // A missing id gives an object with an empty name instead of null, and that object is cached,
    // which is why the second request stays silent.
    DT_Skill* missing = gd->getSkillbyIdx(999999);
    EXPECT_EQ(faults(), 1);
    EXPECT_EQ(missing->getName(), "");
    EXPECT_EQ(gd->getSkillbyIdx(999999), missing);
    EXPECT_EQ(faults(), 1) << "a missing entry is reported once";

    EXPECT_EQ(gd->getPetbyIdx(30)->getId(), 30) << "the looked-up id wins over the entry's";
    EXPECT_EQ(gd->getMonsterbyIdx(-5)->getId(), -5);
    EXPECT_EQ(faults(), 1);
    EXPECT_EQ(gd->getBaowubyIdx(2200001)->getName(), "宝");

    // Neither table was installed, so these two add to the 1 fault so far and make 3. After clear
    // the equipment is built, and reported, again.
    gd->getEqpbyIdx(11000);
    gd->getGembyIdx(40000);
    gd->clear();
    EXPECT_EQ(faults(), 3);
    gd->getEqpbyIdx(11000);
    EXPECT_EQ(faults(), 4) << "clear drops the equipment cache";
    gd->getPetbyIdx(30);
    EXPECT_EQ(faults(), 4) << "other caches stay";
}

TEST_F(StoreTables, RawEntriesAndExpSteps) {
    table("armydata", R"({"7": {"name": "海盗"}})");
    table("expdata", R"({"3": [100, 250, 600]})");
    GameData* gd = data();
    EXPECT_EQ(gd->getarmydata(7)["name"].asString(), "海盗");
    EXPECT_TRUE(gd->getarmydata(8).isNull());
    // Looking up a missing id adds a null member to the table, so the getter is no pure read.
    EXPECT_TRUE(gd->armydata.isMember("8"));
    EXPECT_TRUE(gd->gettalkdata(1).isNull());

    // The step is the entry at the index minus the one before it, a place outside the list
    // counting 0: 250 - 100 = 150, 100 - 0 = 100 at index 0, and 0 - 600 = -600 past the end.
    EXPECT_EQ(gd->getnextexp(3, 1), 150);
    EXPECT_EQ(gd->getnextexp(3, 2), 350);
    EXPECT_EQ(gd->getnextexp(3, 0), 100);
    EXPECT_EQ(gd->getnextexp(3, 3), -600);
    EXPECT_EQ(gd->getnextexp(4, 1), 0);
    EXPECT_EQ(gd->getExpdata(), &gd->expdata);
}

TEST_F(StoreTables, DamagedTablesNeverThrow) {
    GameData* gd = data();
    // jsoncpp does not allow a lookup by name in an array, a string or a number, so the type has
    // to be checked first. The last shape is a number too large for a signed 64-bit integer.
    const char* shapes[] = {R"([1, 2, 3])", R"("text")", R"({"1": "not an object", "2": [[[]]]})",
                            R"({"1": {"name": 5, "quality": "high", "icon": {}}, "2": null})",
                            "12345678901234567890"};
    for (const char* shape : shapes) {
        for (const char* name :
             {"skilldata", "equipdata", "petdata", "armydata", "expdata", "zhuangshisuitdata",
              "zhuangshidata", "zuoqidata", "yuansudata", "itemusedata"}) {
            table(name, shape);
        }
        EXPECT_NO_THROW({
            gd->getSkillbyIdx(1);
            gd->getEqpbyIdx(1);
            gd->getPetbyIdx(2);
            gd->getarmydata(1);
            gd->getnextexp(1, 1);
            gd->getnextexp(2, 0);
            gd->getitemname(1);
            gd->getitemname(110000);
            gd->buildsuits();
            gd->clear();
        }) << shape;
    }
    // Formations are read from an array, so an object in its place gives an empty list.
    table("zhenxingdata", R"({"a": 1})");
    gd->rebuildformations();
    EXPECT_TRUE(gd->zxvec.empty());
}

TEST_F(StoreTables, TablesAreReachedByFileOrMemberName) {
    GameData* gd = data();
    EXPECT_EQ(gd->table("Data/Data_Skill"), &gd->skilldata);
    EXPECT_EQ(gd->table("zhuangshisuitdata"), &gd->zhuangshisuitdata);
    EXPECT_EQ(gd->table("Data/Nothing"), nullptr);
}

}  // namespace
