// How a table's cost grows with its rows: a reload and a scroll of 10,000 rows against the same of 100,
// measured in the same run; and that a frame of unchanged labels rasterises nothing.
// Exits non-zero when a ratio is out of bounds, so it can stand in a check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Headless.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace vorlan;

namespace {

// A long table may cost this much more than a short one and still count as "as fast".
constexpr double kMostRowRatio = 1.5;
constexpr float kRowHeight = 100;
constexpr Size kView{400, 400};

HeadlessRenderer gRenderer;

// Rows like the game's lists: a frame, an icon and two lines of text.
class Rows : public TableSource {
  public:
    explicit Rows(int count, bool same) : count_(count), same_(same) {}
    int cellCount(TableView&) override { return count_; }
    Size cellSize(TableView&) override { return {kView.width, kRowHeight}; }
    bool sameSize(TableView&) override { return same_; }
    TableViewCell* cellAt(TableView& table, int index) override {
        TableViewCell* cell = table.freshCell();
        auto frame = cell->addChild(Sprite::create("frame.png"));
        frame->setPosition(50, 50);
        cell->addChild(Sprite::create("icon.png"))->setPosition(50, 50);
        cell->addChild(Label::create("水手 " + std::to_string(index), "Arial", 20))->setPosition(200, 70);
        cell->addChild(Label::create("等级 " + std::to_string(index % 90), "Arial", 18))
            ->setPosition(200, 30);
        return cell;
    }

  private:
    int count_;
    bool same_;
};

struct Table {
    Table(int rows, bool same) : source(rows, same) {
        scene = Scene::create();
        Director::shared().runWithScene(scene);
        table = scene->addChild(TableView::create(&source, kView));
        table->reloadData();
    }
    ~Table() {
        scene = nullptr;
        Director::shared().runWithScene(nullptr);
        Director::shared().collect();
    }
    Rows source;
    Ptr<Scene> scene;
    TableView* table = nullptr;
};

void setUp() {
    gRenderer.addImage("frame.png", 90, 90);
    gRenderer.addImage("icon.png", 80, 80);
    Director::shared().setRenderer(&gRenderer);
}

void BM_Reload(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        t.table->reloadData();
        Director::shared().collect();
    }
}
BENCHMARK(BM_Reload)->ArgsProduct({{100, 10000}, {1, 0}})->ArgNames({"rows", "same"});

void BM_Scroll(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)), state.range(1) != 0);
    // Moves a row and a half each time, back and forth over the first 100 rows so both tables do the same
    // work.
    float step = kRowHeight * 1.5f, travelled = 0, way = 1;
    for (auto _ : state) {
        if (travelled > 90 * kRowHeight || travelled < 0) way = -way;
        travelled += way * step;
        t.table->setContentOffset(t.table->contentOffset() + Vec2{0, way * step});
        Director::shared().collect();
    }
}
BENCHMARK(BM_Scroll)->ArgsProduct({{100, 10000}, {1, 0}})->ArgNames({"rows", "same"});

void BM_UnchangedLabels(benchmark::State& state) {
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    for (int i = 0; i < 30; ++i)
        scene->addChild(Label::create("金币 " + std::to_string(i * 1000), "Arial", 20))
            ->setPosition(100, 20 * i);
    Director::shared().drawFrame();
    int before = gRenderer.rasterized();
    for (auto _ : state) Director::shared().drawFrame();
    state.counters["rasterised"] = gRenderer.rasterized() - before;
    scene = nullptr;
    Director::shared().runWithScene(nullptr);
    Director::shared().collect();
}
BENCHMARK(BM_UnchangedLabels);

// Keeps each run's time per iteration by name, besides printing as usual.
class Collect : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            for (const auto& [k, c] : r.counters) counters[r.benchmark_name() + "/" + k] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> counters;
};

bool within(const Collect& c, const std::string& name, const std::string& same, bool held = true) {
    auto shortOne = c.times.find(name + "/rows:100/same:" + same);
    auto longOne = c.times.find(name + "/rows:10000/same:" + same);
    if (shortOne == c.times.end() || longOne == c.times.end()) return true;  // filtered out
    double ratio = longOne->second / shortOne->second;
    if (!held) {
        std::printf("%s same:%s  10000 rows / 100 rows = %.2f (linear by nature: shown, not held)\n",
                    name.c_str(), same.c_str(), ratio);
        return true;
    }
    std::printf("%s same:%s  10000 rows / 100 rows = %.2f (at most %.2f)\n", name.c_str(), same.c_str(),
                ratio, kMostRowRatio);
    return ratio <= kMostRowRatio;
}

}  // namespace

int main(int argc, char** argv) {
    setUp();
    benchmark::Initialize(&argc, argv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    bool ok = within(collect, "BM_Reload", "1") && within(collect, "BM_Scroll", "1") &&
              within(collect, "BM_Scroll", "0");
    // Reloading with a size per row asks each row once: linear by nature, so it is shown but not held to the
    // ratio.
    within(collect, "BM_Reload", "0", false);
    if (auto it = collect.counters.find("BM_UnchangedLabels/rasterised"); it != collect.counters.end()) {
        std::printf("unchanged labels rasterised again: %.0f\n", it->second);
        ok = ok && it->second == 0;
    }
    Director::shared().shutdown();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
