// Frame cost of the game's two busiest pictures, the town and a full battle, in a 1280 × 720 window with
// no display and no graphics card, drawn by the renderer the game picks there (SDL's OpenGL renderer on
// the software rasteriser; SDL_RENDER_DRIVER chooses another), and the memory the game holds over many
// page switches and battles, and the most memory the run ever held. Prints each figure beside its floor and
// exits non-zero when one misses it.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Shell/MainScene.h"
#include "bench/GameWindow.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/desktop/Desktop.h"
#include "engine/scene/Director.h"

using namespace vorlan;
using Clock = std::chrono::steady_clock;

namespace {

constexpr Size kWindow{1280, 720};
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kMostShareOfFrame = 0.5;  // at least half of each frame to spare
constexpr int kMeasuredFrames = 600;
constexpr int kSwitches = 200;
constexpr long kMostGrowthKb = 16 * 1024;
// The whole game, its pictures and the graphics driver's share, stays under this.
constexpr long kMostPeakKb = 300 * 1024;
constexpr int kLeader = 11001;
constexpr int kHeroes[] = {11002, 11003, 11004, 11005};

struct Figures {
    double meanMs = 0, worstTenthMs = 0;
};

// Mean and the mean of the slowest tenth of the frames.
Figures summarise(std::vector<double> ms) {
    Figures f;
    for (double m : ms) f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end(), std::greater<>());
    const std::size_t tenth = std::max<std::size_t>(1, ms.size() / 10);
    for (std::size_t i = 0; i < tenth; ++i) f.worstTenthMs += ms[i];
    f.worstTenthMs /= static_cast<double>(tenth);
    return f;
}

// Steps the game one frame and draws and presents it; answers the milliseconds it took.
double frame() {
    const auto start = Clock::now();
    Director::shared().stepFrames(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The most the process has held in memory so far (VmHWM), or 0 when it cannot be read.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// The campaign army with the most monsters.
int busiestArmy(GameData& data) {
    const Json::Value& armies = *data.table("Data/Data_Army");
    int best = 0, most = -1;
    for (const auto& id : armies.getMemberNames()) {
        int count = 0;
        for (const auto& m : armies[id]["monsters"]) count += m.isInt() && m.asInt() != 0;
        if (count > most) {
            most = count;
            best = std::atoi(id.c_str());
        }
    }
    return best;
}

// A new game with the leader and four more heroes in the formation in use.
void startGame(GameData& data) {
    std::atomic<int> counter{0};
    data.loaddata(counter);
    data.newgame(kLeader, "潮生");
    DT_zhenxing* formation = data.getcurrentzhenzheng();
    for (int id : kHeroes) {
        data.pushactor(id);
        ActorObj* hero = data.actorcangkuvec.back().get();
        data.actorcangku(hero, false);
        if (formation) formation->append(hero, -1);
    }
}

// Fights the army and puts its playback over the main scene; answers the playback.
UIBattleMain* startBattle(int army) {
    static DT_army record;
    record.init(army);
    BattleCtrl* battle = BattleCtrl::getIns();
    battle->setarmy(&record);
    battle->start();
    auto playback = UIBattleMain::create();
    UIBattleMain* shown = playback.get();
    MainScene::getIns()->addChild(playback, MainScene::kZOverlay);
    return shown;
}

bool report(const char* what, const Figures& f) {
    const double floor = kFrameBudgetMs * kMostShareOfFrame;
    const bool ok = f.meanMs <= floor;
    std::printf("%-34s mean %6.2f ms  slowest tenth %6.2f ms  floor %5.2f ms  %s\n", what, f.meanMs,
                f.worstTenthMs, floor, ok ? "ok" : "MISSED");
    return ok;
}

}  // namespace

int main() {
    bench::GameWindow window =
        bench::openGameWindow("bench_game", "vorlan-frames", kWindow, VORLAN_BENCH_RESOURCES);
    if (!window.desktop) return 2;
    const std::filesystem::path& saves = window.saves;
    Random::shared().seed(7);
    GameData& data = *GameData::getIns();
    startGame(data);
    MainScene::fitscreen(kWindow);
    Director::shared().runWithScene(MainScene::createScene());
    MainScene* main = MainScene::getIns();
    bool ok = true;

    main->changeLayer(LT_TOWN, 1, false);
    for (int i = 0; i < 60; ++i) frame();
    std::vector<double> town;
    for (int i = 0; i < kMeasuredFrames; ++i) town.push_back(frame());
    ok &= report("town, 1280 x 720", summarise(town));

    const int army = busiestArmy(data);
    std::vector<double> fight;
    UIBattleMain* playback = startBattle(army);
    for (int i = 0; i < kMeasuredFrames && playback->running(); ++i) fight.push_back(frame());
    ok &= report(("battle of army " + std::to_string(army) + ", 1280 x 720").c_str(), summarise(fight));
    // A playback still running is closed, as the player's skip would: its pictures go with the next page.
    playback->removeFromParent();

    // Memory: the first switches warm the caches; the rest must not keep growing.
    auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            main->changeLayer(i % 2 ? LT_TOWN : LT_COPY, 1, false);
            for (int f = 0; f < 3; ++f) frame();
            UIBattleMain* shown = startBattle(army);
            for (int f = 0; f < 3; ++f) frame();
            shown->removeFromParent();
            frame();
        }
    };
    cycle(50);
    const long before = residentKb();
    cycle(kSwitches);
    const long growth = residentKb() - before;
    const bool flat = growth <= kMostGrowthKb;
    std::printf("%-34s grew %6ld KiB over %d more   floor %5ld KiB  %s\n",
                "memory, page switches and battles", growth, kSwitches, kMostGrowthKb,
                flat ? "ok" : "MISSED");
    ok &= flat;
    const long peak = peakResidentKb();
    const bool small = peak > 0 && peak <= kMostPeakKb;
    std::printf("%-34s peak %6ld MiB                floor %5ld MiB  %s\n", "memory, the whole run",
                peak / 1024, kMostPeakKb / 1024, small ? "ok" : "MISSED");
    ok &= small;

    window.desktop.reset();
    std::filesystem::remove_all(saves);
    return ok ? 0 : 1;
}
