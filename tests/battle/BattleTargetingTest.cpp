// Target choice by scope, on hand-built sides.
#include <initializer_list>

#include "Classes/Battle/Targeting.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Position and state of one fighter. The defaults let a case name only what matters: {1} is a
// healthy fighter without rage, {4, 300} a wounded one.
struct Cell {
    int cell;
    int hp = 1000;
    int nuqi = 0;
};

// Two sides of plain fighters; the attacker stands in its own side's cell.
class Sides {
  public:
    // The attacker is passed separately and must not be listed among the allies: a second fighter
    // in its cell would replace it on the side.
    Sides(int attackerCell, const std::vector<Cell>& enemies, const std::vector<Cell>& allies = {}) {
        attacker = add(acting, {attackerCell}, true);
        for (const Cell& c : enemies) add(opposing, c, false);
        for (const Cell& c : allies) add(acting, c, true);
    }

    // Runs one choice and answers position numbers in the order chosen. It also copies the flags
    // of that choice into the members, so ends, playani and fanji describe the latest call and
    // mean nothing before the first.
    std::vector<int> cells(int scope, BattleObj* forced = nullptr) {
        TargetChoice choice = choosetargets(scope, attacker, acting, opposing, forced);
        ends = choice.ends;
        playani = choice.playani;
        fanji = choice.fanji;
        std::vector<int> out;
        for (BattleObj* f : choice.targets) out.push_back(f->getpos());
        return out;
    }

    BattleSide acting{};
    BattleSide opposing{};
    BattleObj* attacker;
    bool ends = false;
    bool playani = false;
    bool fanji = false;

  private:
    BattleObj* add(BattleSide& side, const Cell& c, bool own) {
        auto f = battletest::fighter({.hp = c.hp, .nuqi = c.nuqi});
        // A fixed base makes lost hp differ from low hp: with 400 left, 600 are lost, while an
        // ally given 2000 has lost none.
        f->basehp = 1000;
        f->pos = c.cell;
        f->iswofang = own;
        // The side holds a plain pointer; owned_ keeps the fighter alive as long as the Sides
        // object.
        side[c.cell] = f.get();
        owned_.push_back(std::move(f));
        return side[c.cell];
    }
    std::vector<std::unique_ptr<BattleObj>> owned_;
};

struct ScopeCase {
    const char* name;
    int scope;
    int attackerCell;
    std::vector<Cell> enemies;
    std::vector<Cell> allies;
    // Scripted draws, each an index into the candidates still available or, for scope 41, the roll
    // for the shape. Empty means that the choice must not draw.
    std::vector<int> dice;
    std::vector<int> expected;  // position numbers: enemies 10..18, allies 0..8
};

// Cells 0 to 2 form the front column, 3 to 5 the middle and 6 to 8 the back; cells with the same
// remainder by 3 share a row. An attacker in cell 0 facing cells 1 and 3 thus strikes 13, which is
// in its own row. Draws do not repeat a target: from 1, 4 and 8, a draw of 2 takes 8, and then 0
// takes 1 from the two left. Equal values go to the first for lowest hp and to the last for
// highest.
const ScopeCase kScopes[] = {
    {"row first before the front line", 0, 0, {{1}, {3}}, {}, {}, {13}},
    {"own row from the middle", 0, 1, {{2}, {6}}, {}, {}, {16}},
    {"back first", 4, 0, {{0}, {6}}, {}, {}, {16}},
    {"column of the primary", 1, 0, {{0}, {1}, {2}, {3}}, {}, {}, {10, 11, 12}},
    {"row of the primary", 2, 1, {{1}, {4}, {7}, {0}}, {}, {}, {11, 14, 17}},
    {"everyone after the primary", 3, 2, {{0}, {5}, {8}}, {}, {}, {15, 10, 18}},
    {"column or row", 5, 0, {{4}, {1}, {3}, {5}, {7}, {8}}, {}, {}, {13, 14, 15}},
    {"diagonals", 7, 1, {{4}, {0}, {2}, {6}, {8}, {5}}, {}, {}, {14, 10, 12, 16, 18}},
    {"step up from cell 2", 10, 2, {{2}, {4}, {6}}, {}, {}, {12, 14, 16}},
    {"step up from cell 0 adds nothing", 10, 0, {{0}, {2}, {4}}, {}, {}, {10}},
    {"step down from cell 0", 11, 0, {{0}, {4}, {8}}, {}, {}, {10, 14, 18}},
    {"column back first", 14, 0, {{0}, {3}, {6}, {7}}, {}, {}, {16, 17}},
    {"cross back first", 15, 0, {{0}, {6}, {7}, {3}}, {}, {}, {16, 10, 13, 17}},
    {"random enemy", 6, 0, {{1}, {4}, {8}}, {}, {2}, {18}},
    {"lowest hp", 8, 0, {{1, 500}, {4, 300}, {8, 300}}, {}, {}, {14}},
    {"highest hp, last of equals", 9, 0, {{1, 900}, {5, 900}, {3, 100}}, {}, {}, {15}},
    {"most rage", 12, 0, {{1, 1000, 80}, {5, 1000, 40}}, {}, {}, {11}},
    {"two at random", 13, 0, {{1}, {4}, {8}}, {}, {2, 0}, {18, 11}},
    {"two at random with one left", 13, 0, {{4}}, {}, {0}, {14}},
    {"itself", 20, 3, {{0}}, {{5}}, {}, {3}},
    {"allies but itself", 21, 3, {{0}}, {{5}, {1}}, {}, {1, 5}},
    {"all allies", 22, 3, {{0}}, {{5}, {1}}, {}, {1, 3, 5}},
    {"weakest ally may be itself", 23, 3, {{0}}, {{5, 2000}}, {}, {3}},
    {"random ally", 24, 3, {{0}}, {{5}}, {1}, {5}},
    {"random other ally", 25, 3, {{0}}, {{5}, {7}}, {1}, {7}},
    {"random other ally when alone", 25, 3, {{0}}, {}, {}, {3}},
    {"weakest other ally", 26, 3, {{0}}, {{5, 800}, {7, 600}}, {}, {7}},
    {"weakest other ally when alone", 26, 3, {{0}}, {}, {}, {3}},
    {"most hp lost", 27, 3, {{0}}, {{5, 900}, {7, 400}}, {}, {7}},
    {"calmest ally", 28, 3, {{0}}, {{5, 1000, 10}}, {}, {3}},
    {"calmest other ally", 29, 3, {{0}}, {{5, 1000, 60}, {7, 1000, 50}}, {}, {7}},
    {"angriest other ally", 42, 3, {{0}}, {{5, 1000, 60}, {7, 1000, 50}}, {}, {5}},
    {"everyone but itself", 30, 3, {{4}, {0}}, {{5}}, {}, {10, 14, 5}},
    {"calm enemies", 40, 0, {{1, 1000, 75}, {4, 1000, 76}, {8, 1000, 0}}, {}, {}, {11, 18}},
    {"random shape: column", 41, 0, {{0}, {1}, {3}}, {}, {10}, {10, 11}},
    {"random shape: back-first column", 41, 0, {{0}, {6}, {3}, {7}}, {}, {99}, {16, 17}},
    {"scope without targets", 17, 0, {{0}}, {}, {}, {}},
};

class BattleScopeTest : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(BattleScopeTest, ChoosesTheTargetsInOrder) {
    const ScopeCase& c = GetParam();
    Sides sides(c.attackerCell, c.enemies, c.allies);
    vorlan::Random::shared().script(std::deque<int>(c.dice.begin(), c.dice.end()));
    EXPECT_EQ(sides.cells(c.scope), c.expected);
    EXPECT_FALSE(sides.ends);
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty()) << "every scripted draw is used";
    // The generator is shared by the whole program, so draws left over from a failed case would
    // spoil the next one.
    vorlan::Random::shared().clearScript();
}

INSTANTIATE_TEST_SUITE_P(Scopes, BattleScopeTest, ::testing::ValuesIn(kScopes),
                         [](const ::testing::TestParamInfo<ScopeCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so two case names must not become equal after the
                             // replacement.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(BattleTargetingTest, CalmScopeEndsWithoutCalmEnemies) {
    // Both enemies are above the limit of 75, the nearer one by a single point. Finding nobody
    // here sets ends, unlike scope 17, which finds nobody and leaves it false.
    Sides sides(0, {{1, 1000, 76}, {4, 1000, 100}});
    EXPECT_TRUE(sides.cells(40).empty());
    EXPECT_TRUE(sides.ends);
}

TEST(BattleTargetingTest, ForcedTargetOverridesTheScopeButTheShapeIsStillDrawn) {
    Sides sides(0, {{1}, {4}});
    // The draw of 50 goes to the shape although the forced target makes it irrelevant. Skipping it
    // would shift each later roll of a battle.
    vorlan::Random::shared().script({50});
    EXPECT_EQ(sides.cells(41, sides.opposing[4]), std::vector<int>{14});
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
    EXPECT_TRUE(sides.playani);
    EXPECT_TRUE(sides.fanji);
}

// A confused attacker may strike anyone but itself, enemies first in the pick; a charmed one only
// its allies, and with none its action ends.
TEST(BattleTargetingTest, ConfusedAndCharmedIgnoreTheScope) {
    Sides sides(3, {{1}, {4}}, {{5}});
    sides.attacker->hunluan = 1;
    // The candidates are 11, 14 and 5 in that order, so a draw of 2 reaches the ally. Scope 20
    // would normally choose the attacker itself, which shows that it is ignored.
    for (auto [die, expected] : {std::pair{0, 11}, {1, 14}, {2, 5}}) {
        vorlan::Random::shared().script({die});
        EXPECT_EQ(sides.cells(20), std::vector<int>{expected});
        EXPECT_TRUE(sides.playani);
    }
    // Confusion is cleared first so that charm is tested by itself.
    sides.attacker->hunluan = 0;
    sides.attacker->meihuo = 1;
    vorlan::Random::shared().script({0});
    // Scope 3 would strike the enemies, but the only candidate is the ally in cell 5; the attacker
    // does not count as its own ally.
    EXPECT_EQ(sides.cells(3), std::vector<int>{5});

    Sides alone(3, {{1}});
    alone.attacker->meihuo = 1;
    EXPECT_TRUE(alone.cells(0).empty());
    EXPECT_TRUE(alone.ends);
    vorlan::Random::shared().clearScript();
}

}  // namespace
