// How long a returning player waits between tapping the title and seeing the town: the real main scene,
// the real tables and an existing save, drawn by the renderer the game picks in a window with no display
// (SDL_RENDER_DRIVER chooses another renderer, SDL_VIDEODRIVER=x11 a real window), paced by the wall clock
// as the main loop paces it. The wait runs from the touch to the first frame drawn with the town page up.
// Prints the slowest of a few starts beside its floor and exits non-zero when it misses it.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "bench/GameWindow.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/desktop/Desktop.h"
#include "engine/scene/Director.h"

using namespace vorlan;
using Clock = std::chrono::steady_clock;

namespace {

constexpr Size kWindow{1280, 720};
constexpr double kFloorMs = 1000.0;
constexpr int kStarts = 3;
// A start that has not reached the town after this long has failed outright.
constexpr double kGiveUpSeconds = 30.0;
constexpr int kLeader = 11001;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// What an earlier run left: the tables read, a new game started and saved (main save and backup).
bool earlierRunSaved() {
    GameData* data = GameData::getIns();
    std::atomic<int> counter{0};
    data->loaddata(counter);
    if (!data->failedtables().empty()) return false;
    data->newgame(kLeader, "潮生");
    const bool saved = !data->save(false).empty() && !data->save(true).empty();
    Director::shared().shutdown();
    GameData::resetForTests();
    return saved;
}

// One start as the program makes it: the main scene with the title page, a few frames of it, then a tap
// in the middle of the window. Answers the milliseconds from the tap to the first frame of the town, or a
// negative number when the town never came.
double oneStart() {
    Director& director = Director::shared();
    Ptr<Scene> scene = MainScene::createScene();
    MainScene::fitscreen(director.windowPixels());
    MainScene::getIns()->changeLayer(LT_TITLE, 0, true);
    director.runWithScene(scene);
    scene = nullptr;
    for (int i = 0; i < 10; ++i) director.stepFrames(1);

    const Size pixels = director.windowPixels();
    const Vec2 middle{pixels.width / 2, pixels.height / 2};
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Director::kStep));
    const auto tapped = Clock::now();
    director.touchDown(middle);
    director.touchUp(middle);
    auto last = tapped;
    auto next = tapped + step;
    double waited = -1;
    while (msSince(tapped) < kGiveUpSeconds * 1000.0) {
        const bool townUp = MainScene::getIns()->currentType() == LT_TOWN;
        const auto now = Clock::now();
        const std::uint64_t drawnBefore = director.frames();
        director.advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (townUp && director.frames() > drawnBefore) {
            waited = msSince(tapped);
            break;
        }
        if (next > Clock::now()) std::this_thread::sleep_until(next);
        next += step;
    }
    director.shutdown();
    GameData::resetForTests();
    return waited;
}

}  // namespace

int main() {
    auto quiet = log::setListener([](LogLevel, const std::string&) {});
    bench::GameWindow window =
        bench::openGameWindow("bench_start", "vorlan-start", kWindow, VORLAN_BENCH_RESOURCES);
    if (!window.desktop) return 2;
    const std::filesystem::path& saves = window.saves;
    Random::shared().seed(7);
    if (!earlierRunSaved()) {
        std::fprintf(stderr, "bench_start: the sample campaign's tables did not load or the save failed\n");
        return 2;
    }

    double slowest = 0;
    bool reached = true;
    for (int i = 0; i < kStarts; ++i) {
        const double ms = oneStart();
        std::printf("start %d: tap on the title to the town %7.1f ms\n", i + 1, ms);
        if (ms < 0) reached = false;
        slowest = std::max(slowest, ms);
    }
    const bool ok = reached && slowest <= kFloorMs;
    std::printf("%-34s slowest %7.1f ms   floor %6.0f ms  %s\n", "title tap to town, existing save", slowest,
                kFloorMs, ok ? "ok" : "MISSED");

    window.desktop.reset();
    log::setListener(quiet);
    std::filesystem::remove_all(saves);
    return ok ? 0 : 1;
}
