// Seeded random taps and drags over the whole game, from the title on, once from a new game and once
// from a late save with a full roster, items of every kind and pets. Whatever is tapped, no balance of
// the player goes below zero, no frame hangs, and the save the run leaves loads again into the same
// state. VORLAN_MONKEY_TAPS sets how many touches each run makes (a short stretch by default);
// VORLAN_MONKEY_SEED changes the dice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Shell/UICreate.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "engine/base/Random.h"
#include "tests/TestFolder.h"
#include "tests/ui/TitleFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kShortStretch = 400;
constexpr int kLeader = 11001;
constexpr int kReport = 5000;  // a long run tells how far it got every so many touches
// A frame that takes longer than this (in real time, under the sanitizers) counts as a hang.
constexpr auto kHang = std::chrono::seconds(60);

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// Aborts the process when the run makes no progress for a while, naming the last touch.
class Watchdog {
  public:
    Watchdog()
        : thread_([this] {
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  if (std::chrono::steady_clock::now() - Clock::time_point(Clock::duration(beat_.load())) >
                      kHang) {
                      std::fprintf(stderr, "the game hung after touch %d\n", step_.load());
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    void beat(int step) {
        step_ = step;
        beat_ = Clock::now().time_since_epoch().count();
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> done_{false};
    std::atomic<int> step_{0};
    std::atomic<Clock::rep> beat_{Clock::now().time_since_epoch().count()};
    std::thread thread_;
};

class MonkeyGame : public TitleTest {
  protected:
    void SetUp() override {
        TitleTest::SetUp();
        saves = freshTestFolder("vorlan-monkey");
        files::setWritableDir(saves.string());
        MainScene::setTimeService("", "");
        seed = static_cast<unsigned>(fromEnvironment("VORLAN_MONKEY_SEED", 20261229));
        Random::shared().seed(seed);
        dice.seed(seed);
        taps = fromEnvironment("VORLAN_MONKEY_TAPS", kShortStretch);
        oldListener = log::setListener([this](LogLevel level, const std::string& text) {
            const bool fault = level == LogLevel::Assertion || level == LogLevel::MissingResource;
            if (fault && faults.size() < 20) faults.push_back("touch " + std::to_string(step) + ": " + text);
        });
    }
    void TearDown() override {
        log::setListener(oldListener);
        // A random run meets what a test of one screen does not: the faults are shown, not expected away.
        expectedFaults = log::faultCount();
        EXPECT_EQ(log::faultCount(), 0) << ::testing::PrintToString(faults);
        TitleTest::TearDown();
        std::filesystem::remove_all(saves);
    }

    // The new-game page asks for a name before anything else can happen.
    void nameTheLeader() {
        auto* create = dynamic_cast<UICreate*>(main->currentPage());
        if (!create || !create->namebox()) return;
        player.tapAt(Player::middle(*create->namebox()));
        simulate::type("潮生");
        Director::shared().keyReturn();
    }

    static bool shown(const Node& n) { return n.running() && n.visibleOnStage(); }
    template <class F>
    static void walk(Node* n, const F& f) {
        if (!n) return;
        f(*n);
        for (const auto& c : n->children()) walk(c.get(), f);
    }
    // What a player would aim at: enabled buttons, and figures, item pictures and list cells.
    void aims(std::vector<Node*>& buttons, std::vector<Node*>& things) const {
        walk(Director::shared().runningScene(), [&](Node& n) {
            if (!shown(n)) return;
            if (auto* item = dynamic_cast<MenuItem*>(&n); item && item->enabled()) buttons.push_back(&n);
            if (dynamic_cast<AniSprite*>(&n) || dynamic_cast<TableViewCell*>(&n)) things.push_back(&n);
            if (auto* icon = dynamic_cast<IconItem*>(&n); icon && icon->picture())
                things.push_back(icon->picture());
        });
    }
    // The button that leaves the panel or page on top, if one shows (a player gets bored of a page).
    Node* wayOut() const {
        Node* found = nullptr;
        walk(Director::shared().runningScene(), [&](Node& n) {
            if (shown(n) && dynamic_cast<MenuItem*>(&n) && (n.name() == "mi_close" || n.name() == "mi_back"))
                found = &n;
        });
        return found;
    }
    Vec2 anywhere() {
        std::uniform_real_distribution<float> x(0, 1024), y(0, 660);
        return {x(dice), y(dice)};
    }

    // One random touch (or a pause, for walks and battles to play out).
    void touch() {
        std::vector<Node*> buttons, things;
        aims(buttons, things);
        const unsigned roll = dice() % 100;
        auto pick = [&](const std::vector<Node*>& from) { return from[dice() % from.size()]; };
        if (roll < 4 && wayOut()) {
            player.tapAt(Player::middle(*wayOut()));
        } else if (roll < 50 && !buttons.empty()) {
            player.tapAt(Player::middle(*pick(buttons)));
        } else if (roll < 65 && !things.empty()) {
            player.tapAt(Player::middle(*pick(things)));
        } else if (roll < 80) {
            player.tapAt(anywhere());
        } else if (roll < 90) {
            simulate::drag(anywhere(), anywhere(), 1 + static_cast<int>(dice() % 8));
            player.frames(1);
        } else {
            player.wait(0.5 + (dice() % 40) / 4.0);
        }
        player.frames(1 + static_cast<int>(dice() % 3));
    }

    // Every balance and stack the player holds.
    void expectNoNegativeBalance() {
        const std::pair<const char*, int> balances[] = {
            {"money", data->getMoney()},
            {"gold", data->getRmbMoney()},
            {"yueli", data->getYueli()},
            {"prestige", data->getShengwang()},
            {"gem exp", data->getBaoshiexp()},
            {"star stones", data->getXinpanexp()},
            {"shark fish", data->getShayu()},
            {"striped fish", data->getLantiaoyu()},
            {"lantern fish", data->getDenglong()},
            {"double exp", data->getShuangexp()},
            {"double money", data->getShuangjingzhu()},
            {"purple souls", data->getZihun()},
            {"blue souls", data->getLanhun()},
        };
        for (const auto& [what, amount] : balances) ASSERT_GE(amount, 0) << what << " after touch " << step;
        for (const auto& s : data->useitemvec) ASSERT_GE(s->getCount(), 0) << "an item stack, touch " << step;
        for (const auto& s : data->haoganvec) ASSERT_GE(s->getCount(), 0) << "a gift stack, touch " << step;
        ASSERT_NE(data->mainactor, nullptr) << "the leader is gone after touch " << step;
    }

    // The random run itself, from wherever the game stands.
    void play() {
        Watchdog watchdog;
        const auto began = std::chrono::steady_clock::now();
        for (step = 0; step < taps; ++step) {
            watchdog.beat(step);
            ++visits[main->currentType()];
            if (step > 0 && step % kReport == 0) {
                std::printf("touch %d\n", step);
                std::fflush(stdout);
            }
            switch (main->currentType()) {
                case LT_TITLE:
                    player.tapAt(anywhere());
                    waitOutTheTitle();
                    break;
                case LT_CREATE:
                    if (dice() % 4 == 0) nameTheLeader();
                    touch();
                    break;
                default:
                    touch();
            }
            data = GameData::getIns();
            if (data->mainactor) expectNoNegativeBalance();
            if (HasFatalFailure()) return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%d touches in %.1f s (seed %u); touches by page:", taps, seconds, seed);
        for (const auto& [page, count] : visits) std::printf(" %d:%d", static_cast<int>(page), count);
        std::printf("\n");
    }

    // The save of the run's end loads into a fresh game data and holds the same state.
    void expectTheSaveLoads() {
        if (!data->mainactor) return;  // still on the new-game page: nothing to save yet
        ASSERT_FALSE(data->save(false).empty());
        const Json::Value before = data->tosaverecord();
        GameData::resetForTests();
        GameData* loaded = GameData::getIns();
        std::atomic<int> counter{0};
        loaded->loaddata(counter);
        ASSERT_TRUE(loaded->load(false)) << "the save of the run's end does not load";
        EXPECT_EQ(loaded->tosaverecord(), before) << "the loaded save differs from the saved state";
        data = loaded;
    }

    // A late game, made by the game's own rules: every hero of the table, every item of every kind,
    // a high leader, full balances and a pet of every kind; saved as the game saves it.
    void makeLateSave() {
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->failedtables().empty());
        data->newgame(kLeader, "潮生");
        data->mainactor->setLv(60);
        for (const auto& key : data->actordata.getMemberNames()) {
            const int id = std::atoi(key.c_str());
            if (id == kLeader || data->getactorbyid(id, true)) continue;
            data->pushactor(id);
            if (ActorObj* hero = data->getactorbyid(id, true)) {
                hero->setLv(50);
                data->actorcangku(hero, false);
            }
        }
        for (Json::Value* table : {&data->equipdata, &data->gemdata, &data->baowudata, &data->yuansudata,
                                   &data->shizhuangdata, &data->emgsdata, &data->itemusedata,
                                   &data->haoganitemdata, &data->zhuangshidata, &data->zuoqidata})
            for (const auto& key : table->getMemberNames()) data->gainitem(std::atoi(key.c_str()), 3);
        for (const auto& key : data->petdata.getMemberNames()) data->pushpet(std::atoi(key.c_str()));
        data->addmoney(5'000'000);
        data->addrmbmoney(100'000);
        data->addyueli(1'000'000);
        data->addshengwang(100'000);
        data->addbaoshiexp(100'000);
        data->addxingpanexp(100'000);
        data->addzihun(10'000);
        data->addlanhun(10'000);
        data->zhangjiejindu = 2;
        ASSERT_FALSE(data->save(false).empty());
    }

    std::filesystem::path saves;
    std::mt19937 dice;
    unsigned seed = 0;
    int taps = 0;
    int step = 0;
    std::vector<std::string> faults;
    std::map<LAYERTYPE, int> visits;
    log::Listener oldListener;
};

TEST_F(MonkeyGame, RandomTouchesFromANewGameBreakNothing) {
    launch();
    play();
    if (HasFatalFailure()) return;
    expectTheSaveLoads();
}

TEST_F(MonkeyGame, RandomTouchesFromALateSaveBreakNothing) {
    makeLateSave();
    if (HasFatalFailure()) return;
    launch();
    player.tapAt({512, 330});
    waitOutTheTitle();
    ASSERT_EQ(main->currentType(), LT_TOWN) << "the late save did not load";
    play();
    if (HasFatalFailure()) return;
    expectTheSaveLoads();
}

}  // namespace
