/*
 * Turns a scope code and the state of both sides into the ordered list of fighters an action hits.
 * choosetargets settles the overriding cases first, a forced target, then confusion, then charm,
 * and otherwise hands the scope to byScope. That works on lists of living fighters in cell order
 * and leaves the shapes built around one enemy to byPrimary, which puts that enemy at the front of
 * the list. Cells are numbered column * 3 + row, and the row search, the strides and the stop
 * tests depend on this layout. Random choices draw from the shared generator, so the number and
 * order of draws affect later rolls.
 */
#include "Classes/Battle/Targeting.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/Battle/BattleObj.h"
#include "engine/base/Random.h"

namespace {

using Fighters = std::vector<BattleObj*>;

// Scope codes of a skill.
enum Scope : int {
    // The numbers are spelled out because the scope reaches choosetargets as a plain int;
    // renumbering a name would change what an existing code hits.
    kPrimary = 0,
    kColumn = 1,
    kRow = 2,
    kAllEnemies = 3,
    kPrimaryBack = 4,
    kCross = 5,
    kRandomEnemy = 6,
    kDiagonals = 7,
    kLowestHp = 8,
    kHighestHp = 9,
    kStepUp = 10,
    kStepDown = 11,
    kMostRage = 12,
    kTwoRandom = 13,
    kColumnBack = 14,
    kCrossBack = 15,
    kSelf = 20,
    kAlliesButSelf = 21,
    kAllAllies = 22,
    kWeakestAlly = 23,
    kRandomAlly = 24,
    kRandomOtherAlly = 25,
    kWeakestOtherAlly = 26,
    kMostWoundedAlly = 27,
    kCalmestAlly = 28,
    kCalmestOtherAlly = 29,
    kEveryone = 30,
    kEveryoneToo = 31,
    kCalmEnemies = 40,
    kRandomShape = 41,
    kAngriestOtherAlly = 42,
};

// The highest rage kCalmEnemies still accepts: an enemy at 75 is hit, one at 76 is not.
constexpr int kCalmRage = 75;
constexpr int kColumns = 3;
constexpr int kRows = 3;

int below(int n) {
    return vorlan::Random::shared().below(n);
}

bool alive(const BattleObj* f) {
    return f && !f->isdead;
}

// The living fighters of a side, in cell order.
Fighters living(const BattleSide& side) {
    Fighters list;
    for (BattleObj* f : side)
        if (alive(f)) list.push_back(f);
    return list;
}

// The list is taken by value, so the caller's list keeps its entries; the remaining fighters stay
// in order.
Fighters without(Fighters list, const BattleObj* who) {
    list.erase(std::remove(list.begin(), list.end(), who), list.end());
    return list;
}

// An empty list gives null without a draw.
BattleObj* pick(const Fighters& list) {
    return list.empty() ? nullptr : list[below(static_cast<int>(list.size()))];
}

// The primary target: the attacker's own row first, then the other rows in row order, each row
// searched from the front (or from the back).
BattleObj* primary(const BattleObj* attacker, const BattleSide& opposing, bool backFirst) {
    // The own row must be 0 to 2, so that exactly two other rows are left for the two free slots.
    // For own row 1 the search order becomes 1, 0, 2.
    const int ownRow = attacker->getindexy();
    int rows[kRows] = {ownRow, 0, 0};
    for (int r = 0, k = 1; r < kRows; ++r)
        if (r != ownRow) rows[k++] = r;
    for (int row : rows) {
        for (int step = 0; step < kColumns; ++step) {
            // Row 1 is tried at cells 1, 4, 7 from the front and at 7, 4, 1 from the back.
            const int column = backFirst ? kColumns - 1 - step : step;
            BattleObj* f = opposing[column * kRows + row];
            if (alive(f)) return f;
        }
    }
    return nullptr;
}

// The primary followed by the other living enemies that pass the test, in cell order.
template <typename Test>
Fighters primaryAnd(BattleObj* first, const BattleSide& opposing, Test test) {
    // The primary goes in untested; the f != first check below keeps it from being listed twice
    // when the test accepts it too, as sameColumn does.
    Fighters list{first};
    for (BattleObj* f : opposing)
        if (alive(f) && f != first && test(f)) list.push_back(f);
    return list;
}

// The primary followed by the living enemies met by stepping through the cells.
Fighters stepping(BattleObj* first, const BattleSide& opposing, int stride, bool (*stops)(int)) {
    Fighters list{first};
    // Needs pos to be the primary's cell number. The stop test runs before the cell is read, which
    // keeps the index inside the nine cells. A dead or empty cell is skipped but does not end the
    // walk.
    for (int c = first->pos + stride; !stops(c); c += stride)
        if (alive(opposing[c])) list.push_back(opposing[c]);
    return list;
}

// A stride of 2 goes one column on and one row down in number, so landing on row 2 (cells 2, 5, 8)
// means the walk has wrapped past row 0. From cell 2 it visits 4 and 6 and stops at 8.
bool stopsUp(int c) {
    return c == 2 || c == 5 || c > 7;
}
// A stride of 4 goes one column on and one row up in number, so landing on row 0 means a wrap.
// From cell 0 it visits 4 and 8 and stops at 12; from cell 2 it stops at once on 6.
bool stopsDown(int c) {
    return c == 0 || c == 3 || c == 6 || c > 8;
}

// Sorts by a key from lowest to highest, equal keys keeping cell order.
template <typename Key>
Fighters sortedBy(Fighters list, Key key) {
    std::stable_sort(list.begin(), list.end(), [&](BattleObj* a, BattleObj* b) { return key(a) < key(b); });
    return list;
}

int hpOf(const BattleObj* f) {
    return f->hp;
}
int rageOf(const BattleObj* f) {
    return f->nuqi;
}
long long lostOf(const BattleObj* f) {
    // Widened before subtracting, so the difference cannot overflow an int.
    return static_cast<long long>(f->getmaxhp()) - f->hp;
}

BattleObj* firstNot(const Fighters& list, const BattleObj* who) {
    for (BattleObj* f : list)
        if (f != who) return f;
    return nullptr;
}

BattleObj* lastNot(const Fighters& list, const BattleObj* who) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it != who) return *it;
    return nullptr;
}

Fighters one(BattleObj* f) {
    return f ? Fighters{f} : Fighters{};
}

// The targets of a primary-based scope.
Fighters byPrimary(int scope, BattleObj* attacker, const BattleSide& opposing) {
    // The back scopes differ from their front counterparts only in where the search for the
    // primary starts.
    const bool back = scope == kPrimaryBack || scope == kColumnBack || scope == kCrossBack;
    BattleObj* first = primary(attacker, opposing, back);
    if (!first) return {};
    const int col = first->getindexx();
    const int row = first->getindexy();
    auto sameColumn = [col](BattleObj* f) { return f->getindexx() == col; };
    auto sameRow = [row](BattleObj* f) { return f->getindexy() == row; };
    auto cross = [=](BattleObj* f) { return f->getindexx() == col || f->getindexy() == row; };
    switch (scope) {
        case kColumn:
        case kColumnBack:
            return primaryAnd(first, opposing, sameColumn);
        case kRow:
            return primaryAnd(first, opposing, sameRow);
        case kAllEnemies:
            return primaryAnd(first, opposing, [](BattleObj*) { return true; });
        case kCross:
        case kCrossBack:
            return primaryAnd(first, opposing, cross);
        case kDiagonals:
            return primaryAnd(first, opposing, [=](BattleObj* f) {
                // Equal distance in columns and rows: around a primary at cell 4 these are cells
                // 0, 2, 6 and 8.
                return std::abs(f->getindexx() - col) == std::abs(f->getindexy() - row);
            });
        case kStepUp:
            return stepping(first, opposing, 2, stopsUp);
        case kStepDown:
            return stepping(first, opposing, 4, stopsDown);
        default:
            return {first};
    }
}

// The targets of the scope table for an attacker that is neither confused nor charmed; false when
// the action ends for want of a target.
bool byScope(int scope, BattleObj* attacker, BattleSide& acting, BattleSide& opposing, Fighters& out) {
    const Fighters enemies = living(opposing);
    // Includes the attacker while it lives, so scopes for other allies have to take it out
    // themselves.
    const Fighters allies = living(acting);
    switch (scope) {
        case kPrimary:
        case kColumn:
        case kRow:
        case kAllEnemies:
        case kPrimaryBack:
        case kCross:
        case kDiagonals:
        case kStepUp:
        case kStepDown:
        case kColumnBack:
        case kCrossBack:
            out = byPrimary(scope, attacker, opposing);
            return true;
        case kRandomEnemy:
            out = one(pick(enemies));
            return true;
        case kLowestHp: {
            const Fighters s = sortedBy(enemies, hpOf);
            out = s.empty() ? Fighters{} : Fighters{s.front()};
            return true;
        }
        case kHighestHp:
        case kMostRage: {
            const Fighters s = scope == kHighestHp ? sortedBy(enemies, hpOf) : sortedBy(enemies, rageOf);
            // Among equals the last cell wins: with hp 50, 80, 80 the third enemy is taken,
            // whereas kLowestHp takes the first of equals.
            out = s.empty() ? Fighters{} : Fighters{s.back()};
            return true;
        }
        case kTwoRandom: {
            Fighters pool = enemies;
            for (int picks = 0; picks < 2 && !pool.empty(); ++picks) {
                BattleObj* f = pick(pool);
                out.push_back(f);
                // Removing the first pick makes the second a different enemy; a lone enemy is
                // listed once.
                pool = without(pool, f);
            }
            return true;
        }
        case kSelf:
            out = {attacker};
            return true;
        case kAlliesButSelf:
            out = without(allies, attacker);
            return true;
        case kAllAllies:
            out = allies;
            return true;
        case kWeakestAlly:
        case kCalmestAlly: {
            const Fighters s = scope == kWeakestAlly ? sortedBy(allies, hpOf) : sortedBy(allies, rageOf);
            out = s.empty() ? Fighters{} : Fighters{s.front()};
            return true;
        }
        case kMostWoundedAlly: {
            const Fighters s = sortedBy(allies, lostOf);
            // With no ally wounded, all keys are 0 and the last ally in cell order is still
            // chosen.
            out = s.empty() ? Fighters{} : Fighters{s.back()};
            return true;
        }
        case kRandomAlly:
            out = one(pick(allies));
            return true;
        case kRandomOtherAlly:
            // With no other ally to choose from, the attacker targets itself and nothing is drawn.
            out = allies.size() < 2 ? Fighters{attacker} : one(pick(without(allies, attacker)));
            return true;
        case kWeakestOtherAlly:
        case kCalmestOtherAlly: {
            const Fighters s = scope == kWeakestOtherAlly ? sortedBy(allies, hpOf) : sortedBy(allies, rageOf);
            BattleObj* f = firstNot(s, attacker);
            out = {f ? f : attacker};
            return true;
        }
        case kAngriestOtherAlly: {
            BattleObj* f = lastNot(sortedBy(allies, rageOf), attacker);
            out = {f ? f : attacker};
            return true;
        }
        case kEveryone:
        case kEveryoneToo:
            out = enemies;
            for (BattleObj* f : without(allies, attacker)) out.push_back(f);
            return true;
        case kCalmEnemies:
            for (BattleObj* f : enemies)
                if (f->nuqi <= kCalmRage) out.push_back(f);
            // The one scope that can return false; the others return true even with an empty list.
            return !out.empty();
        default:
            return true;  // a scope without targets
    }
}

// Scope 41 stands for one of five shapes, drawn in steps of twenty.
int randomShape() {
    constexpr int shapes[] = {kColumn, kRow, kCross, kDiagonals, kColumnBack};
    constexpr int kBand = 20;
    // A draw of 45 gives index 2, kCross; 99 gives index 4, kColumnBack.
    return shapes[below(100) / kBand];
}

}  // namespace

TargetChoice choosetargets(int scope, BattleObj* attacker, BattleSide& acting, BattleSide& opposing,
                           BattleObj* forced) {
    TargetChoice choice;
    // Drawn before the overriding cases, so scope 41 uses up a draw even when a forced target,
    // confusion or charm then ignores the shape.
    if (scope == kRandomShape) scope = randomShape();
    if (forced) {
        choice.targets = {forced};
        choice.playani = true;
        choice.fanji = true;
        return choice;
    }
    if (attacker->hunluan != 0) {
        // Confused: anyone but itself, enemies listed first.
        Fighters candidates = living(opposing);
        for (BattleObj* f : without(living(acting), attacker)) candidates.push_back(f);
        // With no candidate the target list stays empty, and ends is not set here, unlike in the
        // charmed case.
        choice.targets = one(pick(candidates));
        choice.playani = true;
        return choice;
    }
    if (attacker->meihuo != 0) {
        // Charmed: only its own allies.
        const Fighters candidates = without(living(acting), attacker);
        if (candidates.empty()) {
            choice.ends = true;
            return choice;
        }
        choice.targets = one(pick(candidates));
        choice.playani = true;
        return choice;
    }
    // Some scopes append to the list rather than assign it, so it must be passed in empty, as it
    // is in a fresh choice.
    choice.ends = !byScope(scope, attacker, acting, opposing, choice.targets);
    return choice;
}
