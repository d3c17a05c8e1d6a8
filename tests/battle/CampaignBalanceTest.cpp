// The sample campaign's fights are tuned for a new player. A player who follows the story, puts the
// heroes it gives into the formation, wears what the tasks hand out and stands at the level the story's
// experience brings wins every army of the story road with a high chance; a new captain who has only
// done what the opening talks ask wins the first story fight, and the armies before it alone; the first
// tower floors fall after chapter 1 and the tower grows steadily harder; a lone leader who upgrades
// nothing loses by chapter 3. Every fight is the real simulator on the built tables, seeded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArmiesPerCopy = 5;
constexpr int kFights = 20;            // seeds per army
constexpr double kHighChance = 0.8;    // what "wins with a high chance" means
constexpr double kLosingChance = 0.5;  // below this the player loses the fight more often than not
constexpr int kLastChapter = 3;
constexpr int kFirstGuard = 9001;  // the tower's first floor; each floor has its own guard
constexpr int kLastGuard = 9320;
constexpr int kGuardStep = 8;         // floors between the guards looked at when the growth is measured
constexpr double kTowerNoise = 0.15;  // a guard may look this much easier than the one before it
constexpr int kEquipSlots = 7;

// The built resources: VORLAN_RESOURCES in the environment, else resources/ of the build folder that
// holds this test program (<build>/tests/battle/test_battle).
std::string builtResources() {
    if (const char* env = std::getenv("VORLAN_RESOURCES"); env && *env) return env;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / ".." / "resources").lexically_normal().string();
}

// How a player develops along the story.
enum class Player {
    Intended,         // levels the formation, places the heroes the story gives, wears the task items
    UpgradesNothing,  // the leader alone, wearing nothing
};

// One army of the story road, with the chance the player had of beating it there.
struct Fight {
    int army = 0;
    int chapter = 0;
    int leaderLevel = 0;
    double winRate = 0;
};

std::string describe(const Fight& f) {
    return std::to_string(f.army) + " (chapter " + std::to_string(f.chapter) + ", leader level " +
           std::to_string(f.leaderLevel) + "): " + std::to_string(f.winRate);
}

// The chance of beating an army as the player stands, over kFights seeds.
double winRate(int armyId, bool tower) {
    int wins = 0;
    for (int seed = 1; seed <= kFights; ++seed) {
        DT_army army;
        army.init(armyId);
        vorlan::Random::shared().seed(static_cast<std::uint32_t>(armyId * 100 + seed));
        BattleCtrl* battle = BattleCtrl::getIns();
        battle->setarmy(&army);
        battle->isjianyu = tower;
        if (battle->start() == kBattleWin) ++wins;
    }
    return static_cast<double>(wins) / kFights;
}

// A new game walked along the story chain, task by task and army by army. Each story army is first
// measured (when `measure` says so), then beaten once for its rewards, as the pre-battle panel grants
// them; the random drops are left out, so the road must be won without luck.
class StoryWalk {
  public:
    using Measure = std::function<bool(const Fight&)>;  // answers false to stop the walk

    StoryWalk(int leader, Player player) : player_(player) {
        data_ = GameData::getIns();
        data_->newgame(leader, "潮生");
    }

    // afterChapterOne runs once, when chapter 1's last task has been handed in.
    void walk(const Measure& measure, const std::function<void()>& afterChapterOne = {}) {
        DT_task* task = data_->task.get();
        while (task->taskstate != DT_task::kStateEnded) {
            task->accept();
            if (task->taskType == DT_task::kTypeArmy) {
                DT_army keyArmy;
                keyArmy.init(task->key);
                for (int k = 1; k <= kArmiesPerCopy; ++k) {
                    const int id = 1000 + (keyArmy.getcopyID() - 1) * 100 + k;
                    prepare();
                    if (measure &&
                        !measure(Fight{id, task->chapterId, data_->mainactor->getLv(), winRate(id, false)}))
                        return;
                    settle(id);
                }
                task->taskstate = DT_task::kStateCanHandIn;
            }
            const int chapter = task->chapterId;
            task->jiaofu();
            if (chapter == 1 && task->chapterId != 1 && afterChapterOne) {
                prepare();
                afterChapterOne();
            }
        }
        prepare();
    }

  private:
    void settle(int armyId) {
        DT_army army;
        army.init(armyId);
        data_->addmoney(army.getJingzhu());
        data_->addyueli(army.getexperence());
        DT_zhenxing* formation = data_->getcurrentzhenzheng();
        for (int c = 0; c < DT_zhenxing::kCells; ++c)
            if (ActorObj* hero = formation->findactorbypos(c)) hero->gainexp(army.getExp());
        if (army.getheroDrop() != 0) data_->pushactor(army.getheroDrop());
    }

    // What the intended player does between fights; the other one does nothing.
    void prepare() {
        if (player_ == Player::UpgradesNothing) return;
        while (!data_->actorcangkuvec.empty()) data_->actorcangku(data_->actorcangkuvec.front().get(), false);
        DT_zhenxing* formation = data_->getcurrentzhenzheng();
        while (formation->canshengjilv() && formation->canshengjiyueli()) formation->shengji();
        placeHeroes(*formation);
        wearEquipment(*formation);
    }

    // The strongest heroes of the roster stand in the open cells beside the leader: the highest
    // level first, then the better record, then the one that came first.
    void placeHeroes(DT_zhenxing& formation) {
        std::vector<ActorObj*> roster;
        for (auto& h : data_->actorvec)
            if (h.get() != data_->mainactor) roster.push_back(h.get());
        std::stable_sort(roster.begin(), roster.end(), [](ActorObj* a, ActorObj* b) {
            if (a->getLv() != b->getLv()) return a->getLv() > b->getLv();
            return a->getActor()->getStarLevel() > b->getActor()->getStarLevel();
        });
        for (int c = 0; c < DT_zhenxing::kCells; ++c) {
            ActorObj* h = formation.findactorbypos(c);
            if (h && h != data_->mainactor) formation.append(nullptr, c);
        }
        const std::size_t room = formation.getopen().size() - 1;
        for (std::size_t i = 0; i < roster.size() && i < room; ++i) formation.append(roster[i], -1);
    }

    // Each placed hero, the leader first, wears the best piece of each slot that its level allows.
    void wearEquipment(DT_zhenxing& formation) {
        std::vector<ActorObj*> wearers{data_->mainactor};
        for (const auto& [cell, hero] : formation.getactors())
            if (hero != data_->mainactor) wearers.push_back(hero);
        for (ActorObj* hero : wearers) {
            for (int slot = 1; slot <= kEquipSlots; ++slot) {
                EquipObj* best = nullptr;
                for (auto& piece : data_->equipvec) {
                    if (static_cast<int>(piece->gettype()) != slot || !hero->canwear(piece->getlvlimit()))
                        continue;
                    if (!best || piece->getQuality() > best->getQuality()) best = piece.get();
                }
                EquipObj* worn = hero->getEquip(slot);
                if (best && (!worn || best->getQuality() > worn->getQuality())) hero->equip(best);
            }
        }
    }

    GameData* data_ = nullptr;
    Player player_;
};

// The campaign's tables loaded into a fresh game data with its own save folder; a logged fault fails
// the test.
class CampaignBalance : public ::testing::Test {
  protected:
    void SetUp() override {
        saves_ = fs::temp_directory_path() / ("vorlan-balance-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(saves_);
        fs::create_directories(saves_);
        previousRoot_ = vorlan::files::resourceRoot();
        vorlan::files::setResourceRoot(builtResources());
        vorlan::files::setWritableDir(saves_.string());
        previousListener_ = vorlan::log::setListener([this](vorlan::LogLevel level, const std::string& text) {
            if (level == vorlan::LogLevel::Assertion || level == vorlan::LogLevel::MissingResource ||
                level == vorlan::LogLevel::Error)
                faults_.push_back(text);
        });
        GameData::resetForTests();
        std::atomic<int> counter{0};
        GameData::getIns()->loaddata(counter);
        ASSERT_TRUE(GameData::getIns()->failedtables().empty());
    }
    void TearDown() override {
        vorlan::log::setListener(previousListener_);
        EXPECT_TRUE(faults_.empty()) << ::testing::PrintToString(faults_);
        GameData::resetForTests();
        vorlan::files::setResourceRoot(previousRoot_);
        fs::remove_all(saves_);
    }

    fs::path saves_;
    std::string previousRoot_;
    vorlan::log::Listener previousListener_;
    std::vector<std::string> faults_;
};

class StoryRoad : public CampaignBalance, public ::testing::WithParamInterface<int> {};

// Whichever leader the player picks, every army of the story road falls with a high chance, and after
// chapter 1 the tower's first floors do too.
TEST_P(StoryRoad, EveryArmyAndTheFirstTowerFloorsAreWonWithAHighChance) {
    StoryWalk walk(GetParam(), Player::Intended);
    std::vector<Fight> road;
    double firstFloors = -1;
    walk.walk(
        [&](const Fight& f) {
            road.push_back(f);
            return true;
        },
        [&] { firstFloors = winRate(kFirstGuard, true); });

    ASSERT_EQ(road.size(), 45u) << "nine copies of five armies";
    EXPECT_EQ(road.back().chapter, kLastChapter);
    for (const Fight& f : road) EXPECT_GE(f.winRate, kHighChance) << describe(f);
    EXPECT_GE(firstFloors, kHighChance) << "the tower's first floor after chapter 1";
}

INSTANTIATE_TEST_SUITE_P(EveryLeader, StoryRoad, ::testing::Range(11001, 11007));

// A new captain who has done only what the opening talks ask: handed in the tasks before the first
// fight task, and then, for the first story fight, invited the hero those tasks gave from the tavern's
// storage, placed him in the formation and put on the gear they gave. The armies the tracker sends him
// to before that fight (the copy's road up to its army) fall to the captain alone, as he stands, and
// the first story fight falls to the captain with his new hero and gear. Hero and gear are read from
// the task rows.
class OpeningRoad : public CampaignBalance, public ::testing::WithParamInterface<int> {};

TEST_P(OpeningRoad, TheCaptainAloneWinsTheRoadToTheFirstStoryFightAndWithTheOpeningsGiftsThatFight) {
    GameData* data = GameData::getIns();
    data->newgame(GetParam(), "潮生");
    DT_task* task = data->task.get();
    std::vector<int> heroes, gear;
    while (task->taskstate != DT_task::kStateEnded) {
        task->accept();
        if (task->taskType == DT_task::kTypeArmy) break;
        if (task->reward_yingxiong != 0) heroes.push_back(task->reward_yingxiong);
        for (int id : task->reward_items)
            if (GameData::itemkind(id) == ItemKind::Equip) gear.push_back(id);
        task->jiaofu();
    }
    ASSERT_EQ(task->taskType, DT_task::kTypeArmy) << "the story has a fight task";
    ASSERT_FALSE(heroes.empty()) << "the opening tasks give a hero";
    ASSERT_FALSE(gear.empty()) << "the opening tasks give gear";
    const int first = task->key;

    // The road of the copy up to the first fight, from its first army.
    std::vector<int> road;
    DT_army keyArmy;
    keyArmy.init(first);
    for (int id = keyArmy.getarmiesBefore(); id != 0;) {
        road.insert(road.begin(), id);
        DT_army before;
        before.init(id);
        id = before.getarmiesBefore();
    }
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    for (int id : road) {
        EXPECT_GE(winRate(id, false), kHighChance)
            << "army " << id << " before the first story fight, captain alone at level "
            << data->mainactor->getLv();
        DT_army army;
        army.init(id);
        data->addmoney(army.getJingzhu());
        data->addyueli(army.getexperence());
        data->mainactor->gainexp(army.getExp());
    }

    for (int heroId : heroes) {
        ActorObj* hero = nullptr;
        for (auto& h : data->actorcangkuvec)
            if (h->getActor()->getId() == heroId) hero = h.get();
        ASSERT_NE(hero, nullptr) << "hero " << heroId << " waits in the tavern's storage";
        data->actorcangku(hero, false);
        formation->append(hero, -1);
        ASSERT_TRUE(formation->includeactor(hero)) << "hero " << heroId << " finds an open cell";
    }
    for (int id : gear) {
        EquipObj* piece = nullptr;
        for (auto& p : data->equipvec)
            if (p->getId() == id) piece = p.get();
        ASSERT_NE(piece, nullptr) << "gear " << id << " is in the bag";
        bool worn = false;
        for (const auto& [cell, hero] : formation->getactors())
            if (!worn && hero->canwear(piece->getlvlimit())) worn = hero->equip(piece);
        EXPECT_TRUE(worn) << "gear " << id << " fits someone of the formation";
    }
    EXPECT_GE(winRate(first, false), kHighChance)
        << "the first story fight, army " << first << ", leader level " << data->mainactor->getLv();
}

INSTANTIATE_TEST_SUITE_P(EveryLeader, OpeningRoad, ::testing::Range(11001, 11007));

// At the end of the story the tower's first guards fall, each guard is at least about as hard as the
// one before it, and the top of the tower is out of reach.
TEST_F(CampaignBalance, TheTowerGrowsSteadilyHarder) {
    StoryWalk walk(11001, Player::Intended);
    walk.walk({});
    std::vector<double> rates;
    for (int guard = kFirstGuard; guard <= kLastGuard; guard += kGuardStep) {
        rates.push_back(winRate(guard, true));
        if (rates.back() == 0) break;  // nothing above it is easier
    }
    ASSERT_FALSE(rates.empty());
    EXPECT_GE(rates.front(), kHighChance);
    EXPECT_EQ(rates.back(), 0) << "a guard the story's player cannot beat";
    EXPECT_GE(rates.size(), 5u) << "the story's player climbs well past the first floors";
    for (std::size_t i = 1; i < rates.size(); ++i)
        EXPECT_LE(rates[i], rates[i - 1] + kTowerNoise) << "guard " << kFirstGuard + i * kGuardStep;
    EXPECT_LE(winRate(kLastGuard, true), 0.0);
}

// A leader who stays alone and wears nothing loses a story fight by chapter 3.
TEST_F(CampaignBalance, APlayerWhoUpgradesNothingLosesByChapterThree) {
    StoryWalk walk(11001, Player::UpgradesNothing);
    Fight lost;
    walk.walk([&](const Fight& f) {
        if (f.winRate >= kLosingChance) return true;
        lost = f;
        return false;
    });
    ASSERT_NE(lost.army, 0) << "the lone leader won every fight";
    EXPECT_LE(lost.chapter, kLastChapter) << describe(lost);
}

}  // namespace
