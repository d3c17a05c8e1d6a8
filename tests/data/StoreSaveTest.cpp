// The save file: a whole state survives a save and a load unchanged, the file is the standard
// encoding, and no damaged or foreign save is trusted, crashes the game or is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "BuildSettings.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/UseItem.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "tests/data/DataFixture.h"

namespace {

// Builds game states from small tables, writes them as enciphered JSON into a sandbox and reads
// them back. save turns the live state into a record and stores it as savevr, load checks such a
// file and fills the state from it; true as the argument picks savevr.back instead. A test that
// must prove something came from the file drops the GameData behind data() with resetForTests,
// installs the tables again and fetches the pointer anew. Hand-made records go through writeSave,
// which can store shapes that save would not produce.
class StoreSave : public DataFixture {
  protected:
    void SetUp() override { installTables(); }

    // A small world: two formations, three heroes, one of each item kind (equipment of every slot).
    void installTables() const {
        table("zhenxingdata",
              R"([{"id": 1, "opensort": [4, 1, 7, 3, 5]}, {"id": 2, "opensort": [1, 4, 7, 3, 5]}])");
        table("actordata",
              R"({"11001": {"name": "阿浪"}, "11002": {"name": "珊瑚"}, "11003": {"name": "铁锚"}})");
        table("zhuanzhidata", R"({"learn": {"11001": {"0": {"normal": [101], "skill": [201]}}}})");
        table("taskdata", R"({"15": {"taskName": "启航", "acceptNpcId": 3, "nextTaskId": 16},
                              "16": {"taskName": "远航", "acceptNpcId": 3}})");
        table("equipdata", R"({"11001": {"type": 1, "name": "刀"}, "11002": {"type": 2}, "11003": {"type": 3},
                               "11004": {"type": 4}, "11005": {"type": 5}, "11006": {"type": 6},
                               "11007": {"type": 7}})");
        table("gemdata", R"({"40001": {"targetType": 1, "name": "红宝石"}})");
        table("baowudata",
              R"({"2200001": {"id": 2200001, "type": 1}, "2200002": {"id": 2200002, "type": 2}})");
        table("yuansudata",
              R"({"2300001": {"id": 2300001, "type": 1}, "2300002": {"id": 2300002, "type": 2}})");
        table("emgsdata", R"({"80001": {"name": "果"}})");
        table("shizhuangdata", R"({"2100001": {"name": "礼服"}, "2100002": {"name": "便服"}})");
        table("zuoqidata", R"({"3000001": {"name": "海龟"}, "3000002": {"name": "鲸"}})");
        // Positions count from 1 while eqzhuangshi counts from 0: position 2 is worn at index 1.
        // Position 9 has no place there and serves the test of an ornament that cannot be worn.
        table("zhuangshidata", R"({"12": {"name": "坠", "position": 2}, "13": {"name": "链", "position": 3},
                                   "14": {"name": "怪", "position": 9}})");
        table("petdata", R"({"1": {"name": "海豚"}, "2": {"name": "海鸥"}})");
        table("itemusedata", R"({"110001": {"name": "药"}})");
        table("haoganitemdata", R"({"150001": {"name": "花"}})");
    }

    // Every kind of owned object, worn and loose.
    void buildFullState() const {
        // newgame has to come first, as the leader that most of the items are put on does not
        // exist before it. A failed ASSERT in this helper ends only the helper, not the test that
        // called it.
        GameData* gd = data();
        gd->newgame(11001, "阿浪");
        MainActorObj* leader = gd->mainactor;
        gd->pushactor(11002);
        // pushactor puts a new hero into storage; false moves this one into the team, where it
        // becomes actorvec[1]. The next hero stays behind, so both lists reach the save filled.
        gd->actorcangku(gd->actorcangkuvec[0].get(), false);
        ActorObj* mate = gd->actorvec[1].get();
        gd->pushactor(11003);
        gd->zxvec[1]->append(mate, -1);

        for (int id = 11001; id <= 11007; ++id) {
            gd->gainitem(id, 1);
            ASSERT_TRUE(leader->equip(gd->equipvec.back().get())) << id;
        }
        gd->gainitem(11001, 3);
        ASSERT_TRUE(mate->equip(gd->equipvec.back().get()));
        gd->gainitem(40001, 2);
        gd->equipvec[0]->apendgem(gd->gemvec[0].get());
        // Without this check a gem that failed to attach would be missing on both sides of the
        // round trip and go unnoticed there.
        ASSERT_NE(gd->equipvec[0]->getgem(), nullptr);

        gd->gainitem(2200001, 1);
        gd->gainitem(2200002, 1);
        ASSERT_TRUE(leader->equipbw(gd->baowuvec[0].get()));
        gd->gainitem(2300001, 1);
        gd->gainitem(2300002, 1);
        ASSERT_TRUE(leader->equipys(gd->yuansuvec[0].get()));
        gd->gainitem(80001, 2);
        ASSERT_TRUE(leader->equipemgs(gd->guoshivec[0].get(), 2));
        gd->gainitem(2100001, 1);
        gd->gainitem(2100002, 1);
        leader->equipshizhuang(gd->shizhuangvec[0].get());
        ASSERT_NE(leader->getshizhuang(), nullptr);

        gd->gainitem(3000001, 1);
        gd->gainitem(3000002, 1);
        // The mount in use is the second one, so a load that picks the first would be caught.
        // Pointer and flag are set together because load restores the pointer from the saved eq.
        gd->eqzuoqi = gd->zuoqivec[1].get();
        gd->eqzuoqi->eq = true;
        gd->gainitem(12, 1);
        gd->gainitem(13, 1);
        gd->eqzhuangshi[1] = gd->zhuangshivec[0].get();

        gd->pushpet(1);
        gd->pushpet(2);
        // A second pet of id 1 goes into storage below, so an id alone does not name one pet. It
        // leaves from the end of petvec, and the two pets before it keep their places.
        gd->pushpet(1);
        gd->eqingpet = gd->petvec[0].get();
        gd->eqfcingpet = gd->petvec[1].get();
        gd->petcangku(gd->petvec[2].get(), true);
        gd->gainitem(110001, 3);
        gd->gainitem(150001, 2);

        gd->setYueli(123);
        gd->setShengwang(45);
        gd->setBaoshiexp(6);
        gd->setXinpanexp(7);
        gd->setShayu(8);
        gd->setLantiaoyu(9);
        gd->setDenglong(10);
        gd->setShuangexp(11);
        gd->setShuangjingzhu(12);
        gd->setZihun(13);
        gd->setLanhun(14);
        gd->setpos2(5);
        gd->copyvec = {5, 6};
        gd->mycopyvec = {7};
        gd->jinjievec = {11002};
        gd->swjihuo = {11003};
        gd->pushhuitan(11004);
        gd->huitanvec[0].second = 1;
        gd->pushhuitan(11005);
        gd->currentzhenxing = 1;
        gd->year = 2026;
        gd->month = 12;
        gd->day = 29;
        gd->jianyujindu = 3;
        gd->zhangjiejindu = 2;
        gd->copyjindu = 4;
    }

    // Writes a record as the game's save file.
    void writeSave(const Json::Value& record, const char* name = "savevr") const {
        Json::FastWriter writer;
        std::string text = writer.write(record);
        AESEncode(text);
        ASSERT_TRUE(writedatatowritepath(name, text.c_str()));
    }

    // The least that loads: a version in the accepted window and a leader. The 77 tells a loaded
    // state from a fresh one, whose money is 0.
    static Json::Value minimalRecord() {
        return vorlan::testing::json(
            R"({"banbenhao": 2.7, "money": 77, "actorvec": [{"id": 11001, "ismain": true}]})");
    }

    // The state a refused load must leave alone.
    void expectUntouched() const {
        // These are the values of a fresh GameData, so the check holds only if nothing was loaded
        // before. A change in one of them would mean that load had begun to assign before it had
        // checked the whole record.
        GameData* gd = data();
        EXPECT_EQ(gd->getMoney(), 0);
        EXPECT_EQ(gd->mainactor, nullptr);
        EXPECT_TRUE(gd->actorvec.empty());
        EXPECT_EQ(gd->name, "BB");
        EXPECT_EQ(gd->zxvec.size(), 2u);
    }

    std::vector<std::string> keptCopies() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(sandbox().writable())) {
            const std::string n = e.path().filename().string();
            if (n.find(".refused.") != std::string::npos) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StoreSave, AWholeStateSurvivesSaveAndLoad) {
    buildFullState();
    GameData* gd = data();
    const Json::Value before = gd->tosaverecord();
    const int attack = gd->mainactor->getvaule(PRO_PHYATT);
    // An empty list would survive the round trip without proving anything, so each key must hold
    // something first. A missing key reads as null with size 0 and fails too.
    for (const char* key :
         {"actorvec",  "actorcangkuvec", "equipvec",   "zxvec",        "petvec",       "petcangkuvec",
          "gemvec",    "haoganvec",      "useitemvec", "huitankey",    "shizhuangvec", "zuoqivec",
          "baowuvec",  "yuansuvec",      "guoshivec",  "zhiangshivec", "copyvec",      "mycopyvec",
          "jinjievec", "swjihuo",        "skillvec",   "ptsvec"}) {
        EXPECT_GT(before[key].size(), 0u) << key << " is part of the state under test";
    }
    gd->save(false);

    // Drops the old state, so gd must be fetched again below; only values such as before and
    // attack are carried over.
    GameData::resetForTests();
    installTables();
    gd = data();
    ASSERT_TRUE(gd->load(false));
    EXPECT_EQ(gd->tosaverecord().toStyledString(), before.toStyledString());
    // Equal records do not prove the raw pointers, which must lead into the newly filled lists.
    EXPECT_EQ(gd->mainactor, gd->actorvec[0].get());
    EXPECT_EQ(gd->mainactor->getvaule(PRO_PHYATT), attack);
    EXPECT_NE(gd->mainactor->getshizhuang(), nullptr);
    for (int slot = 1; slot <= 7; ++slot) EXPECT_NE(gd->mainactor->getEquip(slot), nullptr) << slot;
    EXPECT_NE(gd->mainactor->getBaowu(1), nullptr);
    EXPECT_NE(gd->mainactor->getYuansu(1), nullptr);
    EXPECT_NE(gd->equipvec[0]->getgem(), nullptr);
    EXPECT_EQ(gd->eqingpet, gd->petvec[0].get());
    EXPECT_EQ(gd->eqfcingpet, gd->petvec[1].get());
    EXPECT_EQ(gd->eqzuoqi, gd->zuoqivec[1].get());
    EXPECT_EQ(gd->eqzhuangshi[1], gd->zhuangshivec[0].get());
    // append was called with -1, so the formation chose the position itself; the mate had got 4,
    // and load must keep it.
    EXPECT_EQ(gd->zxvec[1]->findactorbypos(4), gd->actorvec[1].get());
    EXPECT_EQ(gd->currentzhenxing, 1);
    EXPECT_EQ(gd->getpos2(), 5);
    EXPECT_EQ(faults(), 0);
}

TEST_F(StoreSave, TheFileIsTheStandardEncodingOfCompactJson) {
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    buildFullState();
    const std::string text = data()->save(false);
    EXPECT_EQ(readdatafromwritepath("savevr"), text);
    std::string keyHex;
    for (const char* k = vorlan::settings::kDataKey; *k; ++k) {
        char two[3];
        // openssl takes the key as hex: each byte gives two digits, 'A' becoming 41, and the third
        // char of the buffer is the closing NUL. The cast keeps a byte above 127 from being
        // printed as a negative int with eight digits.
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(*k));
        keyHex += two;
    }
    const std::string out = sandbox().writable() + "plain.json";
    // -a and -A read base64 on a single line. ECB uses no initialisation vector, so the key alone
    // is enough.
    const std::string command = "openssl enc -d -aes-128-ecb -a -A -K " + keyHex + " -in " +
                                sandbox().savePath("savevr") + " -out " + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value record;
    ASSERT_TRUE(parseJsonText(plain, record));
    EXPECT_EQ(record, data()->tosaverecord());
    EXPECT_EQ(record["plantform"].asString(), "ANDROID");
    // The version is a float, and 2.7f widened to double is 2.7000000476837158.
    EXPECT_DOUBLE_EQ(record["banbenhao"].asDouble(), 2.7000000476837158);
    EXPECT_EQ(plain.find("\n"), plain.size() - 1) << "compact text";
}

TEST_F(StoreSave, VersionAndPlatformWindow) {
    struct Case {
        const char* patch;
        bool loads;
    };
    // Both ends belong to the window, from 2.2 to 2.7. The game writes its own version as
    // 2.7000000476837158, slightly above the double 2.7, so an upper bound of the plain double
    // would refuse its own saves. A record without plantform loads as well, since minimalRecord
    // has none.
    const Case cases[] = {
        {R"({"banbenhao": 2.2})", true},       {R"({"banbenhao": 2.19})", false},
        {R"({"banbenhao": 2.7})", true},       {R"({"banbenhao": 2.7000000476837158})", true},
        {R"({"banbenhao": 2.71})", false},     {R"({"banbenhao": null})", false},
        {R"({"banbenhao": "2.5"})", false},    {R"({"plantform": "IOS"})", false},
        {R"({"plantform": "ANDROID"})", true}, {R"({"plantform": 3})", false},
    };
    for (const auto& c : cases) {
        GameData::resetForTests();
        installTables();
        Json::Value record = minimalRecord();
        const Json::Value patch = vorlan::testing::json(c.patch);
        for (const auto& key : patch.getMemberNames()) record[key] = patch[key];
        EXPECT_EQ(data()->fromsaverecord(record), c.loads) << c.patch;
    }
}

TEST_F(StoreSave, LoadReadsThroughTheSettersAndDropsRepeats) {
    Json::Value record = minimalRecord();
    // 60000 gold is over its cap but fits an int, so it is cut to 50000 and does not refuse the
    // save.
    record["rmb"] = 60000;
    record["skillvec"] = vorlan::testing::json("[0, 5, 5]");
    record["currentzhenxing"] = 7;
    // Both claim to be worn. 14 has position 9 and is kept unworn, 13 has position 3 and lands at
    // index 2.
    record["zhiangshivec"] = vorlan::testing::json(R"([{"id": 14, "eq": true}, {"id": 13, "eq": true}])");
    writeSave(record);
    GameData* gd = data();
    ASSERT_TRUE(gd->load(false));
    EXPECT_EQ(gd->getRmbMoney(), 50000);
    EXPECT_EQ(gd->skillvec, std::vector<int>{5});
    // The record has no ptsvec, so load fills it from the leader's learn entry, whose normal list
    // is [101].
    EXPECT_EQ(gd->ptsvec, std::vector<int>{101}) << "the leader's first normal skill";
    EXPECT_EQ(gd->currentzhenxing, 0) << "an index past the formations becomes 0";
    EXPECT_EQ(gd->eqzhuangshi[2], gd->zhuangshivec[1].get());
    for (int i = 0; i < GameData::kOrnamentPositions; ++i) {
        EXPECT_NE(gd->eqzhuangshi[static_cast<std::size_t>(i)], gd->zhuangshivec[0].get())
            << "an ornament of no position stays unworn";
    }
    const Json::Value again = gd->tosaverecord();
    EXPECT_FALSE(again.isMember("equipvec")) << "empty lists are left out";
    EXPECT_TRUE(again["star"].isObject());
    EXPECT_EQ(again["zxvec"].size(), 2u);
}

// Parallel arrays of unequal length are not a refusal: what the shorter one lacks reads 0. Of several
// mounts that say they are in use, the last one is.
TEST_F(StoreSave, ShortPartnerArraysReadZeroAndTheLastMountInUseWins) {
    Json::Value record = minimalRecord();
    record["useitemvec"] = vorlan::testing::json("[110001, 110002]");
    record["useitemveccount"] = vorlan::testing::json("[4]");
    record["haoganvec"] = vorlan::testing::json("[150001]");
    record["huitankey"] = vorlan::testing::json("[11004, 11005]");
    record["huitanvaule"] = vorlan::testing::json("[1]");
    record["zuoqivec"] = vorlan::testing::json(
        R"([{"id": 3000001, "eq": true}, {"id": 3000002, "eq": true}, {"id": 3000003}])");
    writeSave(record);
    GameData* gd = data();
    ASSERT_TRUE(gd->load(false));
    ASSERT_EQ(gd->useitemvec.size(), 2u);
    EXPECT_EQ(gd->useitemvec[0]->getCount(), 4);
    EXPECT_EQ(gd->useitemvec[1]->getId(), 110002);
    EXPECT_EQ(gd->useitemvec[1]->getCount(), 0);
    ASSERT_EQ(gd->haoganvec.size(), 1u);
    EXPECT_EQ(gd->haoganvec[0]->getCount(), 0);
    EXPECT_EQ(gd->huitanvec, (std::vector<std::pair<int, int>>{{11004, 1}, {11005, 0}}));
    ASSERT_EQ(gd->zuoqivec.size(), 3u);
    EXPECT_EQ(gd->eqzuoqi, gd->zuoqivec[1].get());
    // The flag of the earlier mount is cleared, so that flags and pointer agree.
    EXPECT_FALSE(gd->zuoqivec[0]->eq) << "one mount at most stays in use";
    EXPECT_EQ(keptCopies().size(), 0u);
}

// The refusal is whole: one bad value, such as a 3000000000 that fits no int, keeps the good
// values beside it from being taken over. The cases run on one GameData, so a trace left by one
// would also fail those after it.
TEST_F(StoreSave, RefusedSavesChangeNothingAndAreKeptAside) {
    // A save of the wrong shape in each way a damaged or edited file may take.
    const char* damaged[] = {
        R"({"banbenhao": 2.7, "money": "lots", "actorvec": [{"id": 11001, "ismain": true}]})",
        R"({"banbenhao": 2.7, "money": 1e20, "actorvec": [{"id": 11001, "ismain": true}]})",
        R"({"banbenhao": 2.7, "money": 3000000000, "actorvec": [{"id": 11001, "ismain": true}]})",
        R"({"banbenhao": 2.7, "actorvec": {"id": 11001, "ismain": true}})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": "yes"}]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001}]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": true}], "equipvec": [1, 2]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": true}], "copyvec": ["a"]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": true}], "useitemvec": [110001],
            "useitemveccount": ["3"]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": true}], "zxvec": [{"pos": [1], "id": "x"}]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": true}], "star": [1]})",
        R"({"banbenhao": 2.7, "actorvec": [{"id": 11001, "ismain": true}], "name": 5})",
        R"([1, 2, 3])",
    };
    GameData* gd = data();
    int refused = 0;
    for (const char* text : damaged) {
        writeSave(vorlan::testing::json(text));
        EXPECT_FALSE(gd->load(false)) << text;
        ++refused;
        expectUntouched();
    }
    EXPECT_EQ(keptCopies().size(), static_cast<std::size_t>(refused))
        << "each refused file is kept, none replaced";
    EXPECT_EQ(readdatafromwritepath("savevr.refused.1").empty(), false);

    ASSERT_TRUE(writedatatowritepath("savevr.back", "not even base64 !"));
    EXPECT_FALSE(gd->load(true));
    EXPECT_EQ(readdatafromwritepath("savevr.back.refused.1"), "not even base64 !");
    // The same file is refused once more and gets number 2, so the first refusal copied it and
    // left it in place. The numbers run separately for savevr and savevr.back.
    EXPECT_FALSE(gd->load(true));
    EXPECT_TRUE(vorlan::files::exists(sandbox().savePath("savevr.back.refused.2")));
    expectUntouched();

    std::filesystem::remove(sandbox().savePath("savevr"));
    const std::size_t kept = keptCopies().size();
    EXPECT_FALSE(gd->load(false)) << "a missing file is refused";
    EXPECT_EQ(keptCopies().size(), kept) << "and there is nothing to keep";
}

TEST_F(StoreSave, TruncatedAndFlippedFilesNeverCrash) {
    buildFullState();
    const std::string good = data()->save(false);
    std::mt19937 gen(11);
    std::vector<std::string> variants;
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{5}, good.size() / 3, good.size() / 2,
                            good.size() - 24, good.size() - 1}) {
        variants.push_back(good.substr(0, cut));
    }
    for (int i = 0; i < 40; ++i) {
        std::string flipped = good;
        const std::size_t at = gen() % flipped.size();
        // Only bits 0 to 6 are flipped, which keeps the bytes in ASCII, and no base64 character
        // has just one bit set, so no flip yields a NUL that would end c_str() early.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (gen() % 7)));
        variants.push_back(flipped);
    }
    for (const auto& bytes : variants) {
        GameData::resetForTests();
        installTables();
        ASSERT_TRUE(writedatatowritepath("savevr", bytes.empty() ? " " : bytes.c_str()));
        const bool loaded = data()->load(false);
        // A flip may still decipher to a record that passes, so both outcomes are allowed; what is
        // not allowed is a half-filled state.
        if (!loaded) {
            expectUntouched();
        } else {
            EXPECT_NE(data()->mainactor, nullptr);
        }
    }
}

TEST_F(StoreSave, LoadingTheBackupAfterARefusedMainKeepsOneFormationEach) {
    writeSave(minimalRecord(), "savevr.back");
    ASSERT_TRUE(writedatatowritepath("savevr", "damaged"));
    // Both loads run on the same GameData, so formations set up by the refused one and added to by
    // the second would give 4.
    GameData* gd = data();
    EXPECT_FALSE(gd->load(false));
    EXPECT_TRUE(gd->load(true));
    EXPECT_EQ(gd->zxvec.size(), 2u);
    EXPECT_EQ(gd->getMoney(), 77);
    gd->save(false);
    EXPECT_EQ(readdatafromwritepath("savevr.refused.1"), "damaged")
        << "the refused bytes outlive the rewrite";
    EXPECT_TRUE(gd->load(false));
}

TEST_F(StoreSave, AFailedWriteKeepsTheOldSave) {
    buildFullState();
    GameData* gd = data();
    const std::string old = readdatafromwritepath("savevr");
    // The test has not called save yet: building the state already wrote savevr, which is the old
    // save compared below.
    ASSERT_FALSE(old.empty());
    // A directory under the name of the temporary file makes the write fail before the old save is
    // replaced.
    std::filesystem::create_directories(sandbox().savePath("savevr.tmp"));
    // Changes the state, so that a write that did get through would leave different text.
    gd->addmoney(1);
    gd->save(false);
    EXPECT_EQ(readdatafromwritepath("savevr"), old);
    EXPECT_GT(faults(), 0) << "the failure is reported as one";
}

}  // namespace
