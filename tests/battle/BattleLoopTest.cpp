// The round loop, the set-up of both sides and the end of a battle.
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::isAction;
using vorlan::testing::json;

class BattleLoopTest : public BattleFixture {
  protected:
    // A skill without targets: nobody is ever hurt.
    DT_Skill* idle() { return skill(50, R"({"type": 0, "scope": 17})"); }

    std::vector<int> roundNumbers() const {
        std::vector<int> rounds;
        for (const Json::Value& e : duilie())
            if (e.isMember("huihe")) rounds.push_back(e["huihe"].asInt());
        return rounds;
    }

    // A monster table with two plain monsters.
    void monsterTable() {
        table("Data/Data_Monster2", R"({"2001": {"a": "m1", "b": "anim_m1", "c": [0, 0, 0, 100]},
                                         "2002": {"a": "m2", "b": "anim_m2", "c": [0, 0, 0, 200]}})");
        skill(0, R"({"type": 0, "scope": 17})");
    }
};

// The sides take turns cell by cell; the side with fighters left finishes the round alone.
TEST_F(BattleLoopTest, TurnOrderAlternatesCellByCell) {
    DT_Skill* s = idle();
    for (int c : {0, 4}) put(true, c, {}, s);
    for (int c : {1, 2, 5}) put(false, c, {}, s);
    EXPECT_EQ(ctrl.fight(), kBattleTimeout);
    std::vector<int> firstRound;
    for (const Json::Value& e : duilie()) {
        if (e.isMember("huihe") && e["huihe"].asInt() == 2) break;
        if (isAction(e)) firstRound.push_back(e["idx"].asInt());
    }
    EXPECT_EQ(firstRound, (std::vector<int>{0, 11, 4, 12, 15}));
}

struct EndCase {
    const char* name;
    int iseffect;
    int result;
    int rounds;
    const char* pingjia;
};

class BattleEndTest : public BattleLoopTest, public ::testing::WithParamInterface<EndCase> {};

// A battle stopped by the round limits has already written the entry of the new round.
TEST_P(BattleEndTest, StopsAfterTheRoundLimit) {
    const EndCase& c = GetParam();
    army.setIseffect(c.iseffect);
    ctrl.setarmy(&army);
    put(true, 0, {}, idle());
    put(false, 0, {}, idle());
    EXPECT_EQ(ctrl.fight(), c.result);
    EXPECT_EQ(ctrl.record["result"].asInt(), c.result);
    EXPECT_EQ(ctrl.record["sumhuihe"].asInt(), c.rounds);
    EXPECT_EQ(ctrl.record["pingjia"].asString(), c.pingjia);
    std::vector<int> expected;
    for (int r = 1; r <= c.rounds; ++r) expected.push_back(r);
    EXPECT_EQ(roundNumbers(), expected);
    EXPECT_EQ(duilie()[duilie().size() - 1], json(R"({"huihe": )" + std::to_string(c.rounds) + "}"));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BattleEndTest,
    ::testing::Values(EndCase{"WinAfterFour", 1, kBattleWin, 5, "ccbResources/battle/SS.png"},
                      EndCase{"TimeOut", 0, kBattleTimeout, 21, "ccbResources/battle/E.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleLoopTest, RatingByResultAndRounds) {
    const std::pair<int, const char*> wins[] = {{1, "SSS"}, {4, "SSS"}, {5, "SS"}, {6, "SS"}, {7, "S"},
                                                {8, "S"},   {9, "A"},   {10, "A"}, {11, "B"}, {12, "B"},
                                                {13, "C"},  {14, "C"},  {15, "D"}, {21, "D"}};
    for (auto [rounds, grade] : wins)
        EXPECT_EQ(BattleCtrl::pingjiaFor(kBattleWin, rounds),
                  std::string("ccbResources/battle/") + grade + ".png")
            << rounds;
    EXPECT_EQ(BattleCtrl::pingjiaFor(kBattleLoss, 3), "ccbResources/battle/F.png");
    EXPECT_EQ(BattleCtrl::pingjiaFor(kBattleTimeout, 21), "ccbResources/battle/E.png");
    EXPECT_TRUE(BattleCtrl::isxxx(5, 4));
    EXPECT_FALSE(BattleCtrl::isxxx(5, 6));
    EXPECT_TRUE(BattleCtrl::isxxx(5, ATKMARK::baoji));
}

TEST_F(BattleLoopTest, RoundEntryCarriesTheBattleTalk) {
    army.battletalk[1] = 12;
    put(true, 0, {}, idle());
    put(false, 0, {}, idle());
    ctrl.dohuihe();
    EXPECT_EQ(duilie()[0], json(R"({"huihe": 1, "talk": 12})"));
}

// An empty formation against a real army loses at once.
TEST_F(BattleLoopTest, EmptyFormationLosesInTheFirstRound) {
    monsterTable();
    army.monsterids = {2001};
    ctrl.setarmy(&army);
    EXPECT_EQ(ctrl.start(), kBattleLoss);
    EXPECT_EQ(ctrl.record["sumhuihe"].asInt(), 1);
    EXPECT_EQ(ctrl.record["pingjia"].asString(), "ccbResources/battle/F.png");
    EXPECT_EQ(ctrl.record["bg"].asInt(), 3);
}

// A fixed line-up wins whatever happens; an army listing fewer than nine monsters leaves the rest
// of its cells empty; two monsters over both sides get no immunities.
TEST_F(BattleLoopTest, NpcLineupAgainstAShortMonsterList) {
    monsterTable();
    ctrl.setNpcLineups([] { return json(R"({"7": [0, 2001, 0, 0, 0, 0, 0, 0, 0]})"); });
    army.setnpcFormID(7);
    army.monsterids = {0, 2002};
    ctrl.setarmy(&army);
    EXPECT_EQ(ctrl.start(), kBattleWin);
    EXPECT_TRUE(ctrl.forcewin);
    EXPECT_EQ(ctrl.record["initwofang"][1].asString(), "anim_m1");
    EXPECT_EQ(ctrl.record["initwofang"][0].asString(), "null");
    EXPECT_EQ(ctrl.record["initdifang"][1].asString(), "anim_m2");
    for (Json::ArrayIndex c = 2; c < 9; ++c) EXPECT_EQ(ctrl.record["initdifang"][c].asString(), "null");
    EXPECT_EQ(ctrl.monsters.size(), 2u);
    for (BattleObj* f : ctrl.difang) {
        if (f) {
            EXPECT_TRUE(f->buffs.empty());
        }
    }
}

// The lone monster holds the eight control immunities; a line-up cell of the main character
// without one, and a damaged line-up file, give empty cells.
TEST_F(BattleLoopTest, LoneMonsterIsImmuneAndDamagedLineupsGiveEmptyCells) {
    monsterTable();
    ctrl.setNpcLineups([] { return json(R"({"7": [1, "x", {"a": 1}]})"); });
    army.setnpcFormID(7);
    army.monsterids = {2001};
    ctrl.setarmy(&army);
    EXPECT_EQ(ctrl.start(), kBattleWin);  // the player's side is empty, but a line-up always wins
    for (int c = 0; c < 9; ++c) EXPECT_EQ(ctrl.record["initwofang"][c].asString(), "null");
    ASSERT_EQ(ctrl.monsters.size(), 1u);
    BattleObj* lone = ctrl.difang[0];
    ASSERT_NE(lone, nullptr);
    std::vector<int> types;
    for (const auto& b : lone->buffs) types.push_back(b->type);
    EXPECT_EQ(types, (std::vector<int>{86, 87, 88, 89, 90, 91, 92, 93}));
    EXPECT_EQ(lone->mianyixuanyun, 1);
    EXPECT_EQ(lone->mianyichengmo, 0);
}

TEST_F(BattleLoopTest, NextBattleForgetsTheLastOne) {
    put(true, 0, {.atk = 50000}, skill(60, R"({"type": 20, "range": 1000000})"));
    put(false, 0, {.hp = 10});
    EXPECT_EQ(ctrl.fight(), kBattleWin);
    EXPECT_EQ(ctrl.deadlist.size(), 1u);
    ctrl.setarmy(&army);
    EXPECT_TRUE(ctrl.deadlist.empty());
    EXPECT_EQ(ctrl.record, json(R"({"bg": 3})"));
    EXPECT_EQ(ctrl.huihe, 1);
    ctrl.deadwithpos(10);  // an empty cell stays as it is
    EXPECT_TRUE(ctrl.deadlist.empty());
}

TEST_F(BattleLoopTest, ClearframeUnloadsEachAtlasOnce) {
    std::vector<std::string> unloaded;
    ctrl.setAtlasUnloader([&](const std::string& atlas) { unloaded.push_back(atlas); });
    ctrl.clearframe();
    EXPECT_TRUE(unloaded.empty());
    ctrl.loadedplists = {"battleXML/b_stand.plist", "battleXML/a_stand.plist"};
    ctrl.clearframe();
    ctrl.clearframe();
    EXPECT_EQ(unloaded, (std::vector<std::string>{"battleXML/a_stand.plist", "battleXML/b_stand.plist"}));
    EXPECT_TRUE(ctrl.loadedplists.empty());
}

// A formation hero fights with its fruits' battle-start buffs (a merging kind twice gives one buff
// with the longer rounds) and its talent passive, whose rage the start keys do not show.
TEST_F(BattleLoopTest, FormationHeroGetsFruitBuffsAndTalentPassive) {
    table("Data/Data_Actor", R"({"501": {"hp": 1000, "tf": 5, "normalAtk": 1, "rageAtkSkill": 1,
                                          "atctionId": "hero501"}})");
    table("Data/DataXiuluo", R"({"5": {"apend": 72, "name": "duoxin"}})");
    auto hero = std::make_unique<ActorObj>();
    hero->init(501);
    ASSERT_NE(hero->getTianfu(), nullptr);
    hero->getTianfu()->lv = 10;
    std::vector<std::unique_ptr<EMGuoshi>> defs;
    auto fruitWith = [&](const char* entry) {
        defs.push_back(std::make_unique<EMGuoshi>());
        defs.back()->init(json(entry));
        auto fruit = std::make_unique<EMGuoshiObj>();
        fruit->base = defs.back().get();
        return fruit;
    };
    hero->setEmo1(fruitWith(R"({"buff": "27:10:2,15:10:3,", "buffv": [[10], [3]]})"));
    hero->setEmo2(fruitWith(R"({"buff": "27:10:6,", "buffv": [[10]]})"));
    auto formation = std::make_unique<DT_zhenxing>();
    formation->init(json(R"({"opensort": [4, 0, 1, 2, 3]})"));
    formation->append(hero.get(), 4);
    data()->zxvec.push_back(std::move(formation));
    data()->currentzhenxing = static_cast<int>(data()->zxvec.size()) - 1;

    ctrl.setplayers();
    BattleObj* f = ctrl.wofang[4];
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ctrl.record["initwofang"][4].asString(), "hero501");
    EXPECT_EQ(ctrl.record["initwofanghp"][4].asInt(), f->hp);
    EXPECT_EQ(ctrl.record["initwofangsp"][4].asInt(), 0);
    EXPECT_EQ(f->nuqi, 100);  // the level-10 passive's rage came after the start keys
    std::vector<int> types;
    for (const auto& b : f->buffs) types.push_back(b->type);
    EXPECT_EQ(types, (std::vector<int>{27, 15, 72}));
    EXPECT_EQ(f->buffs.front()->huihe, 6);
    EXPECT_EQ(f->baoji, 5 + 30);
    data()->zxvec.pop_back();
}

}  // namespace
