// Pets: experience with level-ups that stop at the leader's level, evolution and its skill changes,
// feeding with scripted dice, comprehension results, the bonus to heroes and the save object.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Pets/PetObj.h"
#include "tests/data/Items2Fixture.h"

namespace {

constexpr int kTurtle = 1;  // learns 1, 2 and 8; innate skill 900
constexpr int kGull = 2;    // an accompanying pet
constexpr int kBare = 3;    // learns nothing

// Works on pets built straight from the two tables, outside the game data's own lists. Fish
// stocks, the leader and the dice are shared state that a test sets before it acts.
class PetTest : public Items2Fixture {
  protected:
    void SetUp() override {
        table("Data/Data_Pet", R"({
            "1": {"name": "小海龟", "icon": "pet1", "quality": 3, "action_tempID": 7, "base_comprehend": 3,
                  "maxSkillLv": 5, "natural_skills": 900, "maxSkillSlot": 2, "canLearnSkills": [1, 2, 8],
                  "strup": 10, "agiup": 8, "intup": 6, "vitup": 12},
            "2": {"name": "海鸥", "fuchong": true, "maxSkillSlot": 1, "maxSkillLv": 3},
            "3": {"name": "石头", "base_comprehend": 2, "maxSkillSlot": 2, "maxSkillLv": 5}
        })");
        table("Data/Data_PetSkill", R"({
            "1": {"name": "撕咬", "pro": [[6, 5]]}, "2": {"name": "硬壳", "pro": [[9, 4], [1, 20]]},
            "8": {"name": "潜水"}, "900": {"name": "长寿", "pro": [[6, 7], [1, 3]]},
            "3001": {"name": "撕咬+", "pro": [[6, 9]]}, "3002": {"name": "硬壳+"}, "3008": {},
            "4001": {}, "4002": {}, "4003": {}, "4004": {}, "4005": {}, "4006": {}, "4007": {}
        })");
        // Pet levels stop at the leader's level, so a high leader keeps that limit away from tests
        // that are not about it.
        leaderLevel(99);
    }
    std::unique_ptr<PetObj> pet(int id = kTurtle) {
        auto p = std::make_unique<PetObj>();
        p->init(id);
        return p;
    }
    // Puts a skill straight into the list, past points, free slots and the learnable list. That
    // lets a test give skill 8 to a pet whose template can learn nothing.
    void learn(PetObj& p, int skillId, int level) {
        p.skillvec.emplace_back(data()->getPetSkillbyIdx(skillId), level);
    }
};

TEST_F(PetTest, NewPetStartsAtLevelOneWithTheTemplatesPoints) {
    auto p = pet();
    EXPECT_EQ(p->getLv(), 1);
    EXPECT_EQ(p->getSkillpoint(), 3);
    EXPECT_EQ(p->getJLv(), 0);
    EXPECT_EQ(p->getStr() + p->getAgi() + p->getInt() + p->getVit(), 0);
    // Aptitude caps grow with the advancement level. At level 0 they are all 0, which is why an
    // unfed pet already counts as full below.
    EXPECT_EQ(p->getmaxstr() + p->getmaxagi() + p->getmaxint() + p->getmaxvit(), 0);
    EXPECT_TRUE(p->nengliman());
    ASSERT_NE(p->natureskill, nullptr);
    EXPECT_EQ(p->natureskill->getId(), 900);
    EXPECT_TRUE(p->skillvec.empty());
    EXPECT_FALSE(p->isfuchong());
    EXPECT_TRUE(pet(kGull)->isfuchong());
    EXPECT_EQ(pet(kGull)->natureskill, nullptr);
    EXPECT_EQ(p->getacionid(), 7);
}

TEST_F(PetTest, ExperienceRaisesLevelsButNeverPastTheLeaderAndKeepsWhatItGains) {
    struct Case {
        int leader, lv, exp, gain;
        // The expected values fit a price of 50 × level × level for the next level, and a skill
        // point at levels divisible by 5. First row: 700 + 1500 = 2200, less 800 and 1250, leaves
        // 150 at level 6.
        int lvAfter, expAfter, pointsGained;
    } cases[] = {
        {99, 4, 700, 1500, 6, 150, 1},                        // 800 to level 5 (a point), 1250 to level 6
        {99, 4, 700, 99, 4, 799, 0},                          // one short of the level
        {99, 4, 700, 100, 5, 0, 1},                           // exactly the level
        {10, 10, 4000, 1500, 10, 5500, 0},                    // at the leader's level all of it is kept
        {11, 10, 4000, 1500, 11, 500, 0},                     // one level, then the leader's level stops it
        {10, 12, 30, 100, 12, 130, 0},                        // above the leader: kept as well
        {10, 9, 0, 2000000000, 10, 1999995950, 1},            // level 10 takes 4050, the rest stays
        {10, 10, 2000000000, 2000000000, 10, 2000000000, 0},  // capped, no wrap-around
        {99, 3, 10, 0, 3, 10, 0},
        {99, 3, 10, -50, 3, 10, 0},
    };
    for (const Case& c : cases) {
        // Changes the level of the one shared leader, so each row has to set it before the pet
        // gains anything.
        leaderLevel(c.leader);
        auto p = pet();
        p->setLv(c.lv);
        p->setExp(c.exp);
        // A new pet starts with points from its template; clearing them makes the final count
        // equal the points gained.
        p->setSkillpoint(0);
        p->gainexp(c.gain);
        EXPECT_EQ(p->getLv(), c.lvAfter) << "lv " << c.lv << " exp " << c.exp << " +" << c.gain;
        EXPECT_EQ(p->getExp(), c.expAfter) << "lv " << c.lv << " exp " << c.exp << " +" << c.gain;
        EXPECT_EQ(p->getSkillpoint(), c.pointsGained) << "lv " << c.lv << " exp " << c.exp << " +" << c.gain;
    }
}

TEST_F(PetTest, KeptExperienceCountsOnceTheLeaderRises) {
    leaderLevel(10);
    auto p = pet();
    p->setLv(10);
    p->setExp(4000);
    p->gainexp(1500);
    leaderLevel(20);
    // A gain of 0 still runs the level check, so experience stored under the old limit is used
    // now: 5500 - 5000 = 500.
    p->gainexp(0);  // 5500 of 5000
    EXPECT_EQ(p->getLv(), 11);
    EXPECT_EQ(p->getExp(), 500);
}

TEST_F(PetTest, EvolutionNeedsLevelAndAdvancementExperience) {
    auto p = pet();
    p->setLv(50);
    // One short of the 820 needed at advancement level 0. The attempt must leave both the level
    // and the experience as they were.
    p->setJExp(819);
    EXPECT_FALSE(p->canjinhua());
    p->jinhua();
    EXPECT_EQ(p->getJLv(), 0);
    EXPECT_EQ(p->getJExp(), 819);

    p->gainjexp(1);
    EXPECT_TRUE(p->canjinhua());
    p->jinhua();
    EXPECT_EQ(p->getJLv(), 1);
    EXPECT_EQ(p->getJExp(), 0);
    // Caps are the template's growth times the advancement level, here 10 × 1 for strength and 12
    // × 1 for vitality.
    EXPECT_EQ(p->getmaxstr(), 10);
    EXPECT_EQ(p->getmaxvit(), 12);

    p->setJLv(11);
    EXPECT_EQ(p->getneedjinjielv(), 55);
    // An argument of -1 means the pet's current advancement level, here 11. A number from 0 up
    // asks about that level instead.
    EXPECT_EQ(p->getnextJinjieExp(-1), 4120);
    p->setJExp(4120);
    // The experience is exactly enough, so only the level decides: 54 fails and 55 passes.
    p->setLv(54);
    EXPECT_FALSE(p->canjinhua());
    p->setLv(55);
    EXPECT_TRUE(p->canjinhua());
}

TEST_F(PetTest, AdvancementFifteenStrengthensBasicSkillsAndTwentyAddsASlotAndPoints) {
    auto p = pet();
    p->setLv(100);
    learn(*p, 1, 4);
    learn(*p, 8, 2);
    p->setJLv(14);
    EXPECT_EQ(p->canlenskill(-1), (std::vector<int>{1, 2, 8}));
    // Far more than one step costs. jinhua still advances a single level and keeps the surplus,
    // which pays for the step from 19 to 20 later without a refill.
    p->setJExp(1000000);
    p->jinhua();
    EXPECT_EQ(p->getJLv(), 15);
    // The learned skill 1 is swapped for 3001 and keeps its level 4, while the learned skill 8
    // stays as it is. The list of learnable skills moves to the 3000 range for all three entries.
    EXPECT_EQ(p->skillvec[0].first->getId(), 3001);
    EXPECT_EQ(p->skillvec[0].second, 4);
    EXPECT_EQ(p->skillvec[1].first->getId(), 8);
    EXPECT_EQ(p->canlenskill(-1), (std::vector<int>{3001, 3002, 3008}));

    p->setJLv(19);
    // Remembered so that the 20 points granted by reaching advancement level 20 can be told apart
    // from those already held.
    const int points = p->getSkillpoint();
    EXPECT_EQ(p->getmaxskillsize(-1), 2);
    p->jinhua();
    EXPECT_EQ(p->getJLv(), 20);
    EXPECT_EQ(p->getSkillpoint(), points + 20);
    EXPECT_EQ(p->getmaxskillsize(-1), 3);
    EXPECT_EQ(p->getstartpoint(-1), 23);
    EXPECT_EQ(p->canlenskill(-1),
              (std::vector<int>{3001, 3002, 3008, 4001, 4002, 4003, 4004, 4005, 4006, 4007}));
    // Asking for level 0 still gives the template's own list, so the pet's current state does not
    // leak into the answer.
    EXPECT_EQ(p->canlenskill(0), (std::vector<int>{1, 2, 8}));

    // The reset forgets all skills and works the points out afresh: 20 for level 100, 3 from the
    // template and 20 for the advancement, 43 in all.
    p->chongzhi();
    EXPECT_TRUE(p->skillvec.empty());
    EXPECT_EQ(p->getSkillpoint(), 100 / 5 + 3 + 20);
}

TEST_F(PetTest, FeedingRaisesTwoDifferentAptitudesAndCutsThemToTheirCaps) {
    data()->setShayu(2);
    data()->setDenglong(1);
    auto p = pet();
    p->setJLv(2);  // caps: str 20, agi 16, int 12, vit 24
    // Two below its cap of 20, so that the gain of 21 has to be cut.
    p->setStr(18);
    // shayu: gains 12 + 9 and 12 + 0; strength (entry 0), then of agility, intelligence,
    // vitality entry 2 (vitality)
    vorlan::Random::shared().script({9, 0, 0, 2});
    p->eat(FISH_SHAYU);
    EXPECT_EQ(p->getStr(), 20);
    EXPECT_EQ(p->getVit(), 12);
    EXPECT_EQ(p->getAgi(), 0);
    EXPECT_EQ(data()->getShayu(), 1);

    // denglong: gains 8 + 7 and 8 + 1; vitality (entry 3), then of the rest entry 1 (agility)
    vorlan::Random::shared().script({7, 1, 3, 1});
    // Vitality goes from 12 + 15 = 27 down to its cap of 24; agility takes 9 and stays under 16.
    p->eat(FISH_DENGLONG);
    EXPECT_EQ(p->getVit(), 24);
    EXPECT_EQ(p->getAgi(), 9);
    EXPECT_EQ(data()->getDenglong(), 0);
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());

    p->eat(7);  // no such fish: nothing happens
    EXPECT_EQ(data()->getShayu(), 1);
}

TEST_F(PetTest, CanEatChecksTheStockOfTheKind) {
    auto p = pet();
    data()->setLantiaoyu(1);
    EXPECT_TRUE(p->caneat(FISH_LANTIAOYU));
    EXPECT_FALSE(p->caneat(FISH_DENGLONG));
    EXPECT_FALSE(p->caneat(FISH_SHAYU));
    // Kind 0 is accepted here although lantiaoyu is the only fish in stock.
    EXPECT_TRUE(p->caneat(0));
}

TEST_F(PetTest, FeedingUntilFullStopsWhenFullOrOutOfFish) {
    auto full = pet();
    full->setJLv(1);  // caps 10, 8, 6, 12
    data()->setLantiaoyu(1000);
    data()->setShayu(3);
    // No dice are scripted, so the checks have to hold for whatever is drawn. Lantiaoyu is eaten
    // first and is plentiful enough to fill the pet, so the shayu stays untouched.
    full->autoeate();
    EXPECT_TRUE(full->nengliman());
    EXPECT_EQ(full->getStr(), 10);
    EXPECT_EQ(full->getVit(), 12);
    EXPECT_GT(data()->getLantiaoyu(), 0);
    EXPECT_EQ(data()->getShayu(), 3);

    auto hungry = pet();
    // Caps of 600 and more are out of reach for four fish, so feeding ends because the stocks run
    // out.
    hungry->setJLv(100);
    data()->setLantiaoyu(2);
    data()->setDenglong(1);
    data()->setShayu(1);
    hungry->autoeate();
    EXPECT_FALSE(hungry->nengliman());
    EXPECT_EQ(data()->getLantiaoyu() + data()->getDenglong() + data()->getShayu(), 0);
}

TEST_F(PetTest, FeedingUntilFullEatsABoundedNumberOfFishOnAnAbsurdSave) {
    auto p = pet();
    p->setJLv(2000000000);  // caps beyond anything fish can fill
    data()->setLantiaoyu(2000000000);
    data()->setDenglong(5);
    data()->setShayu(5);
    p->autoeate();
    EXPECT_FALSE(p->nengliman());
    // The bound ends one call, not feeding for good: the next autoeate starts counting from zero.
    EXPECT_EQ(data()->getLantiaoyu(), 2000000000 - PetObj::kMostFishAtOnce);
    EXPECT_EQ(data()->getDenglong(), 5);
    EXPECT_EQ(data()->getShayu(), 5);

    // The bound counts all kinds together.
    data()->setLantiaoyu(PetObj::kMostFishAtOnce - 2);
    p->autoeate();
    EXPECT_EQ(data()->getLantiaoyu(), 0);
    EXPECT_EQ(data()->getDenglong(), 3);
    EXPECT_EQ(data()->getShayu(), 5);
}

TEST_F(PetTest, ComprehensionRefusesWithoutPointsOrWhenEverySkillIsFull) {
    auto p = pet();
    p->setSkillpoint(0);
    EXPECT_EQ(p->lingwu(), LINGWU_NO_POINT);

    p->setSkillpoint(4);
    // Level 5 is the template's maxSkillLv and both slots are taken, so nothing could be learned
    // or raised. The refusal comes before the point is spent.
    learn(*p, 1, 5);
    learn(*p, 2, 5);
    EXPECT_EQ(p->lingwu(), LINGWU_FULL);
    EXPECT_EQ(p->getSkillpoint(), 4);
}

TEST_F(PetTest, ComprehensionLearnsOrRaisesBySpentPointAndDraws) {
    auto p = pet();
    p->setSkillpoint(10);
    // Nothing learned: a new skill without the first draw; candidate 1 of {1, 2, 8}.
    vorlan::Random::shared().script({1});
    EXPECT_EQ(p->lingwu(), LINGWU_OK);
    ASSERT_EQ(p->skillvec.size(), 1u);
    // A slot pairs the shared skill entry with a level, and a newly learned skill starts at 1.
    EXPECT_EQ(p->skillvec[0], (PetSkillSlot{data()->getPetSkillbyIdx(2), 1}));

    // 50 is not above 50: the learned skill is raised instead.
    vorlan::Random::shared().script({50, 0});
    EXPECT_EQ(p->lingwu(), LINGWU_OK);
    EXPECT_EQ(p->skillvec[0].second, 2);

    // 51 with a free slot: a new one of {1, 8}.
    vorlan::Random::shared().script({51, 1});
    EXPECT_EQ(p->lingwu(), LINGWU_OK);
    ASSERT_EQ(p->skillvec.size(), 2u);
    EXPECT_EQ(p->skillvec[1].first->getId(), 8);

    // 99 but both slots used: raise skill 1.
    vorlan::Random::shared().script({99, 1});
    EXPECT_EQ(p->lingwu(), LINGWU_OK);
    EXPECT_EQ(p->skillvec[1].second, 2);

    // A skill at its top: the point is spent, nothing changes.
    p->skillvec[0].second = 5;
    vorlan::Random::shared().script({0, 0});
    const int points = p->getSkillpoint();
    EXPECT_EQ(p->lingwu(), LINGWU_FAILED);
    EXPECT_EQ(p->getSkillpoint(), points - 1);
    EXPECT_EQ(p->skillvec[0].second, 5);
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
}

TEST_F(PetTest, ComprehensionWithNothingLeftToLearnRaisesAndABareTemplateFailsSafely) {
    // A free slot but no learnable skill left: a draw above 50 still ends in a raise.
    auto known = pet(kBare);
    known->setSkillpoint(2);
    learn(*known, 8, 1);
    // The 51 asks for a new skill, but the candidate list is empty. The second draw then picks
    // entry 0 to raise.
    vorlan::Random::shared().script({51, 0});
    EXPECT_EQ(known->lingwu(), LINGWU_OK);
    EXPECT_EQ(known->skillvec.size(), 1u);
    EXPECT_EQ(known->skillvec[0].second, 2);

    // Nothing learned and nothing learnable: no skill to pick, the point is spent.
    auto bare = pet(kBare);
    EXPECT_EQ(bare->getSkillpoint(), 2);
    EXPECT_EQ(bare->lingwu(), LINGWU_FAILED);
    EXPECT_EQ(bare->getSkillpoint(), 1);
    EXPECT_TRUE(bare->skillvec.empty());
    EXPECT_TRUE(vorlan::Random::shared().scriptEmpty());
}

TEST_F(PetTest, BonusFromAptitudesSkillLevelsAndTheInnateSkill) {
    auto p = pet(kGull);  // no innate skill
    p->setStr(100);
    p->setAgi(41);
    p->setInt(0);
    p->setVit(7);
    // The total is cut to a whole number: 7 vitality gives 10.
    EXPECT_EQ(p->getvale(PRO_LIFE), 10);
    EXPECT_EQ(p->getvale(PRO_PHYATT), 30);
    EXPECT_EQ(p->getvale(PRO_PHYDEF), 22);
    EXPECT_EQ(p->getvale(PRO_KILATT), 12);
    EXPECT_EQ(p->getvale(PRO_KILDEF), 9);
    EXPECT_EQ(p->getvale(PRO_MAGATT), 0);
    EXPECT_EQ(p->getvale(PRO_CRIT), 0);

    auto turtle = pet();
    learn(*turtle, 1, 3);
    learn(*turtle, 2, 2);
    turtle->setStr(2000000000);
    // Strength gives three tenths. A learned skill adds its value times its level, 3 × 5, and the
    // innate skill adds its 7 once, without a level.
    EXPECT_EQ(turtle->getvale(PRO_PHYATT), 600000000 + 3 * 5 + 7);
    EXPECT_EQ(turtle->getvale(PRO_LIFE), 2 * 20 + 3);
    turtle->setVit(2000000000);
    EXPECT_EQ(turtle->getvale(PRO_LIFE), 2147483647);  // 3e9 does not wrap
}

TEST_F(PetTest, SaveObjectRoundTripsLearnedSkillsButNotTheInnateOne) {
    auto p = pet();
    p->setLv(23);
    p->setJLv(4);
    p->setExp(77);
    p->setJExp(500);
    p->setSkillpoint(6);
    p->setStr(11);
    p->setAgi(12);
    p->setInt(13);
    p->setVit(14);
    learn(*p, 2, 3);
    learn(*p, 1, 1);
    Json::Value saved;
    p->tojson(saved);
    // Ids and levels are two parallel arrays in the order of learning, not sorted by id. The
    // innate skill is left out because loading takes it from the template again.
    EXPECT_EQ(saved, vorlan::testing::json(R"({"id": 1, "lv": 23, "jlv": 4, "exp": 77, "jexp": 500,
        "skillpoint": 6, "str": 11, "agi": 12, "int": 13, "vit": 14, "skillsid": [2, 1], "skillslv": [3, 1]})"));

    PetObj back;
    back.init(saved);
    Json::Value again;
    back.tojson(again);
    EXPECT_EQ(again, saved);
    ASSERT_NE(back.natureskill, nullptr);
    EXPECT_EQ(back.natureskill->getId(), 900);
    EXPECT_EQ(back.base, p->base);
}

TEST_F(PetTest, DamagedSaveObjectsNeverThrow) {
    const char* damaged[] = {
        R"({"id": 1, "lv": "x", "skillsid": [1, 2], "skillslv": [9]})",
        R"({"id": 1, "skillsid": {"a": 1}, "skillslv": 3, "str": 1e40})",
        R"([])",
        R"(17)",
    };
    // Wrong types, oversized numbers and values that are no object at all must load without
    // throwing, and the result must still be able to answer for its bonus.
    for (const char* text : damaged) {
        PetObj p;
        EXPECT_NO_THROW(p.init(vorlan::testing::json(text))) << text;
        EXPECT_LE(p.getStr(), 2000000000) << text;
        EXPECT_NO_THROW(p.getvale(PRO_PHYATT)) << text;
    }
    PetObj shortLevels;
    shortLevels.init(vorlan::testing::json(R"({"id": 1, "skillsid": [1, 2], "skillslv": [9]})"));
    ASSERT_EQ(shortLevels.skillvec.size(), 2u);
    // The second id has no matching level. The skill is kept and its level reads as 0, so the
    // shorter array is never read past its end.
    EXPECT_EQ(shortLevels.skillvec[1].second, 0);
}

}  // namespace
