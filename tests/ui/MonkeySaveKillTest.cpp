// The process killed at random moments while it saves: a child saves the game in a loop, each time with
// other balances, and is killed outright; after every kill the save (and its backup) still loads, and
// holds one of the states the child saved. VORLAN_SAVE_KILLS sets how many kills (a short run by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kShortRun = 100;
constexpr int kLeader = 11001;
constexpr int kFirstMoney = 1000;

class MonkeySaveKill : public ::testing::Test {
  protected:
    void SetUp() override {
        saves = std::filesystem::temp_directory_path() / ("vorlan-savekill-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        files::setWritableDir(saves.string());
        // A line for each of thousands of saves says nothing; the faults are still counted.
        oldListener = log::setListener([](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) std::fprintf(stderr, "%s\n", text.c_str());
        });
        files::setResourceRoot(testResources());
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->failedtables().empty());
        data->newgame(kLeader, "潮生");
        // A save of some size: items of several kinds and a pet.
        for (const auto* table : {&data->equipdata, &data->gemdata, &data->itemusedata, &data->shizhuangdata})
            for (const auto& key : table->getMemberNames()) data->gainitem(std::atoi(key.c_str()), 1);
        for (const auto& key : data->petdata.getMemberNames()) data->pushpet(std::atoi(key.c_str()));
        data->setMoney(kFirstMoney);
        ASSERT_FALSE(data->save(false).empty());
        ASSERT_FALSE(data->save(true).empty());
        const char* kills = std::getenv("VORLAN_SAVE_KILLS");
        runs = kills && *kills ? std::atoi(kills) : kShortRun;
    }
    void TearDown() override {
        log::setListener(oldListener);
        GameData::resetForTests();
        std::filesystem::remove_all(saves);
    }

    // The child: tells the parent it runs, then saves main file and backup in turn with a new balance
    // each time, until it is killed. It never returns.
    [[noreturn]] void saveForever(int ready) {
        const char go = 1;
        if (::write(ready, &go, 1) != 1) ::_exit(2);
        for (int money = kFirstMoney + 1;; ++money) {
            data->setMoney(money);
            if (data->save(money % 2 == 0).empty()) ::_exit(3);
        }
    }

    // Forks a saving child and kills it after a random pause; answers false when it died otherwise.
    bool killWhileSaving(std::mt19937& dice) {
        int pipe[2];
        if (::pipe(pipe) != 0) return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            saveForever(pipe[1]);
        }
        ::close(pipe[1]);
        char go = 0;
        const bool started = ::read(pipe[0], &go, 1) == 1;
        ::close(pipe[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(dice() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::filesystem::path saves;
    GameData* data = nullptr;
    int runs = 0;
    log::Listener oldListener;
};

TEST_F(MonkeySaveKill, EveryKillLeavesASaveThatLoads) {
    std::mt19937 dice(20261229);
    int last = kFirstMoney;
    int midWrite = 0;
    for (int kill = 0; kill < runs; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(killWhileSaving(dice)) << "the saving child died by itself";
        // A file left half-written beside the save shows the kill came in the middle of a write.
        bool torn = false;
        for (const char* name : {GameData::kSaveName, GameData::kBackupName})
            torn = std::filesystem::remove(saves / (std::string(name) + ".tmp")) || torn;
        midWrite += torn ? 1 : 0;
        for (bool backup : {false, true}) {
            log::resetFaultCount();
            ASSERT_TRUE(data->load(backup)) << (backup ? "the backup" : "the save") << " does not load";
            EXPECT_EQ(log::faultCount(), 0);
            // Each child starts from the parent's state, so every loaded balance is one a child saved.
            EXPECT_GE(data->getMoney(), kFirstMoney);
            ASSERT_NE(data->mainactor, nullptr);
            EXPECT_EQ(data->name, "潮生");
            last = std::max(last, data->getMoney());
        }
        data->setMoney(kFirstMoney);
    }
    std::printf("%d kills, %d in the middle of a write, up to %d saves before a kill\n", runs, midWrite,
                (last - kFirstMoney));
    // Some kills came after many saves, so the run did save over the files again and again.
    EXPECT_GT(last, kFirstMoney + 1);
    for (const auto& entry : std::filesystem::directory_iterator(saves))
        EXPECT_EQ(entry.path().filename().string().find("refused"), std::string::npos) << entry.path();
}

}  // namespace
