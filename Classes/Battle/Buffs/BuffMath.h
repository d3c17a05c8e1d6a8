#pragma once
#include <climits>
#include <cmath>

#include "Classes/Battle/BattleObj.h"

// Small arithmetic the buff kinds share. The battle totals depend on exact single precision, so each
// kind says whether it steps a float field in float or in double; conversions to int truncate and
// saturate, so that a huge product never wraps or overflows.
namespace buffmath {

// int(x): truncation toward zero, saturated to the int range; not-a-number gives 0.
inline int trunc(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (x <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(x);
}

// A float field stepped by a fixed amount in double precision and stored back as a float.
inline void stepDouble(float& field, double step) {
    field = static_cast<float>(static_cast<double>(field) + step);
}

// A fighter's hp share in single precision; a max hp below 1 counts as 1.
inline float hpShare(const BattleObj& fighter) {
    int maxhp = fighter.getmaxhp();
    return static_cast<float>(fighter.hp) / static_cast<float>(maxhp < 1 ? 1 : maxhp);
}

// Both damage reductions (normal attack and rage skill) of a fighter moved by an amount.
inline void addReductions(BattleObj& fighter, float amount) {
    fighter.putongjianshang += amount;
    fighter.nuqijianshang += amount;
}

// Both damage bonuses moved by an amount.
inline void addBonuses(BattleObj& fighter, float amount) {
    fighter.putongshanghai += amount;
    fighter.nuqishanghai += amount;
}

}  // namespace buffmath
