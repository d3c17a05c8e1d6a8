// Fighters: derived totals, monsters, heroes' attribute sums, experience, slots and save objects.
#include <gtest/gtest.h>

#include <map>

#include "Classes/Data/Heroes/DataSoul.h"
#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Heroes/MonsterObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "HeroTestKit.h"

using vorlan::testing::json;

namespace {

// A fighter whose attributes a test sets directly.
class FixedFighter : public CobjBase {
  public:
    // A kind that is not set reads as 0, so a test names only the kinds it is about.
    std::map<int, int> values;
    int getvaule(PROPERTY kind) const override {
        auto found = values.find(kind);
        return found == values.end() ? 0 : found->second;
    }
    std::string getname() const override { return ""; }
    DT_Skill* getNormalskill() const override { return nullptr; }
    DT_Skill* getBishaskill() const override { return nullptr; }
    std::string getAcionId() const override { return ""; }
    std::string geticon() const override { return ""; }
    int getId() const override { return 0; }
};

// A label of the hero screen, as far as the grade of a ratio needs one.
struct FakeLabel {
    // setzhuanhuan takes this type in place of a real label, so these two setters, with these
    // names, are what it needs from one.
    std::string text;
    vorlan::Color3B color;
    void setText(const std::string& t) { text = t; }
    void setColor(vorlan::Color3B c) { color = c; }
};

}  // namespace

// Percent kinds count in ten-thousandths, so 2500 is a quarter and 10000 doubles the base.
TEST(HeroTotals, BaseTimesOnePlusPercentTruncated) {
    struct Case {
        int base;
        int percent;
        int total;
    };
    // Fractions are cut, not rounded: 3 with 3333 is 3.9999 and gives 3. A percent of -10000
    // brings the total to 0, and a negative base grows further below zero. Doubling 2000000000
    // passes the range of int and is held at its largest value.
    const Case cases[] = {
        {1000, 2500, 1250}, {999, 1, 999},      {1000, -10000, 0}, {1000, -2500, 750},
        {3, 3333, 3},       {-100, 5000, -150}, {0, 9999, 0},      {2000000000, 10000, 2147483647}};
    for (const Case& c : cases) {
        FixedFighter f;
        f.values = {{PRO_PHYATT, c.base}, {PRO_PHYATT_PERCENT, c.percent}};
        EXPECT_EQ(f.getpatk(), c.total) << c.base << " " << c.percent;
    }
    // Each total pairs its own base and percent kinds.
    const std::pair<int (CobjBase::*)() const, std::pair<PROPERTY, PROPERTY>> totals[] = {
        {&CobjBase::gethp, {PRO_LIFE, PRO_LIFE_PERCENT}},
        {&CobjBase::getpatk, {PRO_PHYATT, PRO_PHYATT_PERCENT}},
        {&CobjBase::getbatk, {PRO_KILATT, PRO_KILATT_PERCENT}},
        {&CobjBase::getmatk, {PRO_MAGATT, PRO_MAGATT_PERCENT}},
        {&CobjBase::getpdef, {PRO_PHYDEF, PRO_PHYDEF_PERCENT}},
        {&CobjBase::getbdef, {PRO_KILDEF, PRO_KILDEF_PERCENT}},
        {&CobjBase::getmdef, {PRO_MAGDEF, PRO_MAGDEF_PERCENT}},
        {&CobjBase::getstrall, {PRO_STRENGTH, PRO_STRENGTH_PERCENT}},
        {&CobjBase::getagiall, {PRO_AGILITY, PRO_AGILITY_PERCENT}},
        {&CobjBase::getintall, {PRO_INTELLIGENCE, PRO_INTELLIGENCE_PERCENT}},
    };
    // With a base of 200 and half as much again the answer is 300. A total that read another
    // percent kind would give 200, and one that read another base kind would give 0, so a mixed-up
    // pair shows at once.
    for (const auto& [total, kinds] : totals) {
        FixedFighter f;
        f.values = {{kinds.first, 200}, {kinds.second, 5000}};
        EXPECT_EQ((f.*total)(), 300) << kinds.first;
    }
}

class HeroMonster : public HeroFixture {};

// The expected numbers follow from level 10: health grows by 20 a level (500 + 200), attacks by 6
// (40 + 60) and defences by 2 (15 + 20). Strength, agility, intelligence and the ratios come from
// the record unchanged.
TEST_F(HeroMonster, LevelGrowthOnHpAttacksAndDefencesOnly) {
    // Entries of c go by position: three main attributes, health, three attacks, three defences,
    // three attack ratios, three defence ratios, two skills and last the innate fruit. An entry
    // added in the middle would shift all that follow.
    row(data()->monsterdata, 77,
        R"({"a": "m77", "b": "crab", "c": [11,12,13,500,40,50,60,15,16,17,21000,21500,23000,7000,7500,8000,301,302,0]})");
    MonsterObj m;
    m.init(77, 10);
    EXPECT_EQ(m.getvaule(PRO_LIFE), 700);
    EXPECT_EQ(m.getvaule(PRO_PHYATT), 100);
    EXPECT_EQ(m.getvaule(PRO_KILATT), 110);
    EXPECT_EQ(m.getvaule(PRO_MAGATT), 120);
    EXPECT_EQ(m.getvaule(PRO_PHYDEF), 35);
    EXPECT_EQ(m.getvaule(PRO_KILDEF), 36);
    EXPECT_EQ(m.getvaule(PRO_MAGDEF), 37);
    // The totals equal the plain values, since a monster has no percent bonus.
    EXPECT_EQ(m.gethp(), 700);
    EXPECT_EQ(m.getpatk(), 100);
    EXPECT_EQ(m.getpdef(), 35);
    EXPECT_EQ(m.getstrall(), 11);
    EXPECT_EQ(m.getvaule(PRO_AGILITY), 12);
    EXPECT_EQ(m.getvaule(PRO_INTELLIGENCE), 13);
    EXPECT_EQ(m.getvaule(PRO_PHYATT_RATIO), 21000);
    EXPECT_EQ(m.getvaule(PRO_PHYDEF_RATIO), 7000);
    EXPECT_EQ(m.getvaule(PRO_KILATT_RATIO), 21500);
    EXPECT_EQ(m.getvaule(PRO_KILDEF_RATIO), 7500);
    EXPECT_EQ(m.getvaule(PRO_MAGATT_RATIO), 23000);
    EXPECT_EQ(m.getvaule(PRO_MAGDEF_RATIO), 8000);
    // Walks the remaining kinds by number and expects 0 from each, so that level growth cannot
    // leak into another kind. Numbers 35 to 40 are passed over.
    for (int kind = 12; kind <= 59; ++kind) {
        if (kind >= 35 && kind <= 40) continue;
        EXPECT_EQ(m.getvaule(static_cast<PROPERTY>(kind)), 0) << kind;
    }
    EXPECT_EQ(m.getvaule(PRO_LIFE_PERCENT), 0);
    EXPECT_EQ(m.getId(), 77);
    EXPECT_EQ(m.geticon(), "m77");
    EXPECT_EQ(m.getAcionId(), "crab");
    // The last entry of c is 0, which means no innate fruit, so the first slot is empty as well.
    EXPECT_EQ(m.getEmo1(), nullptr);
    EXPECT_EQ(m.getEmo2(), nullptr);
    EXPECT_EQ(m.getEmo3(), nullptr);
    EXPECT_EQ(m.getTianfu(), nullptr);
}

TEST_F(HeroMonster, SkillsAreCachedAndTheInnateFruitSitsInSlotOne) {
    skillRecord(301, R"({"name": "钳击"})");
    fruitRecord(80001, R"({"name": "海胆果", "pro": [[6, 100, 10]]})");
    // Here the seventeenth entry names the first skill and the nineteenth the innate fruit; the
    // zero between them means no second skill.
    row(data()->monsterdata, 78, R"({"c": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,301,0,80001]})");
    MonsterObj m;
    m.init(78, 3);
    DT_Skill* first = m.getNormalskill();
    EXPECT_EQ(first->getName(), "钳击");
    // The same pointer must come back, so the skill object is made once and kept, and a caller may
    // hold on to it while the monster lives.
    EXPECT_EQ(m.getNormalskill(), first);
    ASSERT_NE(m.getEmo1(), nullptr);
    EXPECT_EQ(m.getEmo1()->getId(), 80001);
    // The fruit acts in battle only: it adds no attributes to a monster.
    EXPECT_EQ(m.getvaule(PRO_PHYATT), 218);
}

// At level 5 the growth is 100 for health, 30 for attacks and 10 for defences. Attacks and
// defences also get the defaults of 200 and 100, while health has no default.
TEST_F(HeroMonster, AnUnknownMonsterHasOnlyItsLevelGrowth) {
    MonsterObj m;
    m.init(4040, 5);
    // The empty record still takes the default attacks and defences.
    EXPECT_EQ(m.getvaule(PRO_LIFE), 100);
    EXPECT_EQ(m.getvaule(PRO_PHYATT), 30 + 200);
    EXPECT_EQ(m.getvaule(PRO_MAGDEF), 10 + 100);
    EXPECT_EQ(m.getvaule(PRO_STRENGTH), 0);
    EXPECT_EQ(m.getEmo1(), nullptr);
    // The missing record is reported in the log as a fault, but the monster stays usable.
    EXPECT_GT(faults(), 0);
}

class HeroActor : public HeroFixture {
  protected:
    // Hero and item numbers live in separate tables, so 11001 is both the main character and the
    // blade. Hero 2001 has the innate fruit 80001, while 80002 is a fruit the player owns.
    void SetUp() override {
        heroRecord(11001, R"({"name": "主角"})");
        heroRecord(2001, R"({"name": "海鸥", "hp": 500, "hpIcs": 30, "phyAttack": 40, "phyDefend": 15,
            "strength": 1000, "agile": 800, "intelligence": 600, "stgRebirth": 100, "aglRebirth": 50,
            "itgRebirth": 25, "phyFDmgRatio": 24500, "mgcFEptRatio": 5000, "innateFruitSkill": 80001})");
        fruitRecord(80001, R"({"name": "天生果", "pro": [[1, 50, 5]]})");
        fruitRecord(80002, R"({"name": "玩家果", "pro": [[6, 7, 1]]})");
        row(data()->equipdata, 11001, R"({"type": 1, "lvLimit": 55, "basePhyAtt": 100, "name": "弯刀"})");
        row(data()->equipdata, 11002, R"({"type": 1, "lvLimit": 1, "basePhyAtt": 30, "name": "短刀"})");
        // Type 9 fits no slot, which lets a test see an unknown type refused.
        row(data()->equipdata, 11003, R"({"type": 9, "lvLimit": 1, "name": "怪东西"})");
        // The limit of 56 is one above what the hero of the equipping test may wear, so only the
        // level rule stands against this ring.
        row(data()->equipdata, 11004, R"({"type": 2, "lvLimit": 56, "name": "戒指"})");
        row(data()->yuansudata, 2300001, R"({"type": 2, "pro": [[9, 10]]})");
        row(data()->yuansudata, 2300002, R"({"type": 2, "pro": [[9, 20]]})");
        row(data()->baowudata, 2200001, R"({"type": 3, "lvLimit": 1, "basePhyDef": 9})");
    }
    // Makes an item, puts it at the end of the given bag and returns a plain pointer for looking
    // at it. The bag owns the item. The pointer stays good when the item moves between bag and
    // hero, because only the owning pointer moves and not the object.
    template <class Item>
    Item* bagItem(std::vector<std::unique_ptr<Item>>& bag, int id) const {
        auto item = std::make_unique<Item>();
        item->init(id);
        // Taken before the move, which leaves item empty.
        Item* look = item.get();
        bag.push_back(std::move(item));
        return look;
    }
    EquipObj* bagEquip(int id) const { return bagItem(data()->equipvec, id); }
    EMGuoshiObj* bagFruit(int id) const { return bagItem(data()->guoshivec, id); }
};

// The record alone brings both: the fruit goes into slot one and cannot be taken off, and the
// talent starts at level 0.
TEST_F(HeroActor, NewHeroCarriesItsInnateFruitAndTalent) {
    row(data()->xiuluodata, 5, R"({"name": "海之心", "pro": [[6, 100, 20]]})");
    heroRecord(2002, R"({"tf": 5, "innateFruitSkill": 80001})");
    ActorObj* hero = rosterHero(2002, 1);
    ASSERT_NE(hero->getEmo1(), nullptr);
    EXPECT_FALSE(hero->getEmo1()->candown);
    ASSERT_NE(hero->getTianfu(), nullptr);
    EXPECT_EQ(hero->getTianfu()->getId(), 5);
    EXPECT_EQ(hero->getTianfu()->getLv(), 0);
    EXPECT_EQ(hero->getLv(), 1);
}

// Adds one source at a time, so that each number can be seen to arrive. The record gives 100
// physical attack at level 10, the shared sources and the favour bonus bring it to 165, and the
// blade comes on top.
TEST_F(HeroActor, AttributesSumTheRecordAndEveryBonusSource) {
    ActorObj* hero = rosterHero(2001, 10);
    // Two rebirths add twice the rebirth growth: strength is 1000 + 2 * 100, agility 800 + 2 * 50
    // and intelligence 600 + 2 * 25.
    hero->setZhuanshen(2);
    // Record part: level growth, rebirth growth and the record's ratios.
    EXPECT_EQ(hero->getvaule(PRO_LIFE), 10 * 30 + 500 + 50);  // + the innate fruit's hp at level 0
    EXPECT_EQ(hero->getvaule(PRO_PHYATT), 10 * 6 + 40);
    EXPECT_EQ(hero->getvaule(PRO_PHYDEF), 10 * 2 + 15);
    EXPECT_EQ(hero->getvaule(PRO_STRENGTH), 1200);
    EXPECT_EQ(hero->getvaule(PRO_AGILITY), 900);
    EXPECT_EQ(hero->getvaule(PRO_INTELLIGENCE), 650);
    EXPECT_EQ(hero->getvaule(PRO_PHYATT_RATIO), 24500);
    EXPECT_EQ(hero->getvaule(PRO_MAGDEF_RATIO), 5000);
    EXPECT_EQ(hero->getvaule(PRO_CRIT), 0);

    // The player's shared sources reach every hero.
    data()->zhenxingdata = json(R"([{"id": 1, "propertyID": 6, "opensort": [0, 1, 2, 3, 4]}])");
    // Builds zxvec from the table set above, so it has to run before the first formation is used.
    data()->rebuildformations();
    data()->zxvec[0]->setLv(2);  // +40, whether or not the hero stands in it
    data()->star->pro.emplace_back(PRO_PHYATT, 5);
    data()->seasoul->pro.emplace_back(PRO_PHYATT, 7);
    // The two entries of kind 6 add up to 13. The one of kind 9 is a defence and must stay out of
    // the attack.
    row(data()->giftstatedata, 1, R"({"info": [[6, 11], [6, 2], [9, 3]]})");
    // The bonus comes from the table row with this level's number, so the row has to exist first.
    hero->sethaoganlv(1);
    EXPECT_EQ(hero->getvaule(PRO_PHYATT), 100 + 40 + 5 + 7 + 13);

    EquipObj* blade = bagEquip(11002);
    ASSERT_TRUE(hero->equip(blade));
    EXPECT_EQ(hero->getvaule(PRO_PHYATT), 165 + blade->getvaule(PRO_PHYATT));
    // Without this a blade that gave nothing would also pass the check of the sum.
    EXPECT_GT(blade->getvaule(PRO_PHYATT), 0);
}

TEST_F(HeroActor, NextExperienceCurves) {
    MainActorObj* main = leader(11001, 1);
    ActorObj* hero = rosterHero(2001, 1);
    // Each row holds a level, the need of an ordinary hero and the need of the main character, who
    // pays more at every level listed.
    const std::tuple<int, int, int> cases[] = {{1, 14, 18}, {10, 675, 1341}, {100, 515160, 1030311}};
    for (const auto& [level, heroNeed, mainNeed] : cases) {
        hero->setLv(level);
        main->setLv(level);
        EXPECT_EQ(hero->getNextexp(), heroNeed);
        EXPECT_EQ(main->getNextexp(), mainNeed);
    }
    // setLv takes the level as it is, which lets the curve be tried far out of range. The need
    // then stops at 2000000000 and does not overflow.
    hero->setLv(2000000000);
    main->setLv(2000000000);
    EXPECT_EQ(hero->getNextexp(), 2000000000);
    EXPECT_EQ(main->getNextexp(), 2000000000);
}

TEST_F(HeroActor, ExperienceLevelsUpToTheCapAndTheMainCharactersLevel) {
    MainActorObj* main = leader(11001, 179);
    // Enough for the last level and 5000 more. At level 180 the surplus is dropped, and later
    // experience is not stored either.
    main->gainexp(main->getNextexp() + 5000);
    EXPECT_EQ(main->getLv(), 180);
    EXPECT_EQ(main->getExp(), 0);
    main->gainexp(100);
    EXPECT_EQ(main->getExp(), 0);

    // Also lowers the limit for the other heroes, who cannot level past the main character.
    main->setLv(5);
    ActorObj* hero = rosterHero(2001, 3);
    hero->gainexp(42 + 72 + 1000);  // levels 3 -> 4 -> 5, then held at the main character's level
    EXPECT_EQ(hero->getLv(), 5);
    // The 1000 left over is kept although level 5 needs only 118. A hero held back by the main
    // character loses nothing, unlike one at the top level.
    EXPECT_EQ(hero->getExp(), 1000);
    EXPECT_GT(hero->getExp(), hero->getNextexp());
    main->setLv(6);
    // Gaining nothing still runs the level check, so the stored experience is used once the main
    // character has moved on. It pays 118 and stops at level 6 with 882.
    hero->gainexp(0);
    EXPECT_EQ(hero->getLv(), 6);
    EXPECT_EQ(hero->getExp(), 1000 - 118);

    // Two such gains on top of 882 would overflow an int, so the stored amount is held at
    // 2000000000.
    hero->gainexp(2000000000);
    hero->gainexp(2000000000);
    EXPECT_EQ(hero->getExp(), 2000000000);
}

// For the main character only the level counts. Another hero without rebirths is also judged by
// level, but with rebirths the allowed limit fits 45 plus 5 for each: one allows 50 and refuses
// 51, two allow 55 and refuse 56.
TEST_F(HeroActor, LevelRuleForEquipment) {
    struct Case {
        bool main;
        int rebirths;
        int level;
        int limit;
        bool allowed;
    };
    // The last case would overflow if 5 times the rebirths were worked out as an int.
    const Case cases[] = {
        {false, 2, 10, 55, true},  {false, 2, 10, 56, false}, {true, 2, 10, 55, false},
        {false, 0, 10, 45, false}, {false, 0, 45, 45, true},  {true, 0, 60, 60, true},
        {false, 1, 1, 50, true},   {false, 1, 1, 51, false},  {false, 2000000000, 1, 2000000000, true},
    };
    for (const Case& c : cases) {
        // The object is used through an ActorObj pointer, so canwear has to find the main
        // character's rule from the object itself and not from the type of the pointer.
        std::unique_ptr<ActorObj> hero =
            c.main ? std::make_unique<MainActorObj>() : std::make_unique<ActorObj>();
        hero->init(2001);
        hero->setLv(c.level);
        hero->setZhuanshen(c.rebirths);
        EXPECT_EQ(hero->canwear(c.limit), c.allowed)
            << c.main << " " << c.rebirths << " " << c.level << " " << c.limit;
    }
}

TEST_F(HeroActor, EquippingSwapsWithTheBagOrRefusesWithoutChange) {
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 10);
    // Two rebirths allow pieces up to 55: the blade just fits and the ring at 56 does not.
    hero->setZhuanshen(2);
    EquipObj* first = bagEquip(11002);
    EquipObj* second = bagEquip(11001);
    EquipObj* odd = bagEquip(11003);
    EquipObj* ring = bagEquip(11004);
    ASSERT_TRUE(hero->equip(first));
    EXPECT_EQ(hero->getWeapon(), first);
    // Of the four pieces in the bag one is now worn. A swap takes one out and puts one back, so
    // the count stays at three.
    EXPECT_EQ(data()->equipvec.size(), 3u);
    ASSERT_TRUE(hero->equip(second));
    EXPECT_EQ(hero->getWeapon(), second);
    EXPECT_EQ(data()->equipvec.size(), 3u);
    // The piece that was replaced goes to the end of the bag as the same object, so pointers to it
    // stay good.
    EXPECT_EQ(data()->equipvec.back().get(), first);

    // An unknown type, a refused level and a piece not in the bag change nothing.
    EXPECT_FALSE(hero->equip(odd));
    EXPECT_FALSE(hero->equip(ring));
    // This piece is being worn and is therefore not in the bag. Equipping it again must not first
    // put it away or count it twice.
    EXPECT_FALSE(hero->equip(second));
    EXPECT_FALSE(hero->equip(nullptr));
    EXPECT_EQ(hero->getWeapon(), second);
    EXPECT_EQ(hero->getRing(), nullptr);
    EXPECT_EQ(data()->equipvec.size(), 3u);

    hero->down(EQ_WEAPON);
    EXPECT_EQ(hero->getWeapon(), nullptr);
    EXPECT_EQ(data()->equipvec.size(), 4u);
    // Taking off from an empty slot adds nothing to the bag, not even an empty entry.
    hero->down(EQ_WEAPON);
    hero->down(EQ_SHIZHUANG);
    EXPECT_EQ(data()->equipvec.size(), 4u);
}

TEST_F(HeroActor, ElementsAndTreasuresSwapWithTheirLists) {
    ActorObj* hero = rosterHero(2001, 10);
    YuansuObj* a = bagItem(data()->yuansuvec, 2300001);
    YuansuObj* b = bagItem(data()->yuansuvec, 2300002);
    // The slot follows from the item's type. Both elements are of type 2, so the second pushes the
    // first back into its list.
    EXPECT_TRUE(hero->equipys(a));
    EXPECT_TRUE(hero->equipys(b));
    EXPECT_EQ(hero->getYuansu(2), b);
    ASSERT_EQ(data()->yuansuvec.size(), 1u);
    EXPECT_EQ(data()->yuansuvec[0].get(), a);
    hero->downys(2);
    EXPECT_EQ(hero->getYuansu(2), nullptr);
    EXPECT_EQ(data()->yuansuvec.size(), 2u);

    BaowuObj* t = bagItem(data()->baowuvec, 2200001);
    EXPECT_TRUE(hero->equipbw(t));
    EXPECT_EQ(hero->getBaowu(3), t);
    EXPECT_TRUE(data()->baowuvec.empty());
    hero->downbw(3);
    EXPECT_EQ(data()->baowuvec.size(), 1u);
    // Slot numbers outside the range are ignored, for treasures as well as elements.
    hero->downbw(9);
    hero->downys(0);
}

TEST_F(HeroActor, TheInnateFruitStaysInSlotOne) {
    ActorObj* hero = rosterHero(2001, 10);
    EMGuoshiObj* innate = hero->getEmo1();
    EMGuoshiObj* own = bagFruit(80002);
    // Here the caller names the slot, as a fruit has no type that would pick one. Slot one is
    // taken by a fruit that cannot be removed, so the request is refused and the fruit stays in
    // the bag.
    EXPECT_FALSE(hero->equipemgs(own, 1));
    EXPECT_EQ(hero->getEmo1(), innate);
    EXPECT_TRUE(hero->equipemgs(own, 2));
    EXPECT_EQ(hero->getEmo2(), own);
    EXPECT_TRUE(data()->guoshivec.empty());
    // Asking to take off the innate fruit changes nothing.
    hero->downemgs(innate);
    EXPECT_EQ(hero->getEmo1(), innate);
    hero->downemgs(own);
    EXPECT_EQ(hero->getEmo2(), nullptr);
    ASSERT_EQ(data()->guoshivec.size(), 1u);
    // Slots run from 1 to 3, so 4 is refused even for a fruit that is in the bag.
    EXPECT_FALSE(hero->equipemgs(data()->guoshivec[0].get(), 4));

    // A hero without an innate fruit takes any fruit in slot 1 and swaps it.
    heroRecord(2003, "{}");
    ActorObj* plain = rosterHero(2003, 1);
    // This is the kind of fruit that is innate to hero 2001. Hero 2003 has none in its record, so
    // here it is an ordinary fruit that may go in and out of slot one.
    EMGuoshiObj* second = bagFruit(80001);
    EXPECT_TRUE(plain->equipemgs(own, 1));
    EXPECT_TRUE(plain->equipemgs(second, 1));
    EXPECT_EQ(plain->getEmo1(), second);
    ASSERT_EQ(data()->guoshivec.size(), 1u);
    EXPECT_EQ(data()->guoshivec[0].get(), own);
}

TEST_F(HeroActor, SaveObjectRoundTrip) {
    // A fixed seed makes any values drawn while the items are created the same on each run.
    vorlan::Random::shared().seed(7);
    row(data()->xiuluodata, 5, R"({"name": "海之心"})");
    heroRecord(2002, R"({"tf": 5, "innateFruitSkill": 80001})");
    leader(11001, 100);
    ActorObj* hero = rosterHero(2002, 30);
    // The numbers set here differ from one another, so two fields exchanged in saving or loading
    // would show.
    hero->setExp(77);
    hero->sethaoganlv(2);
    hero->sethaoganExp(9);
    hero->setZhuanshen(1);
    hero->getTianfu()->setLv(4);
    hero->getEmo1()->setLv(3);
    ASSERT_TRUE(hero->equip(bagEquip(11002)));
    ASSERT_TRUE(hero->equipbw(bagItem(data()->baowuvec, 2200001)));
    ASSERT_TRUE(hero->equipys(bagItem(data()->yuansuvec, 2300001)));
    ASSERT_TRUE(hero->equipemgs(bagFruit(80002), 3));

    Json::Value save;
    hero->tojson(save);
    EXPECT_EQ(save["tflv"].asInt(), 4);
    // Only the talent's level is saved; which talent it is comes from the hero's record when
    // loading. Empty slots with a name of their own, such as the ring and the second fruit, are
    // left out altogether.
    EXPECT_FALSE(save.isMember("tfid"));
    EXPECT_FALSE(save.isMember("ismain"));
    EXPECT_FALSE(save.isMember("ring"));
    EXPECT_FALSE(save.isMember("emo2"));
    ASSERT_EQ(save["baowu"].size(), 3u);  // treasure type 3: two empty slots before it, none after
    EXPECT_TRUE(save["baowu"][0].isNull());
    EXPECT_TRUE(save["baowu"][1].isNull());
    // The element is of type 2, so one empty place stands before it.
    EXPECT_EQ(save["yuansu"].size(), 2u);

    ActorObj copy;
    copy.init(save);
    Json::Value again;
    copy.tojson(again);
    // Saving the loaded hero again must give the same object, so nothing that is saved gets lost
    // or altered on the way. The getters below then check that the values also landed in the right
    // fields.
    EXPECT_EQ(again, save);
    EXPECT_EQ(copy.getLv(), 30);
    EXPECT_EQ(copy.getExp(), 77);
    EXPECT_EQ(copy.gethaoganlv(), 2);
    EXPECT_EQ(copy.gethaoganExp(), 9);
    EXPECT_EQ(copy.getZhuanshen(), 1);
    ASSERT_NE(copy.getEmo1(), nullptr);
    EXPECT_FALSE(copy.getEmo1()->candown);
    EXPECT_EQ(copy.getEmo1()->getLv(), 3);
    // A fruit the player put in can still be removed after loading, unlike the innate one.
    EXPECT_TRUE(copy.getEmo3()->candown);
    EXPECT_EQ(copy.getvaule(PRO_PHYDEF), hero->getvaule(PRO_PHYDEF));
}

// Whatever the save says, slot one must end up with the innate fruit of the hero's record, and no
// fruit of the player may be lost on the way.
TEST_F(HeroActor, LoadingRepairsSlotOneAndTheTalent) {
    row(data()->xiuluodata, 5, R"({"name": "海之心"})");
    heroRecord(2002, R"({"tf": 5, "innateFruitSkill": 80001})");
    struct Case {
        const char* save;
        int slotOneLevel;  // the level of the innate fruit after loading
        int slotTwoId;     // where the player's own fruit went, 0 for nowhere
        std::size_t returned;
    };
    // A player's fruit found in slot one moves to a free slot, here the second, and the innate
    // fruit is made new at level 0. When slots two and three are full, it is handed back through
    // takereturnedfruits with its level kept. Values of the wrong kind are read as empty slots.
    const Case cases[] = {
        {R"({"id": 2002, "lv": 8})", 0, 0, 0},                         // created
        {R"({"id": 2002, "emo1": {"id": 80001, "lv": 6}})", 6, 0, 0},  // kept
        {R"({"id": 2002, "emo1": {"id": 80002, "lv": 4}})", 0, 80002, 0},
        {R"({"id": 2002, "emo1": {"id": 80002, "lv": 4}, "emo2": {"id": 80001}, "emo3": {"id": 80001}})", 0,
         80001, 1},
        {R"({"id": 2002, "emo1": null, "baowu": [null, 5], "yuansu": 3, "weapon": 7})", 0, 0, 0},  // damaged
    };
    for (const Case& c : cases) {
        ActorObj hero;
        hero.init(json(c.save));
        ASSERT_NE(hero.getEmo1(), nullptr) << c.save;
        EXPECT_EQ(hero.getEmo1()->getId(), 80001) << c.save;
        EXPECT_FALSE(hero.getEmo1()->candown) << c.save;
        EXPECT_EQ(hero.getEmo1()->getLv(), c.slotOneLevel) << c.save;
        EXPECT_EQ(hero.getEmo2() ? hero.getEmo2()->getId() : 0, c.slotTwoId) << c.save;
        // Moves the fruits out of the hero, so the caller owns them from here on and must store
        // them. A second call finds nothing.
        std::vector<std::unique_ptr<EMGuoshiObj>> returned = hero.takereturnedfruits();
        ASSERT_EQ(returned.size(), c.returned) << c.save;
        if (c.returned == 1) {
            EXPECT_EQ(returned[0]->getId(), 80002);
            EXPECT_EQ(returned[0]->getLv(), 4);
        }
        EXPECT_TRUE(hero.takereturnedfruits().empty());
        // Loading a hero never touches the bags.
        EXPECT_TRUE(data()->guoshivec.empty()) << c.save;
        ASSERT_NE(hero.getTianfu(), nullptr) << c.save;
        // None of these saves has a talent level, which is read as 0.
        EXPECT_EQ(hero.getTianfu()->getLv(), 0) << c.save;
        EXPECT_EQ(hero.getWeapon(), nullptr) << c.save;
        EXPECT_EQ(hero.getBaowu(2), nullptr) << c.save;
        EXPECT_EQ(hero.getYuansu(1), nullptr) << c.save;
    }
    // Repairing a save is not counted as a fault.
    EXPECT_EQ(faults(), 0);
    // A saved talent level outside 0..10 is read as its nearest end.
    ActorObj high;
    high.init(json(R"({"id": 2002, "tflv": 99})"));
    EXPECT_EQ(high.getTianfu()->getLv(), 10);
}

// Levels beyond 1..180 and negative rebirth counts come only from damaged saves; read raw, a leader
// at -2,000,000,000 levelled through two billion steps on its next experience, a leader at
// 2,000,000,000 let strengthening walk as far, and a negative rebirth count overflowed the rebirth sum.
TEST_F(HeroActor, DamagedLevelsAndRebirthsReadAsTheNearestEnd) {
    struct Case {
        const char* save;
        int lv, rebirths;
    };
    const Case cases[] = {
        {R"({"id": 2001, "lv": -2000000000, "zhuanshen": -2000000000})", 1, 0},
        {R"({"id": 2001, "lv": 2000000000, "zhuanshen": 3})", ActorObj::kMaxLevel, 3},
        {R"({"id": 2001, "lv": 0})", 1, 0},
        {R"({"id": 2001, "lv": 64, "zhuanshen": 1})", 64, 1},
    };
    for (const Case& c : cases) {
        // Loads each save both as the main character and as an ordinary hero, since both kinds
        // must apply the same limits.
        MainActorObj leaderHero;
        leaderHero.init(json(c.save));
        EXPECT_EQ(leaderHero.getLv(), c.lv) << c.save;
        EXPECT_EQ(leaderHero.getZhuanshen(), c.rebirths) << c.save;
        ActorObj hero;
        hero.init(json(c.save));
        EXPECT_EQ(hero.getLv(), c.lv) << c.save;
        EXPECT_EQ(hero.getZhuanshen(), c.rebirths) << c.save;
    }
    // Heroes cannot level past the main character, so the leader stands at 100 to leave room for
    // the experience carried over.
    leader(11001, 100);
    ActorObj* hero = rosterHero(2001, 1);
    hero->init(json(R"({"id": 2001, "lv": 60, "zhuanshen": -2000000000})"));
    hero->zhuanshen();  // threshold 50: the levels 50..59 are carried into the new life
    // The damaged count was read as 0, so one rebirth makes it 1.
    EXPECT_EQ(hero->getZhuanshen(), 1);
    EXPECT_GT(hero->getLv(), 1);
}

// Attack and defence ratios are graded on different scales: 13000 is a D for an attack, while 5000
// is already a C for a defence. Numbers 0 to 2 ask for the attack ratios and 3 to 5 for the
// defence ratios, each in the order physical, kill, magic.
TEST_F(HeroActor, ConversionRatioGrades) {
    heroRecord(2004, R"({"phyFDmgRatio": 24500, "killFDmgRatio": 25000, "mgcFDmgRatio": 13000,
        "phyFEptRatio": 100000, "killFEptRatio": 3499, "mgcFEptRatio": 5000})");
    ActorObj* hero = rosterHero(2004, 1);
    struct Case {
        int which;
        const char* grade;
        vorlan::Color3B color;
    };
    // The first two cases lie close to a step from either side: 24500 is still A+, 25000 is S-.
    const Case cases[] = {
        {0, "A+", {235, 120, 35}}, {1, "S-", {240, 15, 30}}, {2, "D", {100, 215, 145}},
        {3, "X", {255, 150, 0}},   {4, "E", {90, 220, 230}}, {5, "C", {200, 230, 75}},
    };
    for (const Case& c : cases) {
        FakeLabel label;
        hero->setzhuanhuan(&label, c.which);
        EXPECT_EQ(label.text, c.grade) << c.which;
        EXPECT_EQ(label.color, c.color) << c.which;
    }
    // A number outside 0 to 5 gives an empty grade, below the range as well as above it.
    EXPECT_EQ(hero->getzhuanhuan(6).name, "");
    EXPECT_EQ(hero->getzhuanhuan(-1).name, "");
}
