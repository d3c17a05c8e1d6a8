#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffShifts : public BuffTest {};

struct FloatShift {
    int type;
    int canshu;
    float BattleObj::*field;
    float start;
    float held;  // the value while held, computed as the kind computes it
    float back;  // the value after removal: steps in double precision need not return exactly
};

// A float stepped by +step and back in double precision, as the fixed-step kinds do.
float steppedBack(float start, double step) {
    float held = static_cast<float>(static_cast<double>(start) + step);
    return static_cast<float>(static_cast<double>(held) - step);
}

// Each add-and-undo kind on a float field: the value while held, and the exact start value back
// after its removal.
TEST_F(BuffShifts, FloatFieldsMoveAndComeBack) {
    const FloatShift cases[] = {
        {BT_POJIA, 3, &BattleObj::fangyuxishu, 1.0f, 1.0f - 3.0f / 10, 1.0f},
        {BT_KUANGBAO, 4, &BattleObj::shanghaixishu, 1.0f, 1.0f + 4.0f / 10, 1.0f},
        {BT_XIUREN, 4, &BattleObj::shanghaixishu, 1.0f, 1.0f - 4.0f / 10, 1.0f},
        {BT_SHOUHU, 0, &BattleObj::fangyuxishu, 1.0f, static_cast<float>(1.0 + 0.1), 1.0f},
        {BT_JIANMOFANGP, 0, &BattleObj::mfangxishu, 1.0f, static_cast<float>(1.0 - 0.1), 1.0f},
        {BT_JIANWUFANGP, 0, &BattleObj::pfangxishu, 1.0f, static_cast<float>(1.0 + 0.2), 1.0f},
        {BT_SILIE, 0, &BattleObj::bishashoushang, 0.0f, static_cast<float>(0.1), steppedBack(0.0f, 0.1)},
        {BT_PUTONGSHANGHAI, 25, &BattleObj::putongshanghai, 0.0f, 25.0f / 100, 0.0f},
        {BT_PUTONGJIANSHANG, 25, &BattleObj::putongjianshang, 0.0f, 25.0f / 100, 0.0f},
        {BT_NUQISHANGHAI, 7, &BattleObj::nuqishanghai, 0.0f, 7.0f / 100, 0.0f},
        {BT_NUQIJIANSHANG, 7, &BattleObj::nuqijianshang, 0.0f, 7.0f / 100, 0.0f},
        {BT_SHOUHUZUANSHI, 0, &BattleObj::shanghaixishu, 1.0f, static_cast<float>(1.0 - 0.05), 1.0f},
        {BT_JIANSHAOSHANGHAI, 30, &BattleObj::nuqijianshang, 0.0f, 30.0f / 100, 0.0f},
        {BT_JIANSHAOSHANGHAI, 30, &BattleObj::putongjianshang, 0.0f, 30.0f / 100, 0.0f},
    };
    for (const FloatShift& c : cases) {
        auto f = fighter();
        (*f).*c.field = c.start;
        put(*f, descriptor(c.type, c.canshu, 1));
        EXPECT_EQ((*f).*c.field, c.held) << c.type;
        EXPECT_EQ(last, HpSp{}) << c.type;
        tick(*f);
        EXPECT_EQ((*f).*c.field, c.back) << c.type;
    }
}

struct IntShift {
    int type;
    int canshu;
    int BattleObj::*field;
    int start;
    int held;
};

TEST_F(BuffShifts, IntFieldsMoveAndComeBack) {
    const IntShift cases[] = {
        {BT_GEDANG, 2, &BattleObj::gedang, 6, 26},  {BT_CRI, 1, &BattleObj::baoji, 5, 15},
        {BT_MISS, 1, &BattleObj::shanbi, 1, -99},   {BT_JIAMOGONG, 300, &BattleObj::jiamogong, 0, 300},
        {BT_DANSHA1, 0, &BattleObj::matk, 40, 540},
    };
    for (const IntShift& c : cases) {
        auto f = fighter();
        (*f).*c.field = c.start;
        put(*f, descriptor(c.type, c.canshu, 1));
        EXPECT_EQ((*f).*c.field, c.held) << c.type;
        tick(*f);
        EXPECT_EQ((*f).*c.field, c.start) << c.type;
    }
}

TEST_F(BuffShifts, StackedAndOpposedShifts) {
    auto f = fighter();
    put(*f, descriptor(BT_POJIA, 3, 1));
    put(*f, descriptor(BT_POJIA, 3, 2));
    EXPECT_FLOAT_EQ(f->fangyuxishu, 0.4f);
    tick(*f);
    tick(*f);
    EXPECT_FLOAT_EQ(f->fangyuxishu, 1.0f);

    put(*f, descriptor(BT_KUANGBAO, 5, 1));
    put(*f, descriptor(BT_XIUREN, 5, 1));
    EXPECT_EQ(f->shanghaixishu, 1.0f);

    put(*f, descriptor(BT_JIANWUFANGP, 0, 1));
    put(*f, descriptor(BT_JIANWUFANGP, 0, 1));
    EXPECT_FLOAT_EQ(f->pfangxishu, 1.4f);
}

TEST_F(BuffShifts, StrengthBonusIsAShareOfTheHoldersOwn) {
    auto f = fighter();
    f->strall = 1.5f;
    put(*f, descriptor(BT_LILIANG, 20, 1));
    EXPECT_EQ(f->strplus, 1.5f * 20 / 100);
    tick(*f);
    EXPECT_EQ(f->strplus, 0.0f);
}

// The damage factor is set from the hp share before each own action; it overwrites other changes and
// keeps its last value after the buff has gone.
TEST_F(BuffShifts, WoundedFactorIsSetBeforeEachAction) {
    auto f = fighter(1000);
    put(*f, descriptor(BT_XUESHAOGONGGAO, 0, 1));
    f->beforeatk();
    EXPECT_EQ(f->shanghaixishu, 1.0f);
    f->hp = 250;
    put(*f, descriptor(BT_KUANGBAO, 5, 5));
    f->beforeatk();
    EXPECT_EQ(f->shanghaixishu, 1.75f);
    tick(*f);
    f->hp = 1000;
    f->beforeatk();
    EXPECT_EQ(f->shanghaixishu, 1.75f);
}

}  // namespace
