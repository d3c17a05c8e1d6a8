/*
 * Checks the xiuluo passives and the revive buff by calling the battle hooks on bare fighters,
 * with chance rolls scripted in the shared random source. Some effects are rolled in beforehurt
 * and settled in afterhurt, so the tests also leave out the second call, as a dodge does, to show
 * that nothing leaks into the next hit. Effects meant for the attacker are collected in the out
 * list and checked there.
 */
#include <gtest/gtest.h>

#include "BuffFixture.h"

namespace {

using bufftest::BuffTest;
using bufftest::descriptor;
using bufftest::fighter;

class BuffXiuluo : public BuffTest {
  protected:
    BuffBase* passive(BattleObj& holder, int type, int level, BattleSide* side = nullptr) {
        BuffBase* b = put(holder, descriptor(type, level, 999));
        if (b && side) b->doapendteam(*side);
        return b;
    }
};

TEST_F(BuffXiuluo, KesuGivesTheReviveToTheAllyWithLeastMaxHp) {
    auto hero = fighter(1000);
    auto big = fighter(5000);
    auto smallLate = fighter(3000);
    auto smallEarly = fighter(3000);
    BattleSide side{};
    side[0] = hero.get();
    side[4] = big.get();
    side[7] = smallLate.get();
    // The two allies tie at 3000 max hp, and the lower cell wins, although this one was created
    // and placed last. The hero's own 1000 is the smallest of all, but the holder is left out of
    // the choice.
    side[2] = smallEarly.get();
    passive(*hero, BT_KESUXIUXUO, 7, &side);
    EXPECT_TRUE(smallEarly->includebuf(BT_FUHUO));
    EXPECT_FALSE(smallLate->includebuf(BT_FUHUO));
    EXPECT_FALSE(hero->includebuf(BT_FUHUO));

    EXPECT_FALSE(smallEarly->hurthp(4000));
    // The revive handed out at level 7 restores 70 % of max hp, 2100 of 3000.
    EXPECT_EQ(smallEarly->hp, 2100);
    EXPECT_TRUE(smallEarly->hurthp(4000));  // once only
}

TEST_F(BuffXiuluo, KesuHandsOutNothingAloneOrBelowLevel7) {
    auto hero = fighter(1000);
    BattleSide alone{};
    alone[3] = hero.get();
    passive(*hero, BT_KESUXIUXUO, 10, &alone);
    // The single buff is the passive itself: a holder without allies does not keep the revive.
    EXPECT_EQ(hero->buffs.size(), 1u);

    auto other = fighter(100);
    BattleSide pair{};
    pair[0] = hero.get();
    pair[1] = other.get();
    auto low = fighter(1000);
    passive(*low, BT_KESUXIUXUO, 6, &pair);
    EXPECT_TRUE(other->buffs.empty());
}

TEST_F(BuffXiuluo, ReviveAtItsShareOnce) {
    struct Case {
        int canshu;
        int maxhp;
        bool survives;
        int hp;
    };
    // A revive that would restore less than 1 hp does not save the holder: a share of 0 gives
    // nothing, and half of a max hp of 1 rounds down to 0.
    const Case cases[] = {
        {70, 3000, true, 2100}, {100, 3000, true, 3000}, {0, 3000, false, 0}, {50, 1, false, 0}};
    for (const Case& c : cases) {
        auto f = fighter(c.maxhp);
        put(*f, descriptor(BT_FUHUO, c.canshu, 999));
        EXPECT_EQ(!f->hurthp(c.maxhp + 10), c.survives) << c.canshu;
        if (c.survives) {
            EXPECT_EQ(f->hp, c.hp);
            EXPECT_TRUE(f->hurthp(c.maxhp + 10));
        }
    }
}

// Two revives that have not fired both fire on the same death; the later one in the list sets hp.
TEST_F(BuffXiuluo, TwoRevivesFireTogether) {
    auto f = fighter(1000);
    put(*f, descriptor(BT_BAINIAOXL, 7, 999));
    put(*f, descriptor(BT_FUHUO, 30, 999));
    EXPECT_FALSE(f->hurthp(2000));
    // The first buff alone would restore all 1000 hp; the second then sets 30 % of it. Both are
    // spent by this one death, so the next blow kills.
    EXPECT_EQ(f->hp, 300);
    EXPECT_TRUE(f->hurthp(2000));
}

// sheyun xiuluo at level 10 and 69 % hp: a draw below 20 makes the hit deal 1 (wudi) for that hit
// only; at 70 % or in an action with the rage flag never. Every damaging hit draws for a petrify.
TEST_F(BuffXiuluo, SheyunInvincibleHitAndPetrify) {
    auto f = fighter(1000);
    auto attacker = fighter();
    passive(*f, BT_SHEYUNXIULUO, 10);
    f->hp = 690;
    vorlan::Random::shared().script({19});
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->wudi, 1);
    std::vector<buffsruct> out;
    // This draw belongs to the petrify roll, which 19 passes and 20 fails. The same afterhurt also
    // ends the invincibility.
    vorlan::Random::shared().script({20});
    f->afterhurt(attacker.get(), 1, out);
    EXPECT_EQ(f->wudi, 0);
    EXPECT_TRUE(out.empty());

    vorlan::Random::shared().script({0});
    f->beforehurt(attacker.get(), true);  // rage flag: no draw
    EXPECT_EQ(f->wudi, 0);
    EXPECT_FALSE(vorlan::Random::shared().scriptEmpty());
    // The unused 0 is removed so that it cannot answer a later draw.
    vorlan::Random::shared().clearScript();

    f->hp = 700;
    vorlan::Random::shared().script({0});
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->wudi, 0);

    // A dodged invincible hit: the next hit takes it back first.
    f->hp = 100;
    // The 0 grants the invincible hit and the 99 fails the next roll, so wudi falls back to 0 only
    // if the second beforehurt first undoes the leftover one.
    vorlan::Random::shared().script({0, 99});
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->wudi, 1);
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->wudi, 0);

    vorlan::Random::shared().script({19});
    f->afterhurt(attacker.get(), 50, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, BT_SHIHUA);
    EXPECT_EQ(out[0].gailv, 10);
    EXPECT_EQ(out[0].huihe, 1);
}

TEST_F(BuffXiuluo, SheyunBelowLevel7NeverShieldsButStillPetrifies) {
    auto f = fighter(1000);
    auto attacker = fighter();
    passive(*f, BT_SHEYUNXIULUO, 6);
    f->hp = 1;
    // A 0 is the luckiest draw there is, so the missing shield comes from the level and not from
    // the roll.
    vorlan::Random::shared().script({0});
    f->beforehurt(attacker.get(), false);
    EXPECT_EQ(f->wudi, 0);
    std::vector<buffsruct> out;
    vorlan::Random::shared().script({5});
    f->afterhurt(attacker.get(), 50, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(BuffXiuluo, YaotanCharmsOnlyTheAttackerOfTheHitThatRolledIt) {
    auto f = fighter(1000);
    auto attacker = fighter();
    passive(*f, BT_YAOTANXIULUO, 8);
    f->hp = 300;  // 30 % < 35
    std::vector<buffsruct> out;

    // At level 8 a 12 succeeds and a 13 fails. The success of the dodged hit must not survive the
    // failed roll of the next one, or the wrong hit would charm its attacker.
    vorlan::Random::shared().script({12});
    f->beforehurt(attacker.get(), false);  // dodged: no after-hurt
    vorlan::Random::shared().script({13});
    f->beforehurt(attacker.get(), false);
    f->afterhurt(attacker.get(), 10, out);
    EXPECT_TRUE(out.empty());

    vorlan::Random::shared().script({12});
    f->beforehurt(attacker.get(), false);
    f->afterhurt(attacker.get(), 10, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, BT_MEIHUO);
    EXPECT_EQ(out[0].huihe, 1);
}

TEST_F(BuffXiuluo, YaotanBonusAgainstAnyCharmedTarget) {
    auto f = fighter();
    BuffBase* b = passive(*f, BT_YAOTANXIULUO, 1);
    auto target = fighter();
    EXPECT_FALSE(b->canshengxiao(f.get(), target.get()));
    // The charm is put on directly and not by the holder, so the bonus depends only on the
    // target's state. It already works at level 1.
    put(*target, descriptor(BT_MEIHUO, 0, 1));
    EXPECT_TRUE(b->canshengxiao(f.get(), target.get()));
}

TEST_F(BuffXiuluo, MubaiOpeningImmunityLastsThreeTicks) {
    auto f = fighter();
    auto attacker = fighter();
    passive(*f, BT_MUBAIXIULUO, 1);
    // The passive adds a second buff, the immunity, which sits behind it in the list and runs out
    // on its own.
    ASSERT_EQ(f->buffs.size(), 2u);
    EXPECT_EQ(f->buffs[1]->type, BT_MIANYIALL);
    for (int control : {BT_XUANYUN, BT_BINGDONG, BT_SHIHUA, BT_HUNLUAN, BT_MEIHUO, BT_CHENMO, BT_SHAO,
                        BT_TUOLI, BT_JUSANG, BT_SHEYUN, BT_PENGSAYUN}) {
        EXPECT_FALSE(admits(control, *f, *attacker, 100)) << control;
    }
    vorlan::Random::shared().script({0, 0});  // the chance roll, then the paralysis's own draw
    // Paralysis is not covered: it gets through while the immunity is still up.
    EXPECT_TRUE(admits(BT_MABI, *f, *attacker));
    for (int i = 0; i < 3; ++i) tick(*f);
    // After three ticks only the passive is left, and a stun is admitted again.
    EXPECT_EQ(f->buffs.size(), 1u);
    EXPECT_TRUE(admits(BT_XUANYUN, *f, *attacker));
}

}  // namespace
