// Rebirth, favour, advancement and the main character.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "HeroTestKit.h"

using vorlan::testing::json;

// Three hero records share this fixture so that advancement can be followed from one to another:
// 2002 names its own talent and innate fruit, while 2003 names neither and shows what is kept.
class HeroGrowth : public HeroFixture {
  protected:
    void SetUp() override {
        heroRecord(11001, R"({"name": "主角", "rageAtkSkill": 900})");
        heroRecord(2001,
                   R"({"name": "海鸥", "good_will_skillid": 555, "good_will_skilllv": 2, "normalAtk": 101,
            "tf": 5, "innateFruitSkill": 80001})");
        heroRecord(2002, R"({"name": "海鸥·改", "normalAtk": 102, "tf": 6, "innateFruitSkill": 80003})");
        heroRecord(2003, R"({"name": "海鸥·无", "normalAtk": 103})");
        skillRecord(101, R"({"name": "啄"})");
        skillRecord(102, R"({"name": "猛啄"})");
        // Talent 5 carries a bonus on property 6, the one read as PRO_PHYATT, and talent 6 carries
        // none. Losing or swapping the talent therefore shows up in the hero's values as well as
        // in its id.
        row(data()->xiuluodata, 5, R"({"name": "旧天赋", "pro": [[6, 10, 1]]})");
        row(data()->xiuluodata, 6, R"({"name": "新天赋"})");
        fruitRecord(80001, R"({"name": "天生果"})");
        fruitRecord(80002, R"({"name": "玩家果"})");
        fruitRecord(80003, R"({"name": "进阶果"})");
        row(data()->equipdata, 11002, R"({"type": 1, "lvLimit": 1})");
    }
    // Favour tables whose stages 1..stateRows need level 10 x stage or rebirth 2, and whose
    // favour experience per level is `need`.
    void favourTables(int stateRows, std::vector<int> need) const {
        // The array index is the current favour level: need[0] is the price of going from level 0
        // to 1, and need[3] the price of going from 3 to 4.
        Json::Value exp(Json::arrayValue);
        for (int n : need) exp.append(n);
        data()->giftexpdata = exp;
        // The stage table is replaced as a whole, so a loop that calls this with fewer rows does
        // not inherit stages from the previous case.
        data()->giftstatedata = Json::Value(Json::objectValue);
        // Stage keys are strings starting at "1". A hero at favour level 0 therefore has no row of
        // its own, and its gate is read from the row of the stage it wants to reach.
        for (int stage = 1; stage <= stateRows; ++stage) {
            Json::Value r;
            r["needLevel"] = 10 * stage;
            r["needRebirth"] = 2;
            r["info"] = json("[[6, 100], [9, 50]]");
            data()->giftstatedata[itoa(stage)] = r;
        }
    }
};

// A first rebirth needs level 50 and the second level 55. The hero restarts at level 1 and is fed
// its unspent experience plus the cost of the levels gained past the threshold, so levels above
// the minimum are not lost.
TEST_F(HeroGrowth, RebirthCarriesTheExperienceSinceTheThreshold) {
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 49);
    hero->zhuanshen();
    EXPECT_EQ(hero->getLv(), 49);
    EXPECT_EQ(hero->getZhuanshen(), 0);

    hero->setLv(50);
    // At exactly level 50 no surplus levels exist, so only these 300 points are carried. Spending
    // 269 of them takes the hero from level 1 to 6 and leaves 31.
    hero->setExp(300);
    hero->zhuanshen();
    EXPECT_EQ(hero->getZhuanshen(), 1);
    EXPECT_EQ(hero->getLv(), 6);  // 14 + 23 + 42 + 72 + 118 = 269 spent
    EXPECT_EQ(hero->getExp(), 31);

    // One level below the second threshold: the call must leave the rebirth count alone.
    hero->setLv(54);
    hero->zhuanshen();
    EXPECT_EQ(hero->getZhuanshen(), 1);
    hero->setLv(57);
    hero->setExp(0);
    hero->zhuanshen();  // carries 55^3/2 + 56^3/2 = 83187 + 87808
    EXPECT_EQ(hero->getZhuanshen(), 2);
    // The expected level is not written out. A fresh actor of the same record gains the same sum
    // through gainexp, so rebirth must agree with ordinary levelling. Each cube is halved
    // separately and rounded down: 166375 / 2 gives 83187.
    ActorObj reference;
    reference.init(2001);
    reference.gainexp(83187 + 87808);
    EXPECT_EQ(hero->getLv(), reference.getLv());
    EXPECT_EQ(hero->getExp(), reference.getExp());

    // A hero held back by the main character keeps what it cannot spend.
    data()->mainactor->setLv(3);
    hero->setLv(100);
    hero->setZhuanshen(0);
    hero->zhuanshen();
    EXPECT_EQ(hero->getLv(), 3);
    EXPECT_GT(hero->getExp(), 2000000);

    // A damaged level or rebirth count never wraps around.
    hero->setZhuanshen(300000000);
    hero->setLv(2000000000);
    hero->zhuanshen();
    EXPECT_EQ(hero->getZhuanshen(), 300000001);
    EXPECT_EQ(hero->getLv(), 3);
    EXPECT_EQ(hero->getExp(), 2000000000 - 14 - 23);
}

// Either condition opens the gate for an ordinary hero, but the main character's rebirths do not
// count: with 5 of them it is still refused at level 20 and passes on reaching level 40.
TEST_F(HeroGrowth, FavourGateByLevelOrRebirths) {
    favourTables(3, {100, 100, 100});
    // Raising stage 1 to level 40 puts both actors, at level 20, below the level condition, which
    // leaves the rebirth count as the deciding factor.
    data()->giftstatedata["1"]["needLevel"] = 40;
    MainActorObj* main = leader(11001, 20);
    ActorObj* hero = rosterHero(2001, 20);
    hero->setZhuanshen(2);
    EXPECT_TRUE(hero->canhaogan());
    EXPECT_FALSE(main->canhaogan());
    main->setZhuanshen(5);
    EXPECT_FALSE(main->canhaogan());
    main->setLv(40);
    EXPECT_TRUE(main->canhaogan());
    hero->setZhuanshen(1);
    EXPECT_FALSE(hero->canhaogan());
}

// Favour experience is spent stage by stage and the remainder stays towards the next one. Skill
// 555 is taught on reaching level 2, the good_will_skilllv of record 2001, and must not be added
// again at later levels.
TEST_F(HeroGrowth, FavourLevelsUpAndTeachesTheGiftSkillOnce) {
    favourTables(5, {100, 200, 300, 400, 500});
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 100);
    hero->gainhaoganexp(100);
    EXPECT_EQ(hero->gethaoganlv(), 1);
    EXPECT_EQ(hero->gethaoganExp(), 0);
    EXPECT_TRUE(data()->skillvec.empty());
    hero->gainhaoganexp(250);  // level 2 (the gift level), 50 towards level 3
    EXPECT_EQ(hero->gethaoganlv(), 2);
    EXPECT_EQ(hero->gethaoganExp(), 50);
    EXPECT_EQ(data()->skillvec, std::vector<int>{555});
    // The stored 50 plus 250 makes exactly the 300 that level 3 costs. Passing the gift level must
    // leave a single 555 in the list.
    hero->gainhaoganexp(250);
    EXPECT_EQ(hero->gethaoganlv(), 3);
    EXPECT_EQ(data()->skillvec, std::vector<int>{555});
    EXPECT_EQ(hero->getnexthaoganext(), 400);
    // The bonus comes from the row of the current level alone: at level 3 it is 100, not the 300
    // that adding up three rows would give. A property absent from the row gives 0.
    EXPECT_EQ(hero->gethaogannengli(PRO_PHYATT), 100);
    EXPECT_EQ(hero->gethaogannengli(PRO_MAGATT), 0);
}

TEST_F(HeroGrowth, FavourStoredWhileTheGateIsClosed) {
    favourTables(3, {100, 100, 100});
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 15);  // stage 2 needs level 20 (or 2 rebirths)
    // Stage 1 needs level 10 and costs 100, so it is reached. Stage 2 is closed at level 15, and
    // the other 250 points are kept instead of being dropped.
    hero->gainhaoganexp(350);
    EXPECT_EQ(hero->gethaoganlv(), 1);
    EXPECT_EQ(hero->gethaoganExp(), 250);
    hero->setLv(30);
    // Gaining 0 is enough to run the level-up loop again. At level 30 stages 2 and 3 are both
    // open, so 250 - 100 - 100 leaves 50.
    hero->gainhaoganexp(0);
    EXPECT_EQ(hero->gethaoganlv(), 3);
    EXPECT_EQ(hero->gethaoganExp(), 50);
}

// A favour level needs both an experience entry and a stage row, so the shorter table sets the
// ceiling. The loop must also end when a level costs nothing.
TEST_F(HeroGrowth, FavourStopsWhereEitherTableEnds) {
    leader(11001, 100);
    struct Case {
        int stateRows;
        std::vector<int> need;
        int level;
        int kept;
    };
    // Kept experience is 1000 minus the stages paid for: two at 10 leave 980, three leave 970. In
    // the last row there is no stage to enter, so nothing is spent.
    const Case cases[] = {
        {10, {10, 10}, 2, 980},             // the experience table ends first
        {3, {10, 10, 10, 10, 10}, 3, 970},  // the stage table ends first
        {50, {0, 0, 0, 0}, 4, 1000},        // zero needs rise only as far as the tables go
        {0, {10}, 0, 1000},
    };
    for (const Case& c : cases) {
        favourTables(c.stateRows, c.need);
        ActorObj* hero = rosterHero(2001, 100);
        hero->gainhaoganexp(1000);
        EXPECT_EQ(hero->gethaoganlv(), c.level) << c.stateRows;
        EXPECT_EQ(hero->gethaoganExp(), c.kept) << c.stateRows;
        // Adding to what is already stored would pass 2000000000, so the total stops at that cap;
        // the level must not move either.
        hero->gainhaoganexp(2000000000);
        EXPECT_EQ(hero->gethaoganlv(), c.level) << c.stateRows;
        EXPECT_EQ(hero->gethaoganExp(), 2000000000) << c.stateRows;
    }
    // Without a row for the current level the bonus is 0.
    favourTables(2, {10, 10});
    ActorObj* fresh = rosterHero(2001, 1);
    EXPECT_EQ(fresh->gethaogannengli(PRO_PHYATT), 0);
    // A level far beyond both tables is left as it is: no row is found for a next stage, and the
    // gain must not lower or raise it.
    fresh->sethaoganlv(2000000000);
    fresh->gainhaoganexp(5);
    EXPECT_EQ(fresh->gethaoganlv(), 2000000000);
}

// Advancement swaps the record under the same actor object. Level, experience, rebirths, favour
// and worn gear stay; the name, normal attack and talent follow the new record. The new talent
// starts at level 0, whereas the innate fruit changes id but keeps its level 4.
TEST_F(HeroGrowth, AdvancementKeepsProgressAndRenewsRecordAndTalent) {
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 40);
    hero->setExp(12);
    hero->setZhuanshen(1);
    hero->sethaoganlv(3);
    hero->getTianfu()->setLv(6);
    hero->getEmo1()->setLv(4);
    auto blade = std::make_unique<EquipObj>();
    blade->init(11002);
    // Ownership goes from this pointer to equipvec and then to the hero, so a raw pointer is kept
    // to check that the very same object is still worn afterwards.
    EquipObj* worn = blade.get();
    data()->equipvec.push_back(std::move(blade));
    ASSERT_TRUE(hero->equip(worn));
    EXPECT_EQ(hero->getNormalskill()->getName(), "啄");

    hero->jinjie(2002);
    EXPECT_EQ(hero->getId(), 2002);
    EXPECT_EQ(hero->getname(), "海鸥·改");
    EXPECT_EQ(hero->getNormalskill()->getName(), "猛啄");
    EXPECT_EQ(hero->getLv(), 40);
    EXPECT_EQ(hero->getExp(), 12);
    EXPECT_EQ(hero->getZhuanshen(), 1);
    EXPECT_EQ(hero->gethaoganlv(), 3);
    EXPECT_EQ(hero->getWeapon(), worn);
    EXPECT_EQ(hero->getTianfu()->getId(), 6);
    EXPECT_EQ(hero->getTianfu()->getLv(), 0);
    ASSERT_NE(hero->getEmo1(), nullptr);
    EXPECT_EQ(hero->getEmo1()->getId(), 80003);
    EXPECT_EQ(hero->getEmo1()->getLv(), 4);
    // candown is false on an innate fruit, which tells it apart from one the player put in. The
    // replaced innate fruit must not turn up in guoshivec, or advancing would hand out a free
    // item.
    EXPECT_FALSE(hero->getEmo1()->candown);
    EXPECT_TRUE(data()->guoshivec.empty());
}

// A fruit the player placed in slot 1 has to make way for the innate fruit of the new record. It
// goes back to guoshivec as the same object with its level intact, and the innate fruit does not
// take over that level.
TEST_F(HeroGrowth, AdvancementReturnsThePlayersFruitAndInstallsTheInnateOne) {
    heroRecord(2004, R"({"name": "无果之鸥"})");
    leader(11001, 100);
    ActorObj* hero = rosterHero(2004, 10);
    auto own = std::make_unique<EMGuoshiObj>();
    own->init(80002);
    own->setLv(7);
    EMGuoshiObj* ownLook = own.get();
    data()->guoshivec.push_back(std::move(own));
    ASSERT_TRUE(hero->equipemgs(ownLook, 1));

    hero->jinjie(2002);
    ASSERT_EQ(data()->guoshivec.size(), 1u);
    EXPECT_EQ(data()->guoshivec[0].get(), ownLook);
    EXPECT_EQ(ownLook->getLv(), 7);
    ASSERT_NE(hero->getEmo1(), nullptr);
    EXPECT_EQ(hero->getEmo1()->getId(), 80003);
    EXPECT_FALSE(hero->getEmo1()->candown);

    // An empty slot 1 receives the innate fruit too, so a reload changes nothing.
    ActorObj* bare = rosterHero(2004, 10);
    bare->jinjie(2002);
    ASSERT_NE(bare->getEmo1(), nullptr);
    EXPECT_FALSE(bare->getEmo1()->candown);
    Json::Value save;
    bare->tojson(save);
    ActorObj reloaded;
    reloaded.init(save);
    EXPECT_EQ(reloaded.getEmo1()->getId(), 80003);
    // The count is still the one fruit returned earlier: filling an empty slot and reloading a
    // hero add nothing to the player's list.
    EXPECT_EQ(data()->guoshivec.size(), 1u);
}

// When the new record names no talent, the old one can't be derived from the record on loading.
// The save therefore carries its id as tfid, and without it the talent and its bonus would vanish.
TEST_F(HeroGrowth, AKeptTalentSurvivesAReload) {
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 40);
    hero->getTianfu()->setLv(8);
    hero->jinjie(2003);  // the new record names no talent: the old one stays
    ASSERT_NE(hero->getTianfu(), nullptr);
    EXPECT_EQ(hero->getTianfu()->getId(), 5);
    EXPECT_EQ(hero->getTianfu()->getLv(), 8);
    // The fruit stays too, since the new record names none.
    EXPECT_EQ(hero->getEmo1()->getId(), 80001);

    Json::Value save;
    hero->tojson(save);
    EXPECT_EQ(save["tfid"].asInt(), 5);
    ActorObj reloaded;
    reloaded.init(save);
    ASSERT_NE(reloaded.getTianfu(), nullptr);
    EXPECT_EQ(reloaded.getTianfu()->getId(), 5);
    EXPECT_EQ(reloaded.getTianfu()->getLv(), 8);
    EXPECT_EQ(reloaded.getvaule(PRO_PHYATT), hero->getvaule(PRO_PHYATT));

    // The record's own talent wins over a saved extra id.
    Json::Value foreign = json(R"({"id": 2002, "tflv": 3, "tfid": 5})");
    ActorObj other;
    other.init(foreign);
    EXPECT_EQ(other.getTianfu()->getId(), 6);
    EXPECT_EQ(other.getTianfu()->getLv(), 3);
}

// The player's level, prestige, money and yueli are set to exactly what row 1 of the class-change
// table asks for, so a case can break one condition by lowering one number.
class HeroMain : public HeroFixture {
  protected:
    void SetUp() override {
        // The record's strength of 1 differs from the table's 1000, which makes it visible which
        // of the two the main character reads.
        heroRecord(11001, R"({"name": "主角", "rageAtkSkill": 900, "atctionId": "zhujue", "strength": 1})");
        skillRecord(900, R"({"name": "怒涛"})");
        skillRecord(901, R"({"name": "潮汐"})");
        skillRecord(800, R"({"name": "普攻"})");
        // The position in "vaule" is the rebirth count, and a row holds both the stats at that
        // count and the price of reaching it. The "learn" part is keyed by hero id, then by
        // rebirth count; 901 is listed twice to check that it is taught once.
        data()->zhuanzhidata = json(R"({
            "vaule": [
                {"zh": 1000, "atk": 20000, "def": 7000},
                {"zh": 1500, "atk": 21000, "def": 7200, "need_lv": 30, "need_prestige": 100,
                 "cost_jinzu": 5000, "cost_experence": 300},
                {"zh": 2000, "atk": 22000, "def": 7400, "need_lv": 40, "need_prestige": 200,
                 "cost_jinzu": 6000, "cost_experence": 400}],
            "learn": {"11001": {"0": {"normal": [800], "skill": []}, "1": {"skill": [901, 902, 901]}}}})");
        main = leader(11001, 30);
        data()->setShengwang(100);
        data()->setMoney(5000);
        data()->setYueli(300);
    }
    MainActorObj* main = nullptr;
};

TEST_F(HeroMain, StatsAndRatiosComeFromTheRebirthTableOrTheBranch) {
    data()->name = "阿洛";
    EXPECT_EQ(main->getname(), "阿洛");
    EXPECT_EQ(main->getstr(), 1000);
    EXPECT_EQ(main->getvaule(PRO_AGILITY), 1000);
    EXPECT_EQ(main->getzpatk(), 20000);
    EXPECT_EQ(main->getzmdef(), 7000);
    main->setZhuanshen(2);
    EXPECT_EQ(main->getint(), 2000);
    EXPECT_EQ(main->getzbatk(), 22000);
    main->setZhuanshen(9);  // past the table: 0
    EXPECT_EQ(main->getstr(), 0);

    // The rebirth count is still 9, for which the table has no row, so these non-zero ratios can
    // only come from the selected branch.
    data()->star->eq = 4;
    EXPECT_EQ(main->getzpatk(), 23000);
    EXPECT_EQ(main->getzmatk(), 25000);
    EXPECT_EQ(main->getzbdef(), 6000);
    EXPECT_EQ(main->getvaule(PRO_PHYATT_RATIO), 23000);
    data()->star->eq = 1;
    EXPECT_EQ(main->getzpatk(), 0);
    EXPECT_EQ(main->getzpdef(), 0);
}

// A node adds its value times its level: 2 x 15 from 3001 and 3 x 5 from 3002 make 45. The second
// actor has the same record id 11001, so the difference lies in being the main character, not in
// the id.
TEST_F(HeroMain, BranchNodesAddToTheMainCharacterOnly) {
    data()->stardata = json(R"({"3001": {"pro": [6, 15], "oepnmain": 0}, "3002": {"pro": [6, 5]}})");
    ASSERT_TRUE(data()->star->opentianfu(3));
    data()->star->tf[3][0].second = 2;
    data()->star->tf[3][1].second = 3;
    ActorObj* hero = rosterHero(11001, 30);
    int base = main->getvaule(PRO_PHYATT);
    int heroBase = hero->getvaule(PRO_PHYATT);
    // Both base values are read before the branch is selected, so the difference below is the
    // effect of the selection.
    data()->star->eq = 3;
    EXPECT_EQ(main->getvaule(PRO_PHYATT), base + 45);
    EXPECT_EQ(hero->getvaule(PRO_PHYATT), heroBase);
}

TEST_F(HeroMain, SkillsFollowThePlayersChoice) {
    EXPECT_EQ(main->getBishaskill()->getName(), "怒涛");
    data()->bishaskill = 901;
    EXPECT_EQ(main->getBishaskill()->getName(), "潮汐");
    // A choice of 0 means none was made, and the skill falls back to the record's rageAtkSkill,
    // 900.
    data()->bishaskill = 0;
    EXPECT_EQ(main->getBishaskill()->getName(), "怒涛");
    data()->normalskill = 800;
    EXPECT_EQ(main->getNormalskill()->getName(), "普攻");
    EXPECT_EQ(main->getAcionId(), "zhujue");
}

// Each of the first four cases misses one requirement by a single point, and then neither money
// nor yueli may be touched. Prestige is checked but not spent, and unlike a hero's rebirth the
// level stays as it was.
TEST_F(HeroMain, ClassChangeChecksAllFourBeforePaying) {
    struct Case {
        int level;
        int prestige;
        int money;
        int yueli;
        bool changes;
    };
    const Case cases[] = {
        {30, 100, 4999, 300, false}, {29, 100, 5000, 300, false}, {30, 99, 5000, 300, false},
        {30, 100, 5000, 299, false}, {30, 100, 5000, 300, true},
    };
    for (const Case& c : cases) {
        main->setZhuanshen(0);
        main->setLv(c.level);
        data()->setShengwang(c.prestige);
        data()->setMoney(c.money);
        data()->setYueli(c.yueli);
        data()->skillvec.clear();
        main->zhuanshen();
        EXPECT_EQ(main->getZhuanshen(), c.changes ? 1 : 0);
        EXPECT_EQ(data()->getMoney(), c.changes ? 0 : c.money);
        EXPECT_EQ(data()->getYueli(), c.changes ? 0 : c.yueli);
        EXPECT_EQ(data()->getShengwang(), c.prestige);
        EXPECT_EQ(main->getLv(), c.level);
        EXPECT_EQ(data()->skillvec, c.changes ? (std::vector<int>{901, 902}) : std::vector<int>{});
    }
}

// Two separate limits apply: a missing next row stops the change at 2, and 7 is the last count
// even when a row 8 exists.
TEST_F(HeroMain, ClassChangeEndsAtSevenOrWhereTheTableEnds) {
    main->setZhuanshen(2);  // the table has no row 3
    main->setLv(180);
    data()->setMoney(1000000);
    main->zhuanshen();
    EXPECT_EQ(main->getZhuanshen(), 2);
    EXPECT_EQ(data()->getMoney(), 1000000);

    // Three rows exist already, so appending from 3 puts each row at the index equal to its
    // rebirth count. They state no needs or costs, and absent ones count as 0.
    for (int n = 3; n <= 8; ++n) {
        Json::Value r;
        r["zh"] = 100 * n;
        data()->zhuanzhidata["vaule"].append(r);
    }
    main->setZhuanshen(7);
    main->zhuanshen();
    EXPECT_EQ(main->getZhuanshen(), 7);
    main->setZhuanshen(6);
    main->zhuanshen();
    EXPECT_EQ(main->getZhuanshen(), 7);
}

// A costume is held either by the list or by the wearer. Putting on another sends the worn one
// back, and taking it off with nothing worn changes nothing. Both costumes have the same id, so
// pointers tell them apart.
TEST_F(HeroMain, CostumeMovesBetweenTheListAndTheLeader) {
    row(data()->shizhuangdata, 2100001, R"({"Dresshero": 11001, "actionId": "zhujue_hai"})");
    main->down(EQ_SHIZHUANG);
    EXPECT_TRUE(data()->shizhuangvec.empty());
    auto a = std::make_unique<ShizhuangObj>();
    a->init(2100001);
    ShizhuangObj* first = a.get();
    auto b = std::make_unique<ShizhuangObj>();
    b->init(2100001);
    ShizhuangObj* second = b.get();
    data()->shizhuangvec.push_back(std::move(a));
    data()->shizhuangvec.push_back(std::move(b));
    int plain = main->getvaule(PRO_LIFE);
    main->equipshizhuang(first);
    EXPECT_EQ(main->getshizhuang(), first);
    EXPECT_EQ(main->getAcionId(), "zhujue_hai");
    EXPECT_EQ(main->getvaule(PRO_LIFE), plain + first->getvaule(PRO_LIFE));
    main->equipshizhuang(second);
    EXPECT_EQ(main->getshizhuang(), second);
    ASSERT_EQ(data()->shizhuangvec.size(), 1u);
    EXPECT_EQ(data()->shizhuangvec[0].get(), first);

    Json::Value save;
    main->tojson(save);
    EXPECT_TRUE(save["ismain"].asBool());
    EXPECT_TRUE(save["shizhuang"].isObject());
    // Loading builds the copy's costume from the save alone; the shared list must keep its single
    // entry.
    MainActorObj copy;
    copy.init(save);
    ASSERT_NE(copy.getshizhuang(), nullptr);
    EXPECT_EQ(copy.getshizhuang()->getId(), 2100001);
    EXPECT_EQ(data()->shizhuangvec.size(), 1u);

    main->down(EQ_SHIZHUANG);
    EXPECT_EQ(main->getshizhuang(), nullptr);
    EXPECT_EQ(data()->shizhuangvec.size(), 2u);
    // An ordinary hero ignores the call even though its record id matches Dresshero.
    ActorObj* hero = rosterHero(11001, 1);
    hero->equipshizhuang(first);
    EXPECT_EQ(hero->getshizhuang(), nullptr);
}

// The kept talent and the worn weapon must also survive the save of the whole game state, not just
// a hero's own tojson and init.
TEST_F(HeroGrowth, AnAdvancedHeroSurvivesTheWholeSaveRecord) {
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 40);
    hero->getTianfu()->setLv(8);
    hero->jinjie(2003);
    auto blade = std::make_unique<EquipObj>();
    blade->init(11002);
    EquipObj* worn = blade.get();
    data()->equipvec.push_back(std::move(blade));
    ASSERT_TRUE(hero->equip(worn));

    Json::Value record = data()->tosaverecord();
    ASSERT_TRUE(data()->fromsaverecord(record));
    // The hero is looked up again under 2003, its id after advancing, so the checks read the
    // loaded actor and not the pointer from before the load.
    ActorObj* loaded = data()->getactorbyid(2003, false);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->getTianfu(), nullptr);
    EXPECT_EQ(loaded->getTianfu()->getId(), 5);
    EXPECT_EQ(loaded->getTianfu()->getLv(), 8);
    EXPECT_NE(loaded->getWeapon(), nullptr);
    EXPECT_EQ(loaded->getLv(), 40);
    // Saving the loaded state must give an identical record, which also catches fields the checks
    // above do not name.
    EXPECT_EQ(data()->tosaverecord(), record);
}
