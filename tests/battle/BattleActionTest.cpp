// One action: hits, marks, rage, counters, combos, follow-up strikes, drains and heals.
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::isAction;
using battletest::kAlways;
using battletest::kNever;

class BattleActionTest : public BattleFixture {
  protected:
    // The action entries written so far.
    std::vector<const Json::Value*> actions() const { return battletest::entries(ctrl.record, isAction); }
    int heldOfType(const BattleObj* f, int type) const {
        int n = 0;
        for (const auto& b : f->buffs) n += b->type == type ? 1 : 0;
        return n;
    }
};

struct HitCase {
    const char* name;
    int baoji;   // attacker's crit chance
    int gedang;  // target's block chance
    int shanbi;  // target's dodge chance
    int range;   // an agility strike: damage = range
    int damage;
    int mark;
    int rage;  // rage the target gained
};

class BattleHitTest : public BattleActionTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BattleHitTest, WritesDamageMarkAndRage) {
    const HitCase& c = GetParam();
    DT_Skill* strike = skill(10, R"({"type": 20, "range": )" + std::to_string(c.range) + "}");
    BattleObj* a = put(true, 0, {.baoji = c.baoji}, strike);
    BattleObj* t = put(false, 0, {.gedang = c.gedang, .shanbi = c.shanbi});
    act(a);
    const Json::Value& hit = (*actions().front())["target"][0];
    EXPECT_EQ(hit[0].asInt(), 10);
    EXPECT_EQ(hit[1].asInt(), c.damage);
    EXPECT_EQ(hit[2].asInt(), c.mark);
    EXPECT_EQ(t->nuqi, c.rage);
    EXPECT_EQ(t->hp, 100000 - c.damage);
}

const HitCase kHits[] = {
    {"plain", kNever, kNever, kNever, 101, 101, 0, 25},
    {"critical", kAlways, kNever, kNever, 101, 121, 1, 25},
    {"critical and blocked", kAlways, kAlways, kNever, 101, 60, 5, 25},
    {"blocked", kNever, kAlways, kNever, 101, 50, 4, 25},
    {"dodged", kAlways, kNever, kAlways, 101, 0, 2, 0},
    {"nothing becomes one", kNever, kNever, kNever, 0, 1, 0, 25},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, BattleHitTest, ::testing::ValuesIn(kHits),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(BattleActionTest, MainActionEntryAndRageForTheAttacker) {
    DT_Skill* strike = skill(10, R"({"type": 1, "range": 10000, "mpostionType": 1, "hitEffct": "h1",
                                   "attackEffct": "a1", "attackEffctPosition": 3})");
    DT_Skill* rage = skill(11, R"({"type": 3, "range": 10000, "isbisha": true, "mpostionType": 3})");
    BattleObj* a = put(true, 4, {}, strike, rage);
    put(false, 1);
    act(a);
    const Json::Value& e = *actions().back();
    EXPECT_TRUE(e["playani"].asBool());
    EXPECT_FALSE(e["skill"].asBool());
    EXPECT_EQ(e["idx"].asInt(), 4);
    EXPECT_EQ(e["pos"].asInt(), 11);
    EXPECT_EQ(e["hiteff"].asString(), "h1");
    EXPECT_EQ(e["atkeffpos"].asInt(), 3);
    EXPECT_FALSE(e.isMember("fly"));
    EXPECT_EQ(e["difanghp"][1].asInt(), 100000 - 40);
    EXPECT_EQ(a->nuqi, 25);  // a physical normal skill earns 25

    a->nuqi = 150;
    act(a);
    EXPECT_TRUE((*actions().back())["skill"].asBool());
    EXPECT_EQ((*actions().back())["pos"].asInt(), -2);
    EXPECT_EQ(a->nuqi, 0);  // set, not subtracted

    a->tuoli = 1;
    act(a);
    EXPECT_EQ(a->nuqi, 0);  // exhausted: no rage
}

TEST_F(BattleActionTest, DodgedHitTakesNoBuffButAStrongBlockStillStrikesBack) {
    DT_Skill* stunning = skill(10, R"({"type": 1, "range": 10000, "buff": "4:10:1,"})");
    BattleObj* a = put(true, 0, {}, stunning);
    BattleObj* t = put(false, 0, {.gedang = kAlways, .shanbi = kAlways});
    act(a);
    EXPECT_EQ(t->xuanyun, 0);
    EXPECT_EQ(heldOfType(t, 4), 0);
    const auto all = actions();
    ASSERT_EQ(all.size(), 2u);
    const Json::Value& counter = *all[1];
    EXPECT_TRUE(counter["fanji"].asBool());
    EXPECT_TRUE(counter["playani"].asBool());
    EXPECT_EQ(counter["pos"].asInt(), -1);
    EXPECT_EQ(counter["idx"].asInt(), 10);
    EXPECT_EQ(counter["target"][0][0].asInt(), 0);
    EXPECT_EQ(a->hp, 100000 - 40);
}

TEST_F(BattleActionTest, BuffsTakeHoldOnStruckTargetsWithTheirRecord) {
    DT_Skill* stunning = skill(10, R"({"type": 1, "range": 10000, "buff": "4:10:1,"})");
    BattleObj* a = put(true, 0, {}, stunning);
    BattleObj* t = put(false, 0);
    act(a);
    EXPECT_EQ(t->xuanyun, 1);
    ASSERT_EQ(heldOfType(t, 4), 1);
    EXPECT_EQ(t->buffs.front()->caster, a);
    const Json::Value& element = (*actions().front())["addbuf"][0];
    EXPECT_EQ(element["idx"].asInt(), 10);
    EXPECT_EQ(element["eff"].asString(), t->buffs.front()->getaddeff());
}

// Two sure blockers would strike back at each other forever; the nesting is capped.
TEST_F(BattleActionTest, CountersBetweenSureBlockersStopAtTheCap) {
    BattleObj* a = put(true, 0, {.gedang = kAlways});
    put(false, 0, {.gedang = kAlways});
    EXPECT_EQ(act(a), kActionGoesOn);
    const auto counters =
        battletest::entries(ctrl.record, [](const Json::Value& e) { return e["fanji"].asBool(); });
    EXPECT_EQ(static_cast<int>(counters.size()), BattleCtrl::kMaxNesting - 1);
}

// A combo list leading back to a running skill does not start it again.
TEST_F(BattleActionTest, CyclicCombosRunEachSkillOnce) {
    DT_Skill* first = skill(10, R"({"type": 20, "range": 5, "isComplexSkill": [11]})");
    skill(11, R"({"type": 20, "range": 7, "isComplexSkill": [10, 12]})");
    skill(12, R"({"type": 20, "range": 9, "isComplexSkill": [12]})");
    BattleObj* a = put(true, 0, {}, first);
    put(false, 0);
    act(a);
    std::vector<int> damages;
    std::vector<bool> animated;
    for (const Json::Value* e : actions()) {
        damages.push_back((*e)["target"][0][1].asInt());
        animated.push_back((*e)["playani"].asBool());
    }
    EXPECT_EQ(damages, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(animated, (std::vector<bool>{true, false, false}));
}

struct FollowUpCase {
    const char* keys;
    int damage;
};

class BattleFollowUpTest : public BattleActionTest, public ::testing::WithParamInterface<FollowUpCase> {};

// A follow-up strike is its own action entry after the main one, not animated, from its place.
TEST_P(BattleFollowUpTest, StrikesWithItsFixedFormula) {
    DT_Skill* base = skill(10, std::string(R"({"type": 5, "scope": 0, )") + GetParam().keys + "}");
    BattleObj* a = put(true, 0, {.stat = 2.0f}, base);
    a->strplus = 0.5f;
    put(false, 0);
    act(a);
    const auto all = actions();
    ASSERT_EQ(all.size(), 2u);
    const Json::Value& strike = *all[1];
    EXPECT_FALSE(strike["playani"].asBool());
    EXPECT_EQ(strike["pos"].asInt(), -1);
    EXPECT_EQ(strike["target"][0][1].asInt(), GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BattleFollowUpTest,
                         ::testing::Values(FollowUpCase{R"("agidmg": 300)", 600},
                                           FollowUpCase{R"("strdmg": 300, "plusdmg": 5)", 750},
                                           FollowUpCase{R"("plusdmg": 777)", 777}));

// A reflection that kills the attacker is seen even when a heal of the target in the same hit
// outweighs it in the summed pair.
TEST_F(BattleActionTest, AttackerKilledByReflectionLeavesItsCell) {
    BattleObj* a = put(true, 0, {.hp = 10});
    BattleObj* t = put(false, 0, {.hp = 1000000});
    for (int type : {35, 79}) {
        BuffBase* held = t->apendbuff(BuffBase::create(battletest::descriptor(type, 999, 7)));
        ASSERT_NE(held, nullptr);
        held->doapend();
    }
    EXPECT_EQ(act(a), kActionOwnSideEmpty);
    EXPECT_TRUE(a->isdead);
    EXPECT_EQ(ctrl.wofang[0], nullptr);
    ASSERT_EQ(ctrl.deadlist.size(), 1u);
    const auto turnedBack = battletest::entries(ctrl.record, [](const Json::Value& e) {
        return !e["addbuf"].empty() && e["addbuf"][0]["eff"].asString() == "heffect_9";
    });
    ASSERT_EQ(turnedBack.size(), 1u);
    EXPECT_TRUE((*turnedBack[0])["addbuf"][0]["dead"].asBool());
    EXPECT_EQ((*turnedBack[0])["idx"].asInt(), 0);
}

// A confused fighter strikes its ally, who blocks and strikes back from its own side: the heal of
// skill 1 then goes to the counterer's side, never to the enemy.
TEST_F(BattleActionTest, CounterByAnAllyKeepsItsOwnSide) {
    data()->getSkillbyIdx(1)->setXixue(100);
    BattleObj* a = put(true, 0);
    put(true, 1, {.gedang = kAlways});
    put(false, 0, {.hp = 50000});
    a->hunluan = 1;
    vorlan::Random::shared().script({1});  // the confused pick: the ally in cell 1
    act(a);
    const Json::Value& record = duilie();
    int counterAt = -1;
    for (Json::ArrayIndex i = 0; i < record.size(); ++i)
        if (record[i]["fanji"].asBool()) counterAt = static_cast<int>(i);
    ASSERT_GE(counterAt, 0);
    EXPECT_EQ(record[counterAt]["idx"].asInt(), 1);
    EXPECT_EQ(record[counterAt]["target"][0][0].asInt(), 0);
    const Json::Value& heal = record[counterAt + 1];
    EXPECT_EQ(heal["addbuf"][0]["eff"].asString(), "meffect_12");
    EXPECT_LT(heal["idx"].asInt(), 10);
    EXPECT_EQ(ctrl.difang[0]->hp, 50000);
}

// The rage loss a fruit adds to a counter-attack lasts one round.
TEST_F(BattleActionTest, FruitRageLossOfACounterLastsOneRound) {
    BattleObj* a = put(true, 0, {.nuqi = 60});
    BattleObj* t = put(false, 0, {.gedang = kAlways});
    wearFruit(t, R"({"vtype": 2, "vaule": [30]})");
    act(a);
    ASSERT_EQ(heldOfType(a, 1), 1);
    for (const auto& b : a->buffs) {
        if (b->type == 1) {
            EXPECT_EQ(b->huihe, 1);
        }
    }
    EXPECT_EQ(a->nuqi, 60 + 25 + 25 - 30);  // own skill, struck by the counter, then the loss
}

TEST_F(BattleActionTest, StunCostsExactlyOneActionAndParalysisAtFullRageWritesNothing) {
    BattleObj* a = put(true, 0);
    put(false, 0);
    BuffBase* stun = a->apendbuff(BuffBase::create(battletest::descriptor(4, 1)));
    ASSERT_NE(stun, nullptr);
    stun->doapend();
    act(a);
    ASSERT_EQ(duilie().size(), 1u);  // only the tick
    EXPECT_FALSE(duilie()[0]["playani"].asBool());
    EXPECT_EQ(a->xuanyun, 0);
    act(a);
    EXPECT_EQ(actions().size(), 1u);

    const Json::ArrayIndex before = duilie().size();
    a->mabi = 1;
    a->nuqi = 100;
    act(a);
    EXPECT_EQ(duilie().size(), before);
}

TEST_F(BattleActionTest, KilledTargetsLeaveTheirCellsInOrder) {
    DT_Skill* sweep = skill(10, R"({"type": 20, "range": 500, "scope": 3})");
    BattleObj* a = put(true, 0, {}, sweep);
    put(false, 0, {.hp = 400});
    put(false, 4, {.hp = 600});
    put(false, 8, {.hp = 300});
    act(a);
    const Json::Value& e = *actions().front();
    EXPECT_EQ(e["dead"], vorlan::testing::json("[10, 18]"));
    EXPECT_EQ(e["difanghp"][0].asInt(), -100);  // the snapshot comes before the removal
    EXPECT_EQ(ctrl.difang[0], nullptr);
    EXPECT_NE(ctrl.difang[4], nullptr);
    EXPECT_EQ(ctrl.deadlist.size(), 2u);
}

// The attacker drains a share of each target's damage; the skill heal goes to the weakest ally.
TEST_F(BattleActionTest, LifeStealAndSkillHeal) {
    DT_Skill* draining =
        skill(10, R"({"type": 20, "range": 1000, "scope": 3, "xixueself": 50, "xixue": 10})");
    BattleObj* a = put(true, 0, {}, draining);
    BattleObj* weak = put(true, 2);
    put(false, 0);
    put(false, 1);
    a->hp = 90000;
    weak->hp = 80000;
    act(a);
    EXPECT_EQ(a->hp, 90000 + 1000);  // 2 x 1000 x 50 %
    EXPECT_EQ(weak->hp, 80000 + 200);
    const auto heals = battletest::entries(ctrl.record, [](const Json::Value& e) {
        return !e["addbuf"].empty() && e["addbuf"][0]["eff"].asString() == "meffect_12";
    });
    ASSERT_EQ(heals.size(), 2u);
    EXPECT_EQ((*heals[0])["addbuf"][0]["hp"].asInt(), -1000);
    EXPECT_EQ((*heals[1])["idx"].asInt(), 2);
}

TEST_F(BattleActionTest, SkillHealIsWrittenEvenWhenEveryHitWasDodged) {
    DT_Skill* healing = skill(10, R"({"type": 1, "range": 10000, "xixue": 50})");
    BattleObj* a = put(true, 0, {}, healing);
    put(false, 0, {.shanbi = kAlways});
    act(a);
    const Json::Value& last = duilie()[duilie().size() - 1];
    EXPECT_EQ(last["addbuf"][0]["hp"].asInt(), 0);
    EXPECT_EQ(last["idx"].asInt(), 0);
}

TEST_F(BattleActionTest, BossHealsFullyEveryThirdRound) {
    BattleObj* boss = put(false, 0);
    put(true, 0);
    boss->id = 30254;
    boss->hp = 10;
    ctrl.huihe = 2;
    act(boss);
    EXPECT_EQ(boss->hp, 10);
    ctrl.huihe = 3;
    act(boss);
    EXPECT_EQ(boss->hp, boss->getmaxhp());
    EXPECT_EQ(duilie()[duilie().size() - 1]["addbuf"][0]["hp"].asInt(), -99999999);
}

// Cleansing a target with three debuff icons writes one entry per icon, each at its own index,
// all before the action entry.
TEST_F(BattleActionTest, CleanseWritesOneEntryPerVanishedIcon) {
    DT_Skill* cleansing = skill(10, R"({"type": 0, "scope": 20, "buff": "54:10:1,"})");
    BattleObj* a = put(true, 0, {}, cleansing);
    put(false, 0);
    std::vector<std::string> icons;
    for (int type : {12, 13, 26}) {
        BuffBase* held = a->apendbuff(BuffBase::create(battletest::descriptor(type, 3, 5)));
        ASSERT_NE(held, nullptr);
        held->doapend();
        icons.push_back(held->geticon());
    }
    act(a);
    EXPECT_TRUE(a->buffs.empty());
    ASSERT_GE(duilie().size(), 4u);
    for (Json::ArrayIndex k = 0; k < 3; ++k) {
        const Json::Value& removed = duilie()[k]["removebuf"];
        ASSERT_EQ(removed.size(), k + 1);
        for (Json::ArrayIndex j = 0; j < k; ++j) EXPECT_TRUE(removed[j].isNull());
        EXPECT_EQ(removed[k].asString(), icons[k]);
    }
    EXPECT_TRUE(isAction(duilie()[3]));
}

// One main action draws its dice in a fixed order: the fruit skill's chance, the normal skill's own
// draw, the target's dodge and block, the critical hit, each descriptor's chance and the fruit's
// combo chance; the blocking target's counter then draws the attacker's dodge and block and its own
// critical hit. A draw out of place shifts every later one.
TEST_F(BattleActionTest, MainActionDrawsItsDiceInOrder) {
    DT_Skill* strike = skill(10, R"({"type": 1, "range": 10000, "buff": "15:5:2,"})");
    skill(12, R"({"type": 2, "range": 10000})");
    skill(13, R"({"type": 0, "scope": 17, "mpostionType": 2})");
    BattleObj* a = put(true, 0, {.baoji = 50}, strike);
    BattleObj* t = put(false, 0, {.gedang = 50, .shanbi = 50});
    wearFruit(a, R"({"fixedSkills": [12], "galv": [30], "pluspg": [13]})");
    vorlan::Random::shared().script({30, 99, 50, 49, 49, 4, 29, 0, 0, 0});
    act(a);
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
    const auto all = actions();
    ASSERT_EQ(all.size(), 3u);
    // The normal skill, not dodged, critical and blocked: 40 x 1.2 = 48, halved.
    EXPECT_EQ((*all[0])["target"][0], vorlan::testing::json("[10, 24, 5]"));
    EXPECT_EQ(heldOfType(t, BT_CRI), 1);
    // The fruit's combo, then the counter of the blocking target.
    EXPECT_EQ((*all[1])["idx"].asInt(), 0);
    EXPECT_FALSE((*all[1])["playani"].asBool());
    EXPECT_TRUE((*all[2])["fanji"].asBool());
    EXPECT_EQ((*all[2])["target"][0], vorlan::testing::json("[0, 40, 0]"));
}

// The cleanse makes no buff, but the factory's chance draw for it is still made, so the dice of
// the descriptors after it are not shifted.
TEST_F(BattleActionTest, CleanseStillDrawsTheFactoryChance) {
    DT_Skill* cleansing = skill(10, R"({"type": 0, "scope": 20, "buff": "54:10:1,4:5:1,"})");
    BattleObj* a = put(true, 0, {}, cleansing);
    put(false, 0);
    // The normal skill's draw, the cleanse's chance draw, then the stun's: 0 is below its 5.
    vorlan::Random::shared().script({0, 9, 0});
    act(a);
    EXPECT_EQ(a->xuanyun, 1);
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
}

// The attacker's own hooks write their entries around the action entry: before-attack first, then
// the action, the kill rage and kill heal, and the after-attack heal last.
TEST_F(BattleActionTest, AttackerHooksWriteTheirEntriesInOrder) {
    DT_Skill* sweep = skill(10, R"({"type": 20, "range": 500, "scope": 3})");
    BattleObj* a = put(true, 0, {.nuqi = 50}, sweep);
    put(false, 0, {.hp = 100});
    put(false, 1, {.hp = 100});
    put(false, 2);
    a->hp = 50000;
    for (auto [type, canshu] : {std::pair{23, 0}, {122, 10}, {66, 5}, {27, 10}}) {
        BuffBase* held = a->apendbuff(BuffBase::create(battletest::descriptor(type, 5, canshu)));
        ASSERT_NE(held, nullptr);
        held->doapend();
    }
    act(a);
    std::vector<std::string> effects;
    for (const Json::Value& e : duilie()) {
        if (isAction(e)) {
            effects.push_back("action");
        } else {
            effects.push_back(e["addbuf"][0].get("eff", "tick").asString());
            EXPECT_EQ(e["idx"].asInt(), 0);
        }
    }
    EXPECT_EQ(effects, (std::vector<std::string>{"meffect_38", "action", "meffect_13", "meffect_12",
                                                 "meffect_12", "tick"}));
    const Json::Value& killRage = duilie()[2]["addbuf"][0];
    EXPECT_EQ(killRage["sp"].asInt(), 20);  // two kills, 10 each
    EXPECT_EQ(killRage["effew"].asString(), "meffect_37");
    EXPECT_EQ(duilie()[3]["addbuf"][0]["hp"].asInt(), -2 * 5000);  // 5 % of max hp per kill
    EXPECT_EQ(a->nuqi, 50 - 35 + 20);
}

}  // namespace
