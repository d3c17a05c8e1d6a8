#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "engine/base/Random.h"

// Small hand-built fighters and the take-hold path of an action, for the buff tests.
namespace bufftest {

inline constexpr int kSure = 10;

inline buffsruct descriptor(int type, int canshu = 0, int huihe = 2, int canshu3 = 0, int gailv = kSure) {
    buffsruct d;
    d.type = type;
    d.gailv = gailv;
    d.huihe = huihe;
    d.canshu = canshu;
    d.canshu3 = canshu3;
    return d;
}

// A fighter with the given hp (also its max hp) and rage; every other field keeps its start value.
inline std::unique_ptr<BattleObj> fighter(int hp = 1000, int nuqi = 0) {
    auto f = std::make_unique<BattleObj>();
    f->basehp = hp;
    f->hp = hp;
    f->nuqi = nuqi;
    return f;
}

// The fighter's buffs with the scripted dice cleared.
class BuffTest : public ::testing::Test {
  protected:
    void SetUp() override { vorlan::Random::shared().clearScript(); }
    void TearDown() override { vorlan::Random::shared().clearScript(); }

    // Builds the buff, puts it on the holder with the given caster and runs its take-hold hook, as an
    // action does once the buff was admitted. Answers the held buff (null when merged).
    BuffBase* put(BattleObj& holder, const buffsruct& d, BattleObj* caster = nullptr) {
        auto buff = BuffBase::create(d);
        EXPECT_NE(buff, nullptr) << "type " << d.type;
        if (!buff) return nullptr;
        if (caster) buff->caster = caster;
        BuffBase* held = holder.apendbuff(std::move(buff));
        if (held) last = held->doapend();
        return held;
    }
    BuffBase* put(BattleObj& holder, int type, int canshu = 0, BattleObj* caster = nullptr) {
        return put(holder, descriptor(type, canshu), caster);
    }

    // Whether the buff would be admitted on the target from the attacker's action.
    static bool admits(int type, BattleObj& target, BattleObj& attacker, int canshu = 0) {
        auto buff = BuffBase::create(descriptor(type, canshu));
        return buff && buff->canapend(&target, &attacker);
    }

    // Ticks the holder's buffs at the end of its action, as the round does: ready first, then round.
    static HpSp tick(BattleObj& holder) {
        holder.ready();
        return holder.round();
    }

    HpSp last;  // the pair of the last take-hold
};

}  // namespace bufftest
