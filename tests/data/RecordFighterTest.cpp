// Skill, hero and monster records read from their table entries.
#include <gtest/gtest.h>

#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_Monster.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "DataFixture.h"

using vorlan::testing::json;

namespace {

// Checks how skill, hero and monster records turn a table entry into fields, with the entry
// written as JSON text in the test. These records need no shared game data, so the tests use no
// fixture, and init alone does the work. The cases centre on what init adds to the table: defaults
// for absent or zero values, flags that follow from other flags, limits on huge numbers and empty
// results for damaged entries. Skills are also tested as the source of a follow-up strike, which
// setspatk fills from another skill instead of from the table.
DT_Skill skillFrom(std::string_view entry) {
    DT_Skill skill;
    skill.init(json(entry));
    return skill;
}

}  // namespace

TEST(RecordSkill, OrdinaryDefaultsAndTableFlags) {
    struct Case {
        const char* entry;
        bool keshanbi;
        bool kegedang;
        int rage;
    };
    // An ordinary skill has both flags set and 25 rage. Any one of isbisha, xiaodi or a scope of
    // 20 turns the flags off and the rage to 0, while scope 19 is still ordinary. An explicit
    // Keshanbi or Kegedang wins over that default for its own flag alone. A given qi replaces the
    // rage, even for isbisha (60), but bujianu forces 0 although qi is 40.
    const Case cases[] = {
        {R"({})", true, true, 25},
        {R"({"isbisha": true, "scope": 3})", false, false, 0},
        {R"({"scope": 20})", false, false, 0},
        {R"({"scope": 20, "Keshanbi": true})", true, false, 0},
        {R"({"xiaodi": true})", false, false, 0},
        {R"({"scope": 19, "qi": 40})", true, true, 40},
        {R"({"scope": 19, "qi": 40, "bujianu": true})", true, true, 0},
        {R"({"isbisha": true, "Kegedang": true})", false, true, 0},
        {R"({"isbisha": true, "qi": 60})", false, false, 60},
    };
    for (const Case& c : cases) {
        DT_Skill skill = skillFrom(c.entry);
        EXPECT_EQ(skill.getKeshanbi(), c.keshanbi) << c.entry;
        EXPECT_EQ(skill.getKegedang(), c.kegedang) << c.entry;
        EXPECT_EQ(skill.getSongnu(), c.rage) << c.entry;
        // Both getters must give the same rage, so a change to one has to reach the other.
        EXPECT_EQ(skill.getnuqi(), c.rage) << c.entry;
    }
}

TEST(RecordSkill, ReadsFieldsAndComboList) {
    // Some keys differ from their getters: dantinuqi is read by getdantiqi and type by getTpye.
    // The key isComplexSkill holds a list of numbers, not a flag.
    DT_Skill skill = skillFrom(R"({"name": "裂空斩", "icon": "s1", "type": 21, "range": 150, "scope": 4,
        "mpostionType": 1, "strdmg": 30, "agidmg": 20, "plusdmg": 999, "intdmg": 7, "xixue": 10,
        "xixueself": 5, "hitEffct": "hit", "attackEffct": "atk", "distancePath": "arrow",
        "attackEffctPosition": 2, "dantinuqi": true, "bimingzhong": true, "isComplexSkill": [11, 12]})");
    EXPECT_EQ(skill.getName(), "裂空斩");
    EXPECT_EQ(skill.getTpye(), 21);
    EXPECT_EQ(skill.getRange(), 150);
    EXPECT_EQ(skill.getScope(), 4);
    EXPECT_EQ(skill.getMpostionType(), 1);
    EXPECT_EQ(skill.getstrdmg(), 30);
    EXPECT_EQ(skill.getagidmg(), 20);
    EXPECT_EQ(skill.getplusdmg(), 999);
    EXPECT_EQ(skill.getintdmg(), 7);
    EXPECT_EQ(skill.getXixue(), 10);
    EXPECT_EQ(skill.getXixueself(), 5);
    EXPECT_TRUE(skill.getdantiqi());
    EXPECT_TRUE(skill.getBimingzhong());
    EXPECT_EQ(skill.getComplexSkill(), (std::vector<int>{11, 12}));
}

TEST(RecordSkill, BuffTextEntriesEndWithAComma) {
    struct Case {
        const char* text;
        std::vector<buffsruct> buffs;
    };
    // The comma closes an entry, so text after the last comma is dropped: "12:10:2,5:6" gives one
    // buff and "12:10:2" gives none. Fields are split by colons, and missing ones read as 0, as in
    // "7,". A fourth field is kept when it is the last one (30), but with five fields both the
    // fourth and the fifth are ignored, so 50 and 7 are lost.
    const Case cases[] = {
        {"", {}},
        {"12:10:2", {}},
        {"12:10:2,", {{12, 10, 2, 0, 0}}},
        {"12:10:2,5:6:1:30,", {{12, 10, 2, 0, 0}, {5, 6, 1, 30, 0}}},
        {"3:10:2:50:7,", {{3, 10, 2, 0, 0}}},
        {"12:10:2,5:6", {{12, 10, 2, 0, 0}}},
        {"7,", {{7, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        Json::Value entry;
        // The text is set directly on the value, so it needs no JSON quoting.
        entry["buff"] = c.text;
        DT_Skill skill;
        skill.init(entry);
        // Stops the test on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(skill.buffvec.size(), c.buffs.size()) << c.text;
        for (std::size_t i = 0; i < c.buffs.size(); ++i) {
            EXPECT_EQ(skill.buffvec[i].type, c.buffs[i].type) << c.text;
            EXPECT_EQ(skill.buffvec[i].gailv, c.buffs[i].gailv) << c.text;
            EXPECT_EQ(skill.buffvec[i].huihe, c.buffs[i].huihe) << c.text;
            EXPECT_EQ(skill.buffvec[i].canshu, c.buffs[i].canshu) << c.text;
            EXPECT_EQ(skill.buffvec[i].canshu3, 0) << c.text;
        }
    }
}

TEST(RecordSkill, AttackingFormulaTypes) {
    // The range covers a negative type, 0 and values well past the last attacking type 25. It also
    // catches the gaps, such as 4, 5 and 24, which a simple range test would let through.
    for (int type = -1; type <= 40; ++type) {
        DT_Skill skill;
        skill.setTpye(type);
        bool attacking = type == 1 || type == 2 || type == 3 || type == 6 || type == 7 || type == 8 ||
                         type == 20 || type == 21 || type == 22 || type == 23 || type == 25;
        EXPECT_EQ(skill.isgongji(), attacking) << type;
    }
}

TEST(RecordSkill, FollowUpStrikeKeepsOnlyScopeHitEffectAndPosition) {
    DT_Skill source =
        skillFrom(R"({"scope": 7, "hitEffct": "boom", "attackEffctPosition": 3, "attackEffct": "a",
        "distancePath": "p", "isbisha": true, "mpostionType": 1, "type": 2, "range": 80, "xixue": 9,
        "buff": "1:10:1,", "isComplexSkill": [5]})");
    DT_Skill strike;
    // The source sets nearly every field to a value other than the default, so anything copied by
    // mistake shows below. Scope 7, the hit effect and its position come across. The flags are set
    // by setspatk itself, and the range 80, the buff and the combo list stay behind.
    strike.setspatk(&source);
    EXPECT_EQ(strike.getScope(), 7);
    EXPECT_EQ(strike.getHitEffct(), "boom");
    EXPECT_EQ(strike.getAttackEffctPosition(), 3);
    // The source has mpostionType 1, but a follow-up strike has a fixed move type of its own.
    EXPECT_EQ(strike.getMpostionType(), DT_Skill::kFollowUpMove);
    EXPECT_EQ(strike.getAttackEffct(), "");
    EXPECT_EQ(strike.getDistancePath(), "");
    EXPECT_TRUE(strike.getBimingzhong());
    EXPECT_TRUE(strike.getXiaodi());
    EXPECT_TRUE(strike.getBujianu());
    EXPECT_FALSE(strike.getKegedang());
    EXPECT_FALSE(strike.getKeshanbi());
    EXPECT_FALSE(strike.getIsbisha());
    // Follows from bujianu, which setspatk turns on: such a skill gives no rage.
    EXPECT_EQ(strike.getnuqi(), 0);
    EXPECT_EQ(strike.getTpye(), 0);
    EXPECT_EQ(strike.getRange(), 0);
    EXPECT_EQ(strike.getXixue(), 0);
    EXPECT_TRUE(strike.buffvec.empty());
    EXPECT_TRUE(strike.getComplexSkill().empty());
}

TEST(RecordSkill, DamagedEntriesReadAsEmpty) {
    // The first four entries are not objects at all. The last one is an object whose fields have
    // the wrong type: a scope of "x" does not count as 20 or more and a qi given as a list is
    // ignored, so the skill stays ordinary and keeps the default rage.
    for (const char* entry : {R"([1, 2, 3])", R"("text")", R"(17)", R"(null)",
                              R"({"scope": "x", "qi": [1], "isComplexSkill": {"a": 1}, "buff": 5,
                                  "type": 1e300, "range": -1e300, "name": 12})"}) {
        DT_Skill skill = skillFrom(entry);
        EXPECT_TRUE(skill.getComplexSkill().empty()) << entry;
        EXPECT_TRUE(skill.buffvec.empty()) << entry;
        EXPECT_EQ(skill.getnuqi(), DT_Skill::kOrdinaryRage) << entry;
    }
    // Numbers outside the int range stop at its nearest end instead of being cast, which would be
    // undefined for a double such as 1e300.
    DT_Skill huge = skillFrom(R"({"type": 1e300, "range": -1e300, "scope": 99999999999})");
    EXPECT_EQ(huge.getTpye(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // plain int literal.
    EXPECT_EQ(huge.getRange(), -2147483647 - 1);
    EXPECT_EQ(huge.getScope(), 2147483647);
}

TEST(RecordFighter, HeroDefaultsAndFavourKinds) {
    DT_Actor empty;
    empty.init(json("{}"));
    // Attacks default to 200 and defences to 100, so a hero with an empty entry still has usable
    // numbers.
    EXPECT_EQ(empty.getPhyAttack(), 200);
    EXPECT_EQ(empty.getKillAttack(), 200);
    EXPECT_EQ(empty.getMgcAttack(), 200);
    EXPECT_EQ(empty.getPhyDefend(), 100);
    EXPECT_EQ(empty.getKillDefend(), 100);
    EXPECT_EQ(empty.getMgcDefend(), 100);
    EXPECT_EQ(empty.getGood_will_like(), 1);
    EXPECT_EQ(empty.getGood_will_mislike(), 2);
    EXPECT_EQ(empty.getName(), "");

    DT_Actor hero;
    hero.init(json(R"({"name": "海妖", "bigHeadImg": "h7", "atctionId": "a7", "killAttack": 1, "hp": 900,
        "strength": 12, "agile": 13, "intelligence": 14, "phyFDmgRatio": 21000, "mgcFEptRatio": 7000,
        "normalAtk": 100, "rageAtkSkill": 200, "innateFruitSkill": 80001, "tf": 3, "hpIcs": 30,
        "starLevel": 4, "good_will_like": 0, "good_will_mislike": 5, "good_will_skillid": 777,
        "good_will_skilllv": 3, "stgRebirth": 2, "aglRebirth": 3, "itgRebirth": 4, "desc": "来自深海"})"));
    // A small value is kept: the default replaces a missing or zero attack, not a low one. The
    // absent phyAttack below becomes 200 in the same record.
    EXPECT_EQ(hero.getKillAttack(), 1);
    EXPECT_EQ(hero.getPhyAttack(), 200);
    EXPECT_EQ(hero.getHp(), 900);
    EXPECT_EQ(hero.getHeadId(), "h7");
    EXPECT_EQ(hero.getAtctionId(), "a7");
    EXPECT_EQ(hero.getPhyFDmgRatio(), 21000);
    EXPECT_EQ(hero.getMgcFEptRatio(), 7000);
    EXPECT_EQ(hero.getNormalAtk(), 100);
    EXPECT_EQ(hero.getRageAtkSkill(), 200);
    EXPECT_EQ(hero.getInnateFruitSkill(), 80001);
    EXPECT_EQ(hero.getTf(), 3);
    EXPECT_EQ(hero.getHpIcs(), 30);
    // The entry gives 0, which counts as unset and becomes the default 1. The 5 given for
    // good_will_mislike is kept.
    EXPECT_EQ(hero.getGood_will_like(), 1);
    EXPECT_EQ(hero.getGood_will_mislike(), 5);
    EXPECT_EQ(hero.getGood_will_skillid(), 777);
    EXPECT_EQ(hero.getStgRebirth(), 2);
    EXPECT_EQ(hero.getDesc(), "来自深海");
}

TEST(RecordFighter, IdIsCappedAtTheStoredCeiling) {
    // The cap works upwards only: 2000000001 becomes 2000000000, while -4 passes unchanged.
    DT_CBase record;
    record.setId(2000000001);
    EXPECT_EQ(record.getId(), 2000000000);
    record.setId(-4);
    EXPECT_EQ(record.getId(), -4);
}

TEST(RecordFighter, MonsterReadsTheCompactLayout) {
    DT_Monster zeros;
    // An explicit zero in the array is treated like a missing value, so attacks and defences take
    // their defaults. Hp has no default and stays 0.
    zeros.init(json(R"({"a": "m1", "b": "walk", "c": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})"));
    EXPECT_EQ(zeros.getHeadId(), "m1");
    EXPECT_EQ(zeros.getAtctionId(), "walk");
    EXPECT_EQ(zeros.getName(), "");
    EXPECT_EQ(zeros.getPhyAttack(), 200);
    EXPECT_EQ(zeros.getMgcDefend(), 100);
    EXPECT_EQ(zeros.getHp(), 0);

    DT_Monster m;
    // The position in the array decides the field, with nineteen numbers in all. The values mostly
    // equal their position plus one, so a shifted index shows at once. Any change to the order
    // here must match the table.
    m.init(json(R"({"c": [1,2,3,400,5,6,7,8,9,10,11,12,13,14,15,16,1700,1800,80002]})"));
    EXPECT_EQ(m.getStrength(), 1);
    EXPECT_EQ(m.getAgile(), 2);
    EXPECT_EQ(m.getIntelligence(), 3);
    EXPECT_EQ(m.getHp(), 400);
    EXPECT_EQ(m.getPhyAttack(), 5);
    EXPECT_EQ(m.getKillAttack(), 6);
    EXPECT_EQ(m.getMgcAttack(), 7);
    EXPECT_EQ(m.getPhyDefend(), 8);
    EXPECT_EQ(m.getKillDefend(), 9);
    EXPECT_EQ(m.getMgcDefend(), 10);
    EXPECT_EQ(m.getPhyFDmgRatio(), 11);
    EXPECT_EQ(m.getKillFDmgRatio(), 12);
    EXPECT_EQ(m.getMgcFDmgRatio(), 13);
    EXPECT_EQ(m.getPhyFEptRatio(), 14);
    EXPECT_EQ(m.getKillFEptRatio(), 15);
    EXPECT_EQ(m.getMgcFEptRatio(), 16);
    EXPECT_EQ(m.getNormalAtk(), 1700);
    EXPECT_EQ(m.getRageAtkSkill(), 1800);
    EXPECT_EQ(m.getInnateFruitSkill(), 80002);

    // A short or damaged array reads its missing positions as 0, then the defaults apply.
    for (const char* entry : {R"({"c": [5, 6]})", R"({"c": "oops"})", R"({"c": {"0": 1}})", R"([])"}) {
        // Wrong shapes must not stop the load. With [5, 6] the positions from the third on read as
        // 0, so the attack becomes 200, but the skill ids stay 0 because they have no default.
        DT_Monster odd;
        odd.init(json(entry));
        EXPECT_EQ(odd.getPhyAttack(), 200) << entry;
        EXPECT_EQ(odd.getNormalAtk(), 0) << entry;
        EXPECT_EQ(odd.getInnateFruitSkill(), 0) << entry;
    }
}
