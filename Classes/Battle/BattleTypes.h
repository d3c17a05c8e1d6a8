#pragma once
#include <array>

class BattleObj;

// The number of cells of one side's 3 x 3 formation.
inline constexpr int kSideCells = 9;

// One side of a battle: exactly nine cells, index = cell (column * 3 + row). A cell is null when it
// was empty from the start or its fighter died; the fighters belong to the battle simulator.
using BattleSide = std::array<BattleObj*, kSideCells>;

// What a buff hook reports back for the battle record: an hp amount and a rage amount. Their meaning
// depends on the hook (hp lost or healed, rage gained or lost); the hooks make the changes themselves.
struct HpSp {
    int hp = 0;
    int sp = 0;

    HpSp& operator+=(const HpSp& other) {
        hp += other.hp;
        sp += other.sp;
        return *this;
    }
    bool isZero() const { return hp == 0 && sp == 0; }
    friend bool operator==(const HpSp&, const HpSp&) = default;
};

// ATKMARK: the outcome bits of one hit, as the battle record writes them.
enum class ATKMARK : int {
    baoji = 1,   // baoji: critical hit
    shanbi = 2,  // shanbi: dodged
    gedang = 4,  // gedang: blocked
};

constexpr int markBits(ATKMARK mark) {
    return static_cast<int>(mark);
}
