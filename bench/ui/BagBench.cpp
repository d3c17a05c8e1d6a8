// What opening and scrolling the item bag costs with 2,000 pieces against the same with 20, measured in
// the same run on the sample campaign's tables and layouts with the headless renderer: the bag builds
// only the rows in view, so the long list may cost at most half as much again. Exits non-zero when the
// ratio is out of bounds, so it can stand in a check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/UI/Items/UIBag.h"
#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Headless.h"
#include "engine/scene/Scene.h"

using namespace vorlan;

namespace {

constexpr double kMostRatio = 1.5;
constexpr int kFewItems = 20;
constexpr int kManyItems = 2000;
constexpr int kSabre = 11101;
// A scroll moves the grid down by one row in steps and back up, drawing each step.
constexpr int kScrollSteps = 8;
constexpr float kScrollStep = 25;

HeadlessRenderer gRenderer;
HeadlessPlatform gPlatform;

std::string resources() {
    if (const char* env = std::getenv("VORLAN_RESOURCES"); env && *env) return env;
    return VORLAN_BENCH_RESOURCES;
}

bool setUp() {
    auto& d = Director::shared();
    d.setRenderer(&gRenderer);
    d.setPlatform(&gPlatform);
    d.setDesignResolution({1024, 660}, Fit::ShowAll);
    d.setWindowPixels({1024, 660});
    files::setResourceRoot(resources());
    // The quality frames of the icons, which the main scene loads at start.
    SpriteFrameCache::shared().addAtlas("ccbResources/item.plist");
    const auto saves = std::filesystem::temp_directory_path() / ("bag-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    files::setWritableDir(saves.string());
    std::atomic<int> counter{0};
    GameData::getIns()->loaddata(counter);
    return GameData::getIns()->failedtables().empty();
}

void fillBag(int items) {
    GameData* data = GameData::getIns();
    data->equipvec.clear();
    data->gainitem(kSabre, items);
}

void BM_OpenAndScroll(benchmark::State& state) {
    fillBag(static_cast<int>(state.range(0)));
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    Director::shared().drawFrame();
    for (auto _ : state) {
        auto bag = createccb<UIBag>("UIBag");
        UIBag* shown = scene->addChild(bag);
        shown->mode = BagMode::Sell;
        shown->apendall();
        Director::shared().drawFrame();
        TableView* grid = shown->grid();
        for (int i = 0; i < 2 * kScrollSteps; ++i) {
            const float way = i < kScrollSteps ? 1.0f : -1.0f;
            grid->setContentOffset(grid->contentOffset() + Vec2{0, way * kScrollStep});
            Director::shared().drawFrame();
        }
        shown->removeFromParent();
        Director::shared().collect();
    }
    scene = nullptr;
    Director::shared().runWithScene(nullptr);
    Director::shared().collect();
}
BENCHMARK(BM_OpenAndScroll)->Arg(kFewItems)->Arg(kManyItems)->ArgName("items");

class Collect : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    if (!setUp()) {
        std::fprintf(stderr, "the sample campaign's tables did not load from %s\n", resources().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    bool ok = true;
    const auto few = collect.times.find("BM_OpenAndScroll/items:" + std::to_string(kFewItems));
    const auto many = collect.times.find("BM_OpenAndScroll/items:" + std::to_string(kManyItems));
    if (few != collect.times.end() && many != collect.times.end()) {
        const double ratio = many->second / few->second;
        std::printf("bag open and scroll: %d items / %d items = %.2f (at most %.2f)\n", kManyItems, kFewItems,
                    ratio, kMostRatio);
        ok = ratio <= kMostRatio;
    }
    GameData::resetForTests();
    Director::shared().shutdown();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
