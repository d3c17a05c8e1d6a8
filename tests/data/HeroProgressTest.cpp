// Talents, the star chart and the sea soul.
#include <gtest/gtest.h>

#include "Classes/Data/Heroes/DataSoul.h"
#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "HeroTestKit.h"

using vorlan::testing::json;

namespace {

// Checks three kinds of hero progress against small tables written for the tests: talents, the
// star chart with its branches, and the sea soul. talentFrom builds a talent straight from a JSON
// record, while the chart and soul fixtures fill the tables in data() first, because levels,
// prices and milestones are looked up there. The chart and the soul are brought to a level both by
// stepping up and by init, and the bonuses must be equal, so a change to one way has to be made to
// the other. Stones paid and skills taught are read back from the same data().
Tianfu talentFrom(std::string_view record, int level) {
    Tianfu t;
    t.init(json(record));
    t.setLv(level);
    return t;
}

}  // namespace

TEST(HeroTalent, BonusesGrowPerLevelAndSecretsOpenAtThreeAndFive) {
    // An entry of pro is kind, base and growth per level, and entries of one kind add up. At level
    // 2 kind 6 gives 100 + 2 * 20 from the first entry and 1 + 2 * 1 from the second, 143
    // together.
    const char* record = R"({"pro": [[6, 100, 20], [6, 1, 1], [9, 5, 0]], "aomi": [8, 11]})";
    struct Case {
        int level;
        int phy;
        int mag;
        int magDef;
    };
    // The first secret counts from level 3 and the second from level 5, each worth 100 times the
    // talent's level: 300 at level 3, 500 at level 5.
    const Case cases[] = {
        {0, 101, 0, 0}, {2, 143, 0, 0}, {3, 164, 300, 0}, {4, 185, 400, 0}, {5, 206, 500, 500}};
    for (const Case& c : cases) {
        Tianfu t = talentFrom(record, c.level);
        EXPECT_EQ(t.getallvaule(PRO_PHYATT), c.phy) << c.level;
        EXPECT_EQ(t.getallvaule(PRO_MAGATT), c.mag) << c.level;
        EXPECT_EQ(t.getallvaule(PRO_MAGDEF), c.magDef) << c.level;
        // getvaule leaves the secrets out, so kind 8 stays 0 here even where getallvaule gives
        // 500.
        EXPECT_EQ(t.getvaule(PRO_MAGATT), 0) << c.level;
        EXPECT_EQ(t.getallvaule(PRO_PHYDEF), 5) << c.level;
    }
    // Two secrets of the same kind add up instead of replacing each other: 500 + 500 at level 5.
    Tianfu same = talentFrom(R"({"aomi": [8, 8]})", 5);
    EXPECT_EQ(same.getallvaule(PRO_MAGATT), 1000);
}

TEST(HeroTalent, BattleValuesFromLevelSeven) {
    const char* record =
        R"({"skillnr": [71, 81, 91, 101], "skillbs": [72, 82, 92, 102], "xixue": [5, 6, 7, 8],
        "plbuff": "13:10:2:30,4:5:1:9,"})";
    Tianfu six = talentFrom(record, 6);
    EXPECT_EQ(six.getnormalskill(), 0);
    EXPECT_EQ(six.getbishaskill(), 0);
    EXPECT_EQ(six.getxixue(), 0);
    EXPECT_TRUE(six.getplbfuffs().empty());
    // The lists begin at level 7, so the index is the level minus 7: level 7 reads entry 0 (71),
    // level 10 reads entry 3 (101).
    Tianfu seven = talentFrom(record, 7);
    EXPECT_EQ(seven.getnormalskill(), 71);
    EXPECT_EQ(seven.getbishaskill(), 72);
    EXPECT_EQ(seven.getxixue(), 5);
    // The comma after the second buff closes it and does not start an empty third one. Of the four
    // numbers, the first goes to type, the third to huihe and the fourth to canshu.
    ASSERT_EQ(seven.getplbfuffs().size(), 2u);
    EXPECT_EQ(seven.getplbfuffs()[0].type, 13);
    EXPECT_EQ(seven.getplbfuffs()[0].canshu, 30);
    EXPECT_EQ(seven.getplbfuffs()[1].huihe, 1);
    Tianfu ten = talentFrom(record, 10);
    EXPECT_EQ(ten.getnormalskill(), 101);
    EXPECT_EQ(ten.getbishaskill(), 102);
    EXPECT_EQ(ten.getxixue(), 8);
    EXPECT_EQ(ten.getplbfuffs().size(), 2u);

    // Short and empty lists answer 0 past their end.
    Tianfu shortLists = talentFrom(R"({"skillnr": [71], "plbuff": "13:10:2:30"})", 9);
    EXPECT_EQ(shortLists.getnormalskill(), 0);
    EXPECT_EQ(shortLists.getbishaskill(), 0);
    // A single buff without a closing comma is not read, although level 9 is high enough for
    // buffs.
    EXPECT_TRUE(shortLists.getplbfuffs().empty());

    // Level 10 is the cap, which also keeps the index inside the four-entry lists.
    ten.lvup();
    EXPECT_EQ(ten.getLv(), 10);
    six.lvup();
    EXPECT_EQ(six.getLv(), 7);
}

class HeroTalentTable : public HeroFixture {};

TEST_F(HeroTalentTable, InitByIdReadsTheTalentTable) {
    row(data()->xiuluodata, 12, R"({"name": "怒海", "icon": "t12", "len": 3, "len2": 2, "apend": 61,
        "desplus": "奥秘", "des7": "七", "des10": "十", "pro": [[1, 10, 2]]})");
    Tianfu t;
    t.init(12);
    EXPECT_EQ(t.getId(), 12);
    EXPECT_EQ(t.getName(), "怒海");
    EXPECT_EQ(t.getIcon(), "t12");
    EXPECT_EQ(t.len, 3);
    EXPECT_EQ(t.len2, 2);
    EXPECT_EQ(t.apend, 61);
    EXPECT_EQ(t.desplus, "奥秘");
    EXPECT_EQ(t.des10, "十");
    EXPECT_EQ(t.getLv(), 0);
    // proup takes the third number of each entry of pro, the growth per level.
    EXPECT_EQ(t.proup, std::vector<int>{2});
    // An id without a row still leaves a talent that can be asked for values and answers 0.
    Tianfu missing;
    missing.init(13);
    EXPECT_EQ(missing.getvaule(PRO_LIFE), 0);
}

class HeroStar : public HeroFixture {
  protected:
    void SetUp() override {
        // Keys 1 to 3 are chart levels. The others are branch nodes, numbered branch * 1000 plus
        // the node counted from 1. oepnbehind holds the node that must come first and the level it
        // needs, [0, 0] for none; oepnmain on the first node is the chart level that opens the
        // branch.
        data()->stardata = json(R"({
            "1": {"pro": [6, 10]}, "2": {"pro": [9, 4]}, "3": {"pro": [6, 5]},
            "2001": {"pro": [6, 3], "oepnbehind": [0, 0], "oepnmain": 2},
            "2002": {"pro": [9, 2], "oepnbehind": [2001, 3]},
            "2003": {"pro": [1, 50], "oepnbehind": [2002, 1]},
            "3001": {"pro": [7, 4], "oepnbehind": [0, 0], "oepnmain": 3}})");
        // Prices are found by the current level: key 0 is the step to chart level 1, and entry 0
        // of 2002 is that node's first level. There is no key 3, so the chart ends at level 3.
        data()->starexpdata = json(R"({"0": [100], "1": [200], "2": [300],
            "2001": [10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
            "2002": [50], "2003": [1, 2]})");
    }
    DataStar& star() const { return *data()->star; }
};

TEST_F(HeroStar, ChartLevelsPayAndGatherBonusesByKind) {
    data()->setXinpanexp(100);
    EXPECT_TRUE(star().lvup());
    EXPECT_EQ(data()->getXinpanexp(), 0);
    EXPECT_EQ(star().getLv(), 1);
    EXPECT_FALSE(star().lvup());
    EXPECT_EQ(star().getLv(), 1);
    data()->setXinpanexp(10000);
    EXPECT_TRUE(star().lvup());
    EXPECT_TRUE(star().lvup());
    EXPECT_EQ(data()->getXinpanexp(), 10000 - 200 - 300);
    // Levels 1 and 3 both raise kind 6 and are merged, 10 + 5, so three levels leave two entries
    // in pro.
    EXPECT_EQ(star().getvale(PRO_PHYATT), 15);
    EXPECT_EQ(star().getvale(PRO_PHYDEF), 4);
    ASSERT_EQ(star().pro.size(), 2u);
    // Past the last level of the tables the chart refuses and nothing is paid.
    EXPECT_FALSE(star().lvup());
    EXPECT_EQ(star().getLv(), 3);
    EXPECT_EQ(data()->getXinpanexp(), 9500);

    DataStar rebuilt;
    rebuilt.init(3);
    EXPECT_EQ(rebuilt.pro, star().pro);
    DataStar beyond;
    // A level far past the table gives the bonuses of the three levels the table has.
    beyond.init(2000000000);
    EXPECT_EQ(beyond.getvale(PRO_PHYATT), 15);
}

TEST_F(HeroStar, BranchesOpenWithTheChartLevel) {
    star().setLv(1);
    EXPECT_EQ(star().openlv(2), 2);
    EXPECT_FALSE(star().canopen(2));
    EXPECT_FALSE(star().opentianfu(2));
    EXPECT_FALSE(star().iskaiqi(2));
    EXPECT_TRUE(star().gettfvec(2).empty());
    star().setLv(2);
    ASSERT_TRUE(star().opentianfu(2));
    ASSERT_EQ(star().gettfvec(2).size(), 3u);
    EXPECT_EQ(star().gettfvec(2)[2].first, prokeyvaule(PRO_LIFE, 50));
    star().tf[2][0].second = 4;
    // Opening a branch that is already open succeeds and must keep its node levels; filling it
    // afresh would turn the 4 back into 0.
    EXPECT_TRUE(star().opentianfu(2));
    EXPECT_EQ(star().gettflvbyid(2001), 4);
    EXPECT_EQ(star().gettfprpbyid(2002), PRO_PHYDEF);
    // Branch 3 was not opened and branch 2 has no ninth node; both lookups answer 0.
    EXPECT_EQ(star().gettflvbyid(3001), 0);
    EXPECT_EQ(star().gettfprpbyid(2009), 0);
}

TEST_F(HeroStar, NodeChecksInTheirOrder) {
    star().setLv(5);
    // A high chart level does not open a branch by itself: opentianfu has to be called first. A
    // node index past the end gets the same message.
    EXPECT_EQ(star().canlvuptf(2, 0), "未开启");
    ASSERT_TRUE(star().opentianfu(2));
    EXPECT_EQ(star().canlvuptf(2, 7), "未开启");
    data()->setXinpanexp(5);
    EXPECT_EQ(star().canlvuptf(2, 0), "星灵石不足 需要10星灵石");
    // Stones short and the prerequisite unmet: the stones are named.
    EXPECT_EQ(star().canlvuptf(2, 1), "星灵石不足 需要50星灵石");
    data()->setXinpanexp(1000);
    // The message is built from oepnbehind of 2002: node 2001, which raises physical attack, must
    // reach level 3.
    EXPECT_EQ(star().canlvuptf(2, 1), "需要物攻天赋3级");
    EXPECT_FALSE(star().lvuptf(2, 1));
    EXPECT_EQ(data()->getXinpanexp(), 1000);
    EXPECT_EQ(star().canlvuptf(2, 0), "");
    // Three levels at 10 stones leave 970 and meet the condition of 2002, whose price of 50 then
    // leaves 920.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(star().lvuptf(2, 0));
    EXPECT_EQ(data()->getXinpanexp(), 970);
    EXPECT_EQ(star().canlvuptf(2, 1), "");
    ASSERT_TRUE(star().lvuptf(2, 1));
    EXPECT_EQ(data()->getXinpanexp(), 920);

    // The full level is checked before the stones, so an empty balance does not change the
    // message.
    star().tf[2][0].second = 20;
    data()->setXinpanexp(0);
    EXPECT_EQ(star().canlvuptf(2, 0), "已经满级");
    EXPECT_FALSE(star().lvuptf(2, 0));
    EXPECT_FALSE(star().lvuptf(4, 0));
}

TEST_F(HeroStar, BranchBonusesAndArchetypeRatios) {
    star().setLv(5);
    ASSERT_TRUE(star().opentianfu(2));
    EXPECT_TRUE(star().gettfupall(2).empty());
    star().tf[2][0].second = 2;
    star().tf[2][2].second = 3;
    // A node gives its bonus times its level, 3 * 2 and 50 * 3. Node 2002 is at level 0 and is
    // left out, not listed with 0.
    EXPECT_EQ(star().gettfupall(2), (ProList{{PRO_PHYATT, 6}, {PRO_LIFE, 150}}));
    EXPECT_TRUE(star().gettfupall(3).empty());

    EXPECT_EQ(DataStar::getzhuan(6, PRO_PHYDEF), 8500);
    EXPECT_EQ(DataStar::getzhuan(2, PRO_PHYATT), 22000);
    EXPECT_EQ(DataStar::getzhuan(9, PRO_MAGDEF), 7500);
    EXPECT_EQ(DataStar::getzhuan(1, PRO_PHYATT), 0);
    EXPECT_EQ(DataStar::getzhuan(10, PRO_PHYATT), 0);
    EXPECT_EQ(DataStar::getzhuan(4, PRO_LIFE), 0);
}

TEST_F(HeroStar, SaveObjectRoundTrip) {
    star().setLv(2);
    // These are the bonuses of chart levels 1 and 2. They are not saved, so the loaded chart has
    // to work them out again from its level and arrive at the same list.
    star().pro = {{PRO_PHYATT, 10}, {PRO_PHYDEF, 4}};
    ASSERT_TRUE(star().opentianfu(2));
    star().tf[2][1].second = 7;
    star().eq = 2;
    Json::Value save;
    star().tojson(save);
    EXPECT_EQ(save, json(R"({"lv": 2, "eq": 2, "tf": {"2": [0, 7, 0]}})"));

    DataStar loaded;
    loaded.init(save);
    EXPECT_EQ(loaded.getLv(), 2);
    EXPECT_EQ(loaded.eq, 2);
    EXPECT_EQ(loaded.pro, star().pro);
    EXPECT_EQ(loaded.gettflvbyid(2002), 7);

    // Branches the chart cannot open, extra levels and damaged members are skipped.
    DataStar odd;
    // Chart level 2 is too low for branch 3. Branch 2 has three nodes, so the last two of its five
    // levels are dropped. The key x is no number, and 99999999999 does not fit an int.
    odd.init(json(R"({"lv": 2, "tf": {"3": [5], "2": [1, 2, 3, 4, 5], "x": [1], "99999999999": [1]}})"));
    EXPECT_FALSE(odd.iskaiqi(3));
    EXPECT_EQ(odd.gettflvbyid(2003), 3);
    EXPECT_EQ(odd.gettfvec(2).size(), 3u);
    DataStar none;
    none.init(json(R"({"lv": 1})"));
    EXPECT_TRUE(none.tf.empty());
    none.init(json(R"("garbage")"));
    EXPECT_TRUE(none.tf.empty());
}

class HeroSoul : public HeroFixture {
  protected:
    void SetUp() override {
        // Level L gives [kind 1, L + 1]; milestone 101 adds 1000 to kind 6 and teaches skills;
        // milestone 102 teaches without a bonus; 3010 ends the road.
        Json::Value stars(Json::arrayValue);
        // Entry l is the bonus for the step from level l to l + 1, so ten steps give 1 + 2 + ... +
        // 10 = 55.
        for (int l = 0; l < DataSoul::kMaxLevel; ++l) {
            Json::Value pair(Json::arrayValue);
            pair.append(1);
            pair.append(l + 1);
            stars.append(pair);
        }
        data()->seasoulstardata = stars;
        data()->seasouldata = json(R"({
            "101": {"affixId": 6, "affixValue": 1000, "angerSkill": {"11001": 601}, "normalSkill": {"11001": 602}},
            "102": {"affixId": 0, "affixValue": 9, "angerSkill": {"11001": 603}},
            "3010": {"affixId": 9, "affixValue": 7}})");
        // Milestone skills are keyed by hero id, so the leader must be 11001 for them to be
        // taught. The record is written before leader() initialises the hero by that id.
        heroRecord(11001, "{}");
        leader(11001, 1);
    }
    DataSoul& soul() const { return *data()->seasoul; }
};

TEST_F(HeroSoul, MilestonesEveryTenLevels) {
    // init teaches no skills, so it stops at 9 and slvup itself crosses the milestone at level 10.
    soul().init(9);
    soul().slvup();
    EXPECT_EQ(soul().getLv(), 10);
    EXPECT_EQ(soul().getvale(PRO_LIFE), 55);
    EXPECT_EQ(soul().getvale(PRO_PHYATT), 1000);
    EXPECT_EQ(data()->skillvec, std::vector<int>{601});
    EXPECT_EQ(data()->ptsvec, std::vector<int>{602});
    soul().slvup();
    EXPECT_EQ(soul().getvale(PRO_LIFE), 66);
    EXPECT_EQ(soul().getvale(PRO_PHYATT), 1000);
    for (int i = 0; i < 9; ++i) soul().slvup();
    EXPECT_EQ(soul().getLv(), 20);
    EXPECT_EQ(data()->skillvec, (std::vector<int>{601, 603}));
    EXPECT_EQ(soul().getvale(PRO_PHYDEF), 0);
}

TEST_F(HeroSoul, RebuildingGivesTheBonusesButNoSkills) {
    DataSoul stepped;
    for (int i = 0; i < 25; ++i) stepped.slvup();
    // Stepping has taught skills on the way; with the lists emptied, anything found in them later
    // would come from init.
    data()->skillvec.clear();
    data()->ptsvec.clear();
    DataSoul rebuilt;
    rebuilt.init(25);
    EXPECT_EQ(rebuilt.pro, stepped.pro);
    EXPECT_EQ(rebuilt.getLv(), 25);
    EXPECT_TRUE(data()->skillvec.empty());
    EXPECT_TRUE(data()->ptsvec.empty());

    DataSoul beyond;
    beyond.init(2000000000);
    EXPECT_EQ(beyond.getLv(), 3000);
    DataSoul below;
    below.init(-5);
    EXPECT_EQ(below.getLv(), 0);
    EXPECT_TRUE(below.pro.empty());

    // A star table shorter than the road gives the missing levels nothing.
    data()->seasoulstardata = json("[[1, 1]]");
    DataSoul shortRoad;
    shortRoad.init(30);
    // Level 1 gives 1 and the other 29 levels nothing, but milestones do not depend on the star
    // table: 101 still adds 1000, 102 has no bonus and 103 has no row.
    EXPECT_EQ(shortRoad.pro, (ProList{{PRO_LIFE, 1}, {PRO_PHYATT, 1000}}));
}

TEST_F(HeroSoul, TheLastLevelAndThePrices) {
    soul().init(2999);
    // The price is 100 times the level being bought: 300000 for level 3000, 100 for level 1.
    EXPECT_EQ(soul().costyuli(), 300000);
    soul().slvup();
    EXPECT_EQ(soul().getLv(), 3000);
    EXPECT_EQ(soul().getvale(PRO_PHYDEF), 7);  // milestone 3010
    auto before = soul().pro;
    soul().slvup();
    EXPECT_EQ(soul().getLv(), 3000);
    EXPECT_EQ(soul().pro, before);

    DataSoul fresh;
    EXPECT_EQ(fresh.costyuli(), 100);
    // Milestone ids run in groups of ten: the 10th is 110, the 11th starts the next group as 201,
    // and the 300th, at level 3000, is 3010. Milestone 0 does not exist and gives 0.
    const std::pair<int, int> ids[] = {{1, 101}, {10, 110}, {11, 201}, {300, 3010}, {0, 0}};
    for (const auto& [m, id] : ids) EXPECT_EQ(DataSoul::milestoneId(m), id) << m;
}
