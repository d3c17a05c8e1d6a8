#pragma once
#include <array>
#include <cstdint>
#include <limits>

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

    // Sums saturate: many buffs may each report a huge amount.
    HpSp& operator+=(const HpSp& other) {
        hp = saturated(static_cast<std::int64_t>(hp) + other.hp);
        sp = saturated(static_cast<std::int64_t>(sp) + other.sp);
        return *this;
    }
    bool isZero() const { return hp == 0 && sp == 0; }
    friend bool operator==(const HpSp&, const HpSp&) = default;

  private:
    static int saturated(std::int64_t v) {
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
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
