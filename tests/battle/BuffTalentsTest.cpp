/*
 * Checks the talent passives by calling the battle hooks straight on bare fighters, mostly at the
 * level, hp or rage where an effect starts or stops. The passive helper puts the buff on and,
 * given a side, also runs the step that reaches team mates. Chance effects read their draws from
 * the shared random source, which a test scripts just before the hook that rolls. Bonuses tied to
 * one action or one hit must be back at zero once the closing hook or the tick has run.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffTalents : public BuffTest {
  protected:
    // A talent passive put on at set-up: the whole battle, canshu the talent level, then the side.
    BuffBase* passive(BattleObj& holder, int type, int level, BattleSide* side = nullptr) {
        // The 999 turns outlast every tick made here. Without a side the team step is skipped, so
        // a holder's own effects can be tested alone.
        BuffBase* b = put(holder, descriptor(type, level, 999));
        if (b && side) b->doapendteam(*side);
        return b;
    }
};

TEST_F(BuffTalents, DuoxinGivesRageAndReductionsFromLevel7) {
    struct Case {
        int level;
        int rage;
        float reduction;
    };
    // Nothing is given at level 6; from level 7 the rage grows by 25 a level up to 100 at level
    // 10, and level 14 gives no more than level 10. Starting from 30, the full gift leaves 130
    // rage, so the gain is not cut at 100.
    const Case cases[] = {{6, 0, 0.0f}, {7, 25, 0.05f}, {8, 50, 0.06f}, {10, 100, 0.10f}, {14, 100, 0.10f}};
    for (const Case& c : cases) {
        auto f = fighter(1000, 30);
        passive(*f, BT_DUOXINXL, c.level);
        EXPECT_EQ(last, (HpSp{0, c.rage})) << c.level;
        EXPECT_EQ(f->nuqi, 30 + c.rage);
        EXPECT_EQ(f->putongjianshang, c.reduction);
        EXPECT_EQ(f->nuqijianshang, c.reduction);
    }
}

TEST_F(BuffTalents, BainiaoRevivesOnceAndGrowsWithFallenAllies) {
    auto f = fighter(1000);
    auto other = fighter(1000);
    BuffBase* b = passive(*f, BT_BAINIAOXL, 6);
    f->doduiyousifang(other.get());
    EXPECT_EQ(f->putongshanghai, 0.0f);

    auto wounded = fighter(1000);
    // The bonus needs a target strictly below 75 % of its max hp: 749 of 1000 counts, 750 does
    // not.
    wounded->hp = 749;
    EXPECT_TRUE(b->canshengxiao(f.get(), wounded.get()));
    wounded->hp = 750;
    EXPECT_FALSE(b->canshengxiao(f.get(), wounded.get()));

    // hurthp answers whether the holder died. The first deadly blow is answered with a revive at
    // full hp, even at level 6; the second one kills.
    EXPECT_FALSE(f->hurthp(5000));
    EXPECT_EQ(f->hp, 1000);
    EXPECT_TRUE(f->hurthp(5000));

    auto g = fighter(1000);
    passive(*g, BT_BAINIAOXL, 9);
    g->doduiyousifang(other.get());
    // The holder passed as the fallen one counts like any other, so the bonus is added twice. The
    // expected value is written as a sum to match the float addition exactly.
    g->doduiyousifang(g.get());
    EXPECT_EQ(g->putongshanghai, 0.41f + 0.41f);
    EXPECT_EQ(g->nuqishanghai, 0.41f + 0.41f);
}

TEST_F(BuffTalents, GuanlieBonusForAnActionBegunAtHighRage) {
    auto f = fighter(1000, 80);
    passive(*f, BT_GUANLIEXL, 7);
    // The threshold of 80 rage is inclusive and is read when the action begins; 79 below gives no
    // bonus.
    f->beforeatk();
    EXPECT_EQ(f->putongshanghai, 0.25f);
    EXPECT_EQ(f->afteratk(true), (HpSp{0, 15}));
    EXPECT_EQ(f->putongshanghai, 0.0f);
    EXPECT_EQ(f->nuqi, 95);

    f->nuqi = 79;
    f->beforeatk();
    EXPECT_EQ(f->nuqishanghai, 0.0f);
    // With tuoli set the 15 rage is still reported by afteratk, but the holder's own rage stays at
    // 79. The 15 is also reported for an action that had no bonus.
    f->tuoli = 1;
    EXPECT_EQ(f->afteratk(false), (HpSp{0, 15}));
    EXPECT_EQ(f->nuqi, 79);
}

// An action that ends for want of a target runs the tick but no after-attack hooks: the bonus is
// taken back all the same.
TEST_F(BuffTalents, ActionBonusEndsWithAnActionWithoutTarget) {
    auto guanlie = fighter(1000, 100);
    passive(*guanlie, BT_GUANLIEXL, 10);
    guanlie->ready();
    guanlie->beforeatk();
    EXPECT_EQ(guanlie->putongshanghai, 0.5f);
    guanlie->round();
    EXPECT_EQ(guanlie->putongshanghai, 0.0f);
    EXPECT_EQ(guanlie->nuqishanghai, 0.0f);

    auto hemitu = fighter(1000);
    passive(*hemitu, BT_HEMITUXL, 7);
    hemitu->ready();
    vorlan::Random::shared().script({49});
    hemitu->beforeatk();
    EXPECT_EQ(hemitu->putongshanghai, 0.40f);
    hemitu->round();
    EXPECT_EQ(hemitu->putongshanghai, 0.0f);
    EXPECT_EQ(hemitu->nuqishanghai, 0.0f);
}

TEST_F(BuffTalents, HemituRollsForEachAction) {
    auto f = fighter(1000);
    passive(*f, BT_HEMITUXL, 10);
    // One draw is used per action: at level 10 a 74 succeeds and a 75 fails.
    vorlan::Random::shared().script({74, 75});
    f->beforeatk();
    EXPECT_EQ(f->nuqishanghai, 0.80f);
    f->afteratk(false);
    EXPECT_EQ(f->nuqishanghai, 0.0f);
    f->beforeatk();
    EXPECT_EQ(f->nuqishanghai, 0.0f);

    auto low = fighter(1000);
    passive(*low, BT_HEMITUXL, 6);
    vorlan::Random::shared().script({0});
    low->beforeatk();
    // The draw is taken even at level 6, where not even a 0 gives the bonus. Skipping it there
    // would shift every later scripted draw.
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
    EXPECT_EQ(low->nuqishanghai, 0.0f);
}

TEST_F(BuffTalents, TiyueDrainsAndFavoursTargetsWithLittleRage) {
    auto f = fighter(1000);
    BuffBase* b = passive(*f, BT_TIYUEXL, 10);
    // canshu no longer holds the level passed in: it reads 1 at level 10 and 0 at level 6.
    EXPECT_EQ(b->canshu, 1.0f);
    auto target = fighter(1000, 75);
    EXPECT_TRUE(b->canshengxiao(f.get(), target.get()));
    target->nuqi = 76;
    EXPECT_FALSE(b->canshengxiao(f.get(), target.get()));

    // Each hit drains 10 rage and stops at zero: 15, then 5, then 0. A hit with the flag set
    // drains nothing.
    auto attacker = fighter(1000, 15);
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(attacker->nuqi, 5);
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(attacker->nuqi, 0);
    attacker->nuqi = 100;
    f->beforehurt(attacker.get(), true);
    EXPECT_EQ(attacker->nuqi, 100);

    auto low = fighter(1000);
    EXPECT_EQ(passive(*low, BT_TIYUEXL, 6)->canshu, 0.0f);
}

TEST_F(BuffTalents, SideAurasReachTheWholeSideAndLeaveWithTheHolder) {
    struct Case {
        int type;
        int level;
        float BattleObj::*field;
        float share;
    };
    const Case cases[] = {
        {BT_PENGSAXL, 8, &BattleObj::putongshanghai, 0.13f},
        {BT_MENQIUXL, 9, &BattleObj::putongjianshang, 0.16f},
        {BT_MENQIUXL, 9, &BattleObj::nuqijianshang, 0.16f},
        {BT_DANGSU, 10, &BattleObj::nuqishanghai, 0.20f},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<BattleObj>> team;
        BattleSide side{};
        // The team vector owns the fighters and the side only points at them. Cells are left empty
        // on purpose, so the aura has to step over null entries both when it is given and when it
        // is taken back.
        for (int cell : {0, 2, 4, 5, 8}) {
            team.push_back(fighter());
            side[cell] = team.back().get();
        }
        BattleObj& hero = *team[2];
        passive(hero, c.type, c.level, &side);
        EXPECT_EQ((*team[0]).*c.field, c.share) << c.type;
        EXPECT_EQ((*team[4]).*c.field, c.share) << c.type;
        side[8] = nullptr;  // fell earlier: keeps its share
        hero.dodead(side);
        EXPECT_EQ((*team[0]).*c.field, 0.0f) << c.type;
        EXPECT_EQ((*team[4]).*c.field, c.share) << c.type;
    }
}

TEST_F(BuffTalents, OwnReductionsOfPengsaAndDangsu) {
    for (int type : {BT_PENGSAXL, BT_DANGSU}) {
        auto f = fighter();
        passive(*f, type, 9);
        EXPECT_EQ(f->putongjianshang, 0.08f) << type;
        EXPECT_EQ(f->nuqijianshang, 0.08f) << type;
    }
}

TEST_F(BuffTalents, ZhaokeReducesHitsAtLowHp) {
    auto f = fighter(1000);
    auto attacker = fighter();
    passive(*f, BT_ZHAOKEXL, 7);
    // This reduction is the same at levels 7 and 3; only the low hp part depends on the level. The
    // value is computed in double and then narrowed, because a float subtraction could differ in
    // the last bit.
    EXPECT_EQ(f->wulishoushang, static_cast<float>(1.0 - 0.2));
    // The low hp reduction needs less than 35 % of max hp, so 349 of 1000 gets it and 350 does
    // not. It lasts from beforehurt to afterhurt.
    f->hp = 349;
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->putongjianshang, 0.25f);
    std::vector<buffsruct> out;
    f->afterhurt(attacker.get(), 10, out);
    EXPECT_EQ(f->putongjianshang, 0.0f);
    f->hp = 350;
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->putongjianshang, 0.0f);

    auto low = fighter(1000);
    passive(*low, BT_ZHAOKEXL, 3);
    EXPECT_EQ(low->wulishoushang, static_cast<float>(1.0 - 0.2));
    low->hp = 1;
    low->beforehurt(attacker.get(), false);
    EXPECT_EQ(low->putongjianshang, 0.0f);
}

// menqiu heals 2 % of max hp after each damaging hit, heal block or not, but not a holder the hit
// has killed.
TEST_F(BuffTalents, MenqiuHealsAfterHitsThatLeftItAlive) {
    auto f = fighter(5000);
    auto attacker = fighter();
    passive(*f, BT_MENQIUXL, 7);
    f->zhiliaofengying = 1;
    std::vector<buffsruct> out;
    f->hurthp(1000);
    // A heal is reported as negative hp: 2 % of 5000 is 100, which lifts the holder from 4000 to
    // 4100.
    EXPECT_EQ(f->afterhurt(attacker.get(), 1000, out), (HpSp{-100, 0}));
    EXPECT_EQ(f->hp, 4100);

    EXPECT_TRUE(f->hurthp(9000));
    EXPECT_EQ(f->afterhurt(attacker.get(), 9000, out), HpSp{});
    EXPECT_LT(f->hp, 1);
    EXPECT_TRUE(f->isdead);
}

TEST_F(BuffTalents, DangsuGrowsMaxHpOverFiveHits) {
    auto f = fighter(1000);
    auto attacker = fighter();
    passive(*f, BT_DANGSU, 6);
    std::vector<buffsruct> out;
    float expected = 1.0f;
    for (int i = 0; i < 6; ++i) {
        f->afterhurt(attacker.get(), 10, out);
        // The expected value repeats the steps of 0.1 in double, narrowed to float each time, so
        // that the exact comparison holds. The sixth hit adds nothing.
        if (i < 5) expected = static_cast<float>(static_cast<double>(expected) + 0.1);
        EXPECT_EQ(f->hpxishu, expected) << i;
    }
    // Only the maximum grows, from 1000 to 1500; current hp is not raised with it.
    EXPECT_EQ(f->hp, 1000);
    EXPECT_EQ(f->getmaxhp(), 1500);
}

TEST_F(BuffTalents, XiemoAgainstAtMost100Rage) {
    auto f = fighter();
    BuffBase* b = passive(*f, BT_XIEMOXL, 1);
    auto target = fighter(1000, 100);
    EXPECT_TRUE(b->canshengxiao(f.get(), target.get()));
    target->nuqi = 101;
    EXPECT_FALSE(b->canshengxiao(f.get(), target.get()));
}

}  // namespace
