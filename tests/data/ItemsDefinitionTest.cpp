/*
 * Checks how item definitions are built from JSON rows and what they compute: display names,
 * formatted values, attribute sums, fruit buffs and texts, and potential rolls. A typical test
 * parses a small row, calls init and compares the getters. Rolls take their numbers from the
 * shared random source, which a test scripts first and checks for leftovers afterwards. Wrong
 * types, missing keys and huge numbers must end in a zero, an empty result or a capped value, not
 * in an exception.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/ItemJson.h"
#include "tests/data/ItemsFixture.h"

namespace {

struct NameCase {
    int kind;
    const char* shortName;
    const char* longName;
};

// Gaps inside the range and numbers outside it read as 未知. Kinds 43 and 45 have a short name but
// no long one, so a caller cannot swap one lookup for the other.
TEST(ItemsNames, PropertyNamesShortAndLong) {
    const NameCase cases[] = {
        {1, "生命", "生命"},
        {6, "物攻", "物理攻击"},
        {11, "魔防", "魔法防御"},
        {24, "火防御", "火属性防御"},
        {30, "魔防百分比", "魔防百分比"},
        {31, "未知", "未知"},
        {34, "未知", "未知"},
        {35, "物攻天赋", "物攻天赋"},
        {43, "力量百分比", "未知"},
        {45, "智力百分比", "未知"},
        {46, "未知", "未知"},
        {52, "未知", "未知"},
        {53, "普通伤害", "普通攻击伤害"},
        {59, "初始怒气", "初始怒气"},
        {0, "未知", "未知"},
        {60, "未知", "未知"},
        {-3, "未知", "未知"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemBase::getnamebyPROPERTYeasy(PROPERTY(c.kind)), c.shortName) << c.kind;
        EXPECT_EQ(ItemBase::getnamebyPROPERTY(PROPERTY(c.kind)), c.longName) << c.kind;
    }
}

struct ValueCase {
    int kind;
    int value;
    const char* plain;
    const char* baowu;
};

// Kind 2 is stored in hundredths of a percent. The plain style drops the fraction towards zero, so
// 1234 shows as 12% and -150 as -1%, while the treasure style keeps two decimals. Kinds 35 and 40
// are divided by 10000 in both styles. Kind 43 is a percentage in the treasure style alone.
TEST(ItemsNames, PropertyValuesInBothStyles) {
    const ValueCase cases[] = {
        {43, 500, "500", "5.00%"},   {2, 1234, "12%", "12.34%"},    {2, -150, "-1%", "-1.50%"},
        {25, 999, "9%", "9.99%"},    {3, 250, "2", "2.50"},         {5, -250, "-2", "-2.50"},
        {35, 530, "0.053", "0.053"}, {40, 10000, "1.000", "1.000"}, {53, 1234, "12.34%", "12.34%"},
        {58, 5, "0.05%", "0.05%"},   {6, 530, "530", "530"},        {59, -7, "-7", "-7"},
        {31, 12, "12", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemBase::getvaulebyPROPERTY(PROPERTY(c.kind), c.value), c.plain) << c.kind;
        EXPECT_EQ(ItemBase::getvaulebyPROPERTYbaowu(PROPERTY(c.kind), c.value), c.baowu) << c.kind;
    }
}

// Numbers outside the known slots and gift types give an empty name, and an unknown quality falls
// back to white.
TEST(ItemsNames, SlotGiftAndQualityNames) {
    EXPECT_EQ(ItemBase::geteqtypename(EQ_WEAPON), "武器");
    EXPECT_EQ(ItemBase::geteqtypename(EQ_XIANGLIAN), "项链");
    EXPECT_EQ(ItemBase::geteqtypename(Eqtype(8)), "");
    EXPECT_EQ(ItemBase::geteqtypename(Eqtype(0)), "");
    EXPECT_EQ(ItemBase::gethaogantypename(1), "食物");
    EXPECT_EQ(ItemBase::gethaogantypename(5), "乐器");
    EXPECT_EQ(ItemBase::gethaogantypename(0), "");
    EXPECT_EQ(ItemBase::gethaogantypename(6), "");
    EXPECT_EQ(ItemBase::getqualitycolor(3), (vorlan::Color3B{0, 0, 255}));
    EXPECT_EQ(ItemBase::getqualitycolor(8), (vorlan::Color3B{255, 200, 0}));
    EXPECT_EQ(ItemBase::getqualitycolor(9), (vorlan::Color3B{255, 255, 255}));
}

using ItemsDefinition = ItemsTest;

// The potential keys count only when maxNumPotentiality is above 0. The first row carries a table
// ID and a cost but no slots, so both must read as 0.
TEST_F(ItemsDefinition, EquipmentReadsPotentialKeysOnlyWithSlots) {
    Equipbase none, some;
    none.init(parse(R"({"name":"刀","type":1,"maxNumPotentiality":0,"randomPotentialityID":5,
        "fix_fresh_costjinzu":7,"sellNum":3000000000,"baseLife":2100000000,"lifePL":300000000,"lvLimit":-4})"));
    some.init(parse(R"({"type":4,"maxNumPotentiality":3,"randomPotentialityID":5,"strengthenFeeID":2,
        "fix_fresh_costjinzu":7,"random_fresh_costjinzu":8})"));
    EXPECT_EQ(none.getitemClass(), ITEM_EQUIP);
    EXPECT_EQ(none.getRandomPotentialityID(), 0);
    EXPECT_EQ(none.getFix_fresh_costjinzu(), 0);
    EXPECT_EQ(none.getEqtpye(), EQ_WEAPON);
    EXPECT_EQ(none.getSellNum(), kItemIntCap);  // an oversized number saturates, then is capped
    EXPECT_EQ(none.getBaseLife(), kItemIntCap);
    EXPECT_EQ(none.getLvLimit(), -4);
    // The capped base plus 10 * 300000000 does not fit in 32 bits, so the sum needs a wider type
    // before it is clamped.
    EXPECT_EQ(none.getHp(10), INT32_MAX);  // no overflow
    EXPECT_EQ(some.getRandomPotentialityID(), 5);
    EXPECT_EQ(some.getRandom_fresh_costjinzu(), 8);
    EXPECT_EQ(some.getStrengthenFeeID(), 2);
    EXPECT_EQ(some.getEqtpye(), EQ_CLOTH);
}

// Some values are fixed whatever the row says: a gem's maximum level is 100 despite MaxLevel 7,
// and a costume's quality is 6 despite 3.
TEST_F(ItemsDefinition, GemAndCostumeDefaults) {
    Gem gem;
    gem.init(parse(R"({"targetType":2,"baseValue":100,"upgradeID":3,"MaxLevel":7,"pro":[[6,20],[9,30]]})"));
    EXPECT_EQ(gem.getMaxLevel(), 100);
    EXPECT_EQ(gem.getitemClass(), ITEM_GEM);
    EXPECT_EQ(gem.getTargetType(), EQ_RING);
    ASSERT_EQ(gem.getprovec().size(), 2u);
    EXPECT_EQ(gem.getprovec()[1], prokeyvaule(9, 30));

    Shizhuang costume;
    costume.init(parse(R"({"quality":3,"Dresshero":11002,"actionId":"hero_2b","itemSmall":"sz.png"})"));
    EXPECT_EQ(costume.getQuality(), 6);
    EXPECT_EQ(costume.getDresshero(), 11002);
    EXPECT_EQ(costume.getActionId(), "hero_2b");
    EXPECT_EQ(costume.getIcon(), "sz.png");
}

// Every malformed text goes through each definition type, not just the one it resembles. Getters
// that work on the lists are called too, since a bad list could pass init and throw there.
TEST_F(ItemsDefinition, DamagedEntriesReadAsZeroWithoutThrowing) {
    const char* damaged[] = {
        R"("just text")",
        R"([1,2,3])",
        R"({"name":5,"sellNum":"many","quality":[1],"type":{"a":1},"maxNumPotentiality":true})",
        R"({"pro":"abc","wakeProperties":[5,[1],"x"],"targetType":1e300})",
        R"({"pro":[[6],[],null,[6,"x",3]],"buff":7,"buffv":[[1,"a"],3],"infovec":[1,"t"],"zuhe":{"1":2}})",
        R"({"grade":[[1],"x",[3,4,5]],"type":[[6,0],[9],"z"]})",
    };
    for (const char* text : damaged) {
        Json::Value v = parse(text);
        Equipbase e;
        Gem g;
        Shizhuang s;
        Baowubase b;
        YuansuBase y;
        EMGuoshi f;
        DT_Poten p;
        EXPECT_NO_THROW({
            e.init(v);
            g.init(v);
            s.init(v);
            b.init(v);
            y.init(v);
            f.init(v);
            p.init(v);
            (void)f.getmiaoshu(3);
            (void)f.getbfuffs(12);
            (void)p.randxilian(4);
        }) << text;
        EXPECT_EQ(e.getSellNum(), 0);
        EXPECT_GE(g.getTargetType(), 0);
    }
}

// Numbers turn into strings and true into 1, but an array gives an empty string. A string does not
// count as true, even when it spells the word.
TEST_F(ItemsDefinition, ScalarKeysConvertAsTheJsonLibraryDoes) {
    Equipbase e;
    e.init(parse(R"({"name": 12, "itemSmall": 10001, "info": [1], "quality": true})"));
    EXPECT_EQ(e.getName(), "12");
    EXPECT_EQ(e.getIcon(), "10001");  // a numeric icon name still names its picture
    EXPECT_EQ(e.getInfo(), "");
    EXPECT_EQ(e.getQuality(), 1);
    EXPECT_TRUE(itemjson::asBool(parse("0.5")));
    EXPECT_FALSE(itemjson::asBool(parse("0.0")));
    EXPECT_FALSE(itemjson::asBool(parse(R"("true")")));
}

// Entries of one kind add up, and the sum is multiplied by the level plus 1: 40 + 5 gives 45 at
// level 0 and 45 * 3 = 135 at level 2.
TEST_F(ItemsDefinition, ElementsAndTreasurePotentials) {
    YuansuBase y;
    y.init(parse(R"({"type":3,"pro":[[6,40],[6,5],[9,10]]})"));
    EXPECT_EQ(y.getYstpye(), 3);
    EXPECT_EQ(y.getvaule(PRO_PHYATT, 0), 45);
    EXPECT_EQ(y.getvaule(PRO_PHYATT, 2), 135);
    EXPECT_EQ(y.getvaule(PRO_LIFE, 9), 0);

    // Awakening pairs are kind and level, multiplied by the per-level value in this table: 5 * 12
    // = 60, while 3 * 1000000000 exceeds int and stops at INT32_MAX.
    gd->bwqndata = parse(R"({"6":12,"9":1000000000})");
    Baowubase b;
    b.init(parse(R"({"type":2,"wakeProperties":[[6,5],[9,3]]})"));
    ASSERT_EQ(b.getjuexing().size(), 2u);
    EXPECT_EQ(b.getjuexing()[0].getVaule(PRO_PHYATT), 60);
    EXPECT_EQ(b.getjuexing()[0].getVaule(PRO_PHYDEF), 0);
    EXPECT_EQ(b.getjuexing()[1].getVaule(PRO_PHYDEF), INT32_MAX);
    EXPECT_EQ(baowuqianneng(1, 4).getVaule(PRO_LIFE), 0);  // no table value for hp
}

// ---------------------------------------------------------------- fruits

TEST_F(ItemsDefinition, FruitBuffDescriptorsNeedTheirClosingComma) {
    struct Case {
        const char* buff;
        std::vector<std::array<int, 3>> expected;
    };
    // A descriptor is type, gailv and huihe joined by colons, and it counts once its comma is
    // read. Without the last comma the final descriptor is lost, and a fourth number, as in
    // 7:10:999:55, is ignored.
    const Case cases[] = {
        {"12:10:2,30:5:3,", {{12, 10, 2}, {30, 5, 3}}},
        {"12:10:2,30:5:3", {{12, 10, 2}}},
        {"12:10:2", {}},
        {"", {}},
        {"7:10:999:55,", {{7, 10, 999}}},
    };
    for (const auto& c : cases) {
        EMGuoshi f;
        Json::Value e;
        e["buff"] = c.buff;
        f.init(e);
        auto list = f.getbfuffs(0);
        ASSERT_EQ(list.size(), c.expected.size()) << c.buff;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].type, c.expected[i][0]);
            EXPECT_EQ(list[i].gailv, c.expected[i][1]);
            EXPECT_EQ(list[i].huihe, c.expected[i][2]);
            EXPECT_EQ(list[i].canshu, 0);  // no per-level list
            EXPECT_EQ(list[i].canshu3, 0);
        }
    }
}

// buffv holds one list per descriptor, indexed by level, so level 2 reads 3 for the first
// descriptor and 6 for the second.
TEST_F(ItemsDefinition, FruitPerLevelValuesAndChances) {
    EMGuoshi f;
    f.init(parse(R"({"buff":"12:10:2,30:5:3,","buffv":[[1,2,3],[4,5,6]],
        "plbuff":"8:7:1,","plbuffv":[[10,20]],"plbufgl":[[35,99]],"plusbufneedgailv":true,
        "fixedSkills":[100,101],"galv":[5],"pro":[[6,100,10],[6,50,5]],"zuhe":[80002,80003]})"));
    EXPECT_EQ(f.getitemClass(), ITEM_FRUIT);
    auto start = f.getbfuffs(2);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].canshu, 3);
    EXPECT_EQ(start[1].canshu, 6);
    EXPECT_EQ(start[1].canshu3, 0);  // no "buffv2"
    auto past = f.getbfuffs(3);      // beyond the lists: 0, never outside
    EXPECT_EQ(past[0].canshu, 0);
    // The per-level 35 in plbufgl takes the place of the descriptor's 7 and comes out as 3, a
    // tenth with the remainder dropped.
    auto onHit = f.getplusbuffs(0);
    ASSERT_EQ(onHit.size(), 1u);
    EXPECT_EQ(onHit[0].gailv, 3);
    EXPECT_EQ(onHit[0].canshu, 10);
    EXPECT_EQ(f.getskill(1), 101);
    EXPECT_EQ(f.getskill(2), 0);
    EXPECT_EQ(f.getskillgl(-1), 0);
    EXPECT_EQ(f.getprovec(), (std::vector<int>{10, 5}));
    EXPECT_EQ(f.getzuhe(), (std::vector<int>{80002, 80003}));
}

// destp picks which lists fill the placeholders and how they are scaled: 4 and 8 show buffv in
// tenths (25 becomes 2.5), 7 in hundredths (125 becomes 1.25). Type 9 fills from buffv2 before
// buffv, 15 takes the whole text from infovec by level, and 14 returns info untouched.
TEST_F(ItemsDefinition, FruitDescriptionsFillOnlyTheirNumbers) {
    struct Case {
        const char* entry;
        int lv;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"destp":1,"info":"几率%d%%触发","galv":[5,15]})", 1, "几率15%触发"},
        {R"({"destp":4,"info":"回复%.1f点","buffv":[[25]]})", 0, "回复2.5点"},
        {R"({"destp":7,"info":"提升%.2f倍","buffv":[[125]]})", 0, "提升1.25倍"},
        {R"({"destp":8,"info":"%d回合%.1f","vaule":[3],"buffv":[[7]]})", 0, "3回合0.7"},
        {R"({"destp":9,"info":"%d和%d","buffv":[[1]],"buffv2":[[2]]})", 0, "2和1"},
        {R"({"destp":15,"info":"x","infovec":["一","二"]})", 1, "二"},
        {R"({"destp":15,"info":"x","infovec":["一"]})", 4, ""},
        {R"({"destp":14,"info":"原文%d"})", 0, "原文%d"},
        // Table text is never a format: unknown conversions and missing values stay as written.
        {R"({"destp":2,"info":"%s%n%d%d%x","vaule":[9]})", 0, "%s%n9%d%x"},
        {R"({"destp":1,"info":"%999999d|","galv":[4]})", 0, "%999999d|"},
    };
    for (const auto& c : cases) {
        EMGuoshi f;
        f.init(parse(c.entry));
        EXPECT_EQ(f.getmiaoshu(c.lv), c.expected) << c.entry;
    }
}

// ---------------------------------------------------------------- potential tables

Json::Value potTable() {
    // Each grade starts with a maximum, and each type row is a kind and its divisor. Grade 3 with
    // kind 13 gives 2000 / 4 = 500.
    return vorlan::testing::json(R"({"grade":[[1000,0],[1200,0],[1500,0],[2000,0]],
        "type":[[6,1],[9,2],[1,3],[13,4]]})");
}

// A kind is drawn by index into those not yet taken, so the same index can mean another kind on
// the next draw. A value is its draw halved, 101 giving 50, with 1 as the floor.
TEST_F(ItemsDefinition, RandomRollDrawsDistinctKindsFromGradeZero) {
    DT_Poten pot;
    pot.init(potTable());
    EXPECT_EQ(pot.getmaxvaule(0, 1), 500);
    EXPECT_EQ(pot.getmaxvaule(3, 3), 500);
    EXPECT_EQ(pot.getmaxvaule(4, 0), 0);
    EXPECT_EQ(pot.getmaxvaule(0, 9), 0);
    EXPECT_TRUE(pot.randxilian(0).empty());
    // count 3; type 1 (kind 9, max 500) value 150; type 0 of the rest (kind 6) value 50;
    // type 1 of the rest (kind 13, max 250) value 0, raised to 1.
    script({2, 1, 300, 0, 101, 1, 1});
    ProList roll = pot.randxilian(3);
    EXPECT_EQ(roll, (ProList{{9, 150}, {6, 50}, {13, 1}}));
    EXPECT_TRUE(diceUsed());
    // With more slots than kinds the roll stops when the kinds run out.
    for (int i = 0; i < 50; ++i) {
        ProList r = pot.randxilian(6);
        EXPECT_GE(r.size(), 1u);
        EXPECT_LE(r.size(), 4u);
        for (const auto& p : r) EXPECT_GE(p.vaule, 1);
    }
}

// The first draw sets the direction and the second the size, divided by 20 in integers: 999 / 20 =
// 49, so 2000 falls to 1951. With tomax set, both numbers are still drawn, but the value goes
// straight to the maximum of its kind.
TEST_F(ItemsDefinition, ShiftDriftsWithinGradeThreeMaximum) {
    DT_Poten pot;
    pot.init(potTable());
    struct Case {
        int kind, value;
        std::initializer_list<int> dice;
        bool tomax;
        int expected;
    };
    const Case cases[] = {
        {6, 2000, {1, 999}, false, 1951},  // at the maximum, drifting down
        {6, 2000, {2, 999}, false, 2000},  // drifting up stops at the maximum
        {6, 0, {1, 500}, false, 0},        // never below 0
        {9, 300, {4, 999}, false, 349},    // max 1000: +999/20
        {9, 300, {3, 19}, false, 300},     // a drift below 20 truncates to nothing
        {9, 0, {3, 999}, true, 1000},      // full refine reaches the maximum
        {13, -50, {0, 0}, true, 500},
    };
    for (const auto& c : cases) {
        vorlan::Random::shared().script(std::deque<int>(c.dice));
        ProList out = pot.fixxilian({{c.kind, c.value}}, 3, c.tomax);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], prokeyvaule(c.kind, c.expected)) << c.kind << " " << c.value;
        EXPECT_TRUE(diceUsed());
    }
    // A kind the table does not know keeps its value and draws nothing.
    script({1, 1});
    EXPECT_EQ(pot.fixxilian({{25, 77}}, 3, true), (ProList{{25, 77}}));
    EXPECT_FALSE(diceUsed());
    // The unread numbers must go, because later tests draw from the same random source.
    vorlan::Random::shared().clearScript();
}

// With a divisor of 0 and a grade maximum of 0, the kind's maximum is 0. A fresh roll still yields
// its floor of 1, whereas a full refine sets the value to 0. A table that was not loaded rolls
// nothing.
TEST_F(ItemsDefinition, BrokenPotentialTablesNeverDivideByZero) {
    DT_Poten pot;
    pot.init(parse(R"({"grade":[[0,0],[0,0],[0,0],[0,0]],"type":[[6,0],[9,-3]]})"));
    ProList roll = pot.randxilian(2);
    for (const auto& p : roll) EXPECT_EQ(p.vaule, 1);
    EXPECT_EQ(pot.fixxilian({{6, 40}}, 3, true), (ProList{{6, 0}}));
    DT_Poten empty;
    EXPECT_TRUE(empty.randxilian(3).empty());
}

}  // namespace
