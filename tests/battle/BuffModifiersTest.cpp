/*
 * Follows buffs that shift a fighter's damage rates through the hooks of an action. beforehurt and
 * afterhurt frame a hit on the holder, beforeatk and afteratk frame its own action, and the tests
 * read the rates between those calls. Calling during without after plays a dodged hit, so a
 * reduction may still be applied when the next hit or the expiry comes. Many comparisons are exact
 * because the expected value repeats the same float steps.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffModifiers : public BuffTest {};

// The reductions a hit on the holder would meet, read inside the hit: before-hurt has run.
struct Seen {
    float putong;
    float nuqi;
};

// The two rates are copied out at once, since a later hook may take them back.
Seen during(BattleObj& target, BattleObj& attacker, bool isbisha = false) {
    target.beforehurt(&attacker, isbisha);
    return {target.putongjianshang, target.nuqijianshang};
}

// What afterhurt puts in the list is dropped; the callers look at the holder's rates only.
void after(BattleObj& target, BattleObj& attacker, int damage = 10) {
    std::vector<buffsruct> out;
    target.hurthp(damage);
    target.afterhurt(&attacker, damage, out);
}

// cuizhen and yangyang reduce exactly the hit whose attacker has more hp or more rage; a dodged hit
// (no after-hurt) does not leave the reduction on for the next one.
TEST_F(BuffModifiers, HitScopedReductionCoversOneHit) {
    struct Case {
        int type;
        BattleObj* stronger;
        BattleObj* weaker;
    };
    auto strong = fighter(5000, 90);
    auto weak = fighter(500, 10);
    const Case cases[] = {{BT_CUIZHEN, strong.get(), weak.get()}, {BT_YANGYANG, strong.get(), weak.get()}};
    for (const Case& c : cases) {
        // The holder stands between the two attackers in both measures, 500 < 1000 < 5000 hp and
        // 10 < 50 < 90 rage, so one pair of attackers serves both kinds.
        auto holder = fighter(3000, 50);
        holder->hp = 1000;
        put(*holder, descriptor(c.type, 30, 3));
        const float reduced = 30.0f / 100;
        EXPECT_EQ(during(*holder, *c.stronger).putong, reduced) << c.type;
        EXPECT_EQ(holder->nuqijianshang, reduced);
        after(*holder, *c.stronger);
        EXPECT_EQ(holder->putongjianshang, 0.0f);

        during(*holder, *c.stronger);  // dodged: no after-hurt
        // beforehurt has to take back what the dodged hit left on before it judges the new
        // attacker; otherwise the weaker one would still meet 0.3.
        Seen next = during(*holder, *c.weaker);
        EXPECT_EQ(next.putong, 0.0f) << c.type;
        EXPECT_EQ(next.nuqi, 0.0f) << c.type;
    }
}

// A reduction still applied when the buff runs out is taken back with it.
TEST_F(BuffModifiers, HitScopedReductionEndsWithItsBuff) {
    // One round only, so the tick removes the buff while its reduction is still applied.
    for (int type : {BT_CUIZHEN, BT_YANGYANG}) {
        auto holder = fighter(1000, 0);
        auto attacker = fighter(5000, 100);
        put(*holder, descriptor(type, 30, 1));
        during(*holder, *attacker);  // dodged, the buff then expires
        tick(*holder);
        EXPECT_TRUE(holder->buffs.empty());
        EXPECT_EQ(holder->putongjianshang, 0.0f) << type;
        EXPECT_EQ(holder->nuqijianshang, 0.0f) << type;
    }
}

TEST_F(BuffModifiers, ZuanshiCoversCanshuPlusOneDamagingHits) {
    for (int canshu : {0, 2}) {
        auto holder = fighter(100000);
        auto attacker = fighter();
        put(*holder, descriptor(BT_ZUANSHIGUOSHI, canshu, 99));
        const float on = static_cast<float>(0.0 + 0.8);
        // Not exactly 0: the float nearest 0.8 is a little above the double 0.8, and the
        // difference stays behind.
        const float off = static_cast<float>(static_cast<double>(on) - 0.8);
        // canshu 0 covers one hit and canshu 2 covers three, hence the inclusive bound.
        for (int i = 0; i <= canshu; ++i) {
            during(*holder, *attacker);  // a dodged hit does not count
            EXPECT_EQ(holder->putongjianshang, on);
            after(*holder, *attacker);
        }
        EXPECT_EQ(holder->putongjianshang, off) << canshu;
        EXPECT_EQ(holder->nuqijianshang, off) << canshu;
        // One more hit after the last covered one must not take the reduction off again.
        after(*holder, *attacker);
        EXPECT_EQ(holder->putongjianshang, off);
    }
}

// The plain and the rage reduction of 300 / 1000 run out separately, each on the second hit of its
// own kind. No after-hurt is called here, so a dodged hit uses up the cover, unlike the kind
// tested above.
TEST_F(BuffModifiers, ShitingCoversTheFirstHitOfEachKind) {
    auto holder = fighter(100000);
    auto attacker = fighter();
    put(*holder, descriptor(BT_SHITINGGUOSHI, 300, 99));
    const float r = 300.0f / 1000;
    EXPECT_EQ(during(*holder, *attacker, false).putong, r);
    EXPECT_EQ(during(*holder, *attacker, false).putong, 0.0f);
    EXPECT_EQ(holder->nuqijianshang, r);
    EXPECT_EQ(during(*holder, *attacker, true).nuqi, r);
    EXPECT_EQ(during(*holder, *attacker, true).nuqi, 0.0f);
    // Further hits of both kinds must leave the rates at 0 and not push them below it.
    during(*holder, *attacker, true);
    during(*holder, *attacker, false);
    EXPECT_EQ(holder->putongjianshang, 0.0f);
    EXPECT_EQ(holder->nuqijianshang, 0.0f);
}

TEST_F(BuffModifiers, ActionLimitedBonuses) {
    auto f = fighter();
    put(*f, descriptor(BT_DIYICISHANGHAI, 20, 5));
    EXPECT_EQ(f->putongshanghai, 0.2f);
    EXPECT_EQ(f->nuqishanghai, 0.2f);
    f->afteratk(false);
    f->afteratk(false);
    // Exactly 0 after two actions means the bonus was neither left on nor taken off twice.
    EXPECT_EQ(f->putongshanghai, 0.0f);
    EXPECT_EQ(f->buffs.size(), 1u);  // the buff stays until its rounds run out

    auto g = fighter();
    put(*g, descriptor(BT_DUOXINGS, 10, 999));
    float expected = 0;
    for (int i = 0; i < 6; ++i) {
        g->afteratk(i % 2 == 0);
        // Five actions add 0.1 each, whichever kind they are, and the sixth adds nothing. The
        // expected value is summed in the same steps because repeated float additions may differ
        // from a single 0.5f.
        if (i < 5) expected += 10.0f / 100;
        EXPECT_EQ(g->nuqishanghai, expected) << i;
    }
}

TEST_F(BuffModifiers, NextRageSkillBonusEndsTheBuff) {
    auto f = fighter();
    put(*f, descriptor(BT_MUBAIGONGJI, 40, 5));
    // The merged buff runs no take-hold hook, so the bonus stays at 0.4 and does not double.
    EXPECT_EQ(put(*f, descriptor(BT_MUBAIGONGJI, 40, 9)), nullptr);
    EXPECT_EQ(f->nuqishanghai, 0.4f);
    f->afteratk(false);
    f->afteratk(false);
    EXPECT_EQ(f->nuqishanghai, 0.4f);
    f->afteratk(true);
    EXPECT_EQ(f->nuqishanghai, 0.0f);
    // One tick is enough although most of the merged rounds are left, so the rage skill itself has
    // marked the buff as finished.
    tick(*f);
    EXPECT_TRUE(f->buffs.empty());
}

// The amounts follow the share of hp lost: at 500 of 1000 it is 0.5, which canshu 50 halves to
// 0.25, while BT_TANMUZHE gives the full 0.5 despite its canshu of 7. Each beforeatk replaces the
// previous amount, so 400 hp gives 0.6 and not 1.1.
TEST_F(BuffModifiers, MissingHpAmountsFollowTheLatestAction) {
    auto f = fighter(1000);
    put(*f, descriptor(BT_FANTAN, 50, 99));
    put(*f, descriptor(BT_SANYE, 50, 99));
    put(*f, descriptor(BT_TANMUZHE, 7, 99));
    f->hp = 500;
    f->beforeatk();
    EXPECT_EQ(f->shanghaixishu, 1.25f);
    EXPECT_EQ(f->putongjianshang, 0.25f);
    EXPECT_EQ(f->nuqishanghai, 0.5f);
    f->hp = 400;
    f->beforeatk();
    EXPECT_EQ(f->putongshanghai, 0.6f);
    EXPECT_EQ(f->nuqijianshang, 0.6f * 50 / 100);
    f->hp = 1000;
    f->beforeatk();
    // Adding and taking back amounts around 1 can round, so this check allows a few float steps.
    EXPECT_FLOAT_EQ(f->shanghaixishu, 1.0f);
    EXPECT_FLOAT_EQ(f->putongshanghai, 0.0f);
}

TEST_F(BuffModifiers, XiongyingBonusOnlyAgainstLittleRage) {
    auto f = fighter();
    auto calm = fighter(1000, 0);
    auto angry = fighter(1000, 1);
    // The fourth argument is the highest rage the opponent may have, inclusive: 0 allows just an
    // empty bar, 75 admits 75 and refuses 76. Once held, canshu reads as a fraction, 50 having
    // become 0.5.
    BuffBase* b = put(*f, descriptor(BT_XIONGYING, 50, 3, 0));
    EXPECT_EQ(b->canshu, 0.5f);
    EXPECT_TRUE(b->canshengxiao(f.get(), calm.get()));
    EXPECT_FALSE(b->canshengxiao(f.get(), angry.get()));
    BuffBase* wide = put(*f, descriptor(BT_XIONGYING, 50, 3, 75));
    angry->nuqi = 75;
    EXPECT_TRUE(wide->canshengxiao(f.get(), angry.get()));
    angry->nuqi = 76;
    EXPECT_FALSE(wide->canshengxiao(f.get(), angry.get()));
}

}  // namespace
