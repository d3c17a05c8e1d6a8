#pragma once
#include <vector>

#include "Classes/Battle/BattleTypes.h"

// The result of choosing the targets of one action.
struct TargetChoice {
    bool ends = false;                // the action ends for want of a target (no action entry is written)
    bool playani = false;             // the playback animates the attack
    bool fanji = false;               // fanji: a counter-attack
    std::vector<BattleObj*> targets;  // in target order; the first is where the attacker walks
};

// Chooses the targets of an action from the skill's scope code, the attacker's state and the two
// sides; a forced target (a counter-attack) overrides the scope. Draws the dice the scope needs.
TargetChoice choosetargets(int scope, BattleObj* attacker, BattleSide& acting, BattleSide& opposing,
                           BattleObj* forced);
