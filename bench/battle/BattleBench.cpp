// Timing of a whole battle against a floor measured in the same run: a 20-round battle of 5
// fighters against 9 is fought and its record is built; the floor is a deep copy of that finished
// record. The battle should take at most 3 times the copy (and, far below that, fit in a frame).
// Each benchmark reports the floor, its own time and the ratio of the two (lower is better); the
// program fails when the ratio is over the target or the battle does not fit in a frame.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Battle/BattleObj.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/Data/Records/DT_army.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTarget = 3.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kOwnFighters = 5;
constexpr int kEnemyFighters = 9;

// The skills of the battle: a blockable strike, a rage skill on everyone that poisons, and a
// skill 1 for counters.
void writeSkills() {
    Json::Value skills(Json::objectValue);
    Json::Value strike(Json::objectValue);
    strike["type"] = 1;
    strike["range"] = 10000;
    strike["scope"] = 0;
    strike["mpostionType"] = 1;
    strike["hitEffct"] = "hit_1";
    skills["1"] = strike;
    skills["100"] = strike;
    Json::Value rage(Json::objectValue);
    rage["type"] = 3;
    rage["range"] = 10000;
    rage["scope"] = 3;
    rage["isbisha"] = true;
    rage["mpostionType"] = 3;
    rage["buff"] = "12:10:2,17:10:1,";
    skills["101"] = rage;
    *GameData::getIns()->table("skilldata") = skills;
}

std::unique_ptr<BattleObj> fighter(int i) {
    GameData* data = GameData::getIns();
    auto f = std::make_unique<BattleObj>();
    f->basehp = f->hp = 100000000;  // nobody falls: the battle runs all 20 rounds
    f->nuqi = 20 * i;
    f->patk = f->batk = f->matk = 5000 + 100 * i;
    f->pdef = f->bdef = f->mdef = 1000;
    f->strall = f->agiall = f->intall = 1.5f;
    f->patktf = f->batktf = f->matktf = 1.25f;
    f->pdeftf = f->bdeftf = f->mdeftf = 0.25f;
    f->baoji = 20;
    f->gedang = 15;
    f->shanbi = 10;
    f->acionid = "hero_" + std::to_string(i);
    f->normalskill = data->getSkillbyIdx(100);
    f->bishaskill = data->getSkillbyIdx(101);
    return f;
}

// Sets up and fights the battle in a prepared simulator and answers its result.
int fightOnce(BattleCtrl& battle) {
    for (int c = 0; c < kOwnFighters; ++c) battle.place(fighter(c), c, true);
    for (int c = 0; c < kEnemyFighters; ++c) battle.place(fighter(c), c, false);
    return battle.fight();
}

struct Setup {
    Setup() {
        vorlan::log::setListener([](vorlan::LogLevel, const std::string&) {});
        GameData::resetForTests();
        writeSkills();
        vorlan::Random::shared().seed(2027);
    }
};

// What the last timed run measured, judged once the benchmarks are done.
double lastRatio = 0.0;
double lastBattleMs = 0.0;
double lastFloorMs = 0.0;

double secondsPer(Clock::duration total, std::int64_t runs) {
    return std::chrono::duration<double>(total).count() / static_cast<double>(runs);
}

void BM_BattleAgainstRecordCopy(benchmark::State& state) {
    static Setup setup;
    DT_army army;
    // A simulator for each battle, prepared and freed outside the timing.
    auto prepared = [&army] {
        auto battle = std::make_unique<BattleCtrl>();
        battle->setarmy(&army);
        return battle;
    };
    auto first = prepared();
    if (fightOnce(*first) != kBattleTimeout) state.SkipWithError("the battle did not last 20 rounds");
    const Json::Value finished = first->record;

    Clock::duration battleTime{};
    Clock::duration copyTime{};
    std::int64_t runs = 0;
    for (auto _ : state) {
        auto battle = prepared();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(fightOnce(*battle));
        auto t1 = Clock::now();
        Json::Value copy = finished;
        benchmark::DoNotOptimize(copy);
        auto t2 = Clock::now();
        battleTime += t1 - t0;
        copyTime += t2 - t1;
        ++runs;
    }
    const double battleSeconds = secondsPer(battleTime, runs);
    const double floorSeconds = secondsPer(copyTime, runs);
    state.counters["battle_ms"] = battleSeconds * 1000.0;
    state.counters["floor_ms"] = floorSeconds * 1000.0;
    state.counters["ratio"] = battleSeconds / floorSeconds;
    state.counters["target"] = kTarget;
    state.counters["entries"] = static_cast<double>(finished["duilie"].size());
    lastRatio = battleSeconds / floorSeconds;
    lastBattleMs = battleSeconds * 1000.0;
    lastFloorMs = floorSeconds * 1000.0;
}
BENCHMARK(BM_BattleAgainstRecordCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ran == 0) return 0;  // a filter that picked nothing judges nothing
    // A run that measured nothing (an error skipped it) leaves no ratio and fails too.
    const bool withinRatio = lastRatio > 0.0 && lastRatio <= kTarget;
    std::printf("%-34s ratio %5.2f of the floor (%.3f ms)   at most %.1f  %s\n",
                "battle, 5 against 9, 20 rounds", lastRatio, lastFloorMs, kTarget,
                withinRatio ? "ok" : "MISSED");
    std::printf("%-34s %.3f ms   floor %.2f ms (a frame)  %s\n", "battle, 5 against 9, 20 rounds",
                lastBattleMs, kFrameMs, lastBattleMs <= kFrameMs ? "ok" : "MISSED");
    if (!withinRatio) {
        std::fprintf(stderr, "battle takes %.2f times the record copy, over the target %.1f\n", lastRatio,
                     kTarget);
        return 1;
    }
    if (lastBattleMs > kFrameMs) {
        std::fprintf(stderr, "battle takes %.2f ms, more than a frame (%.2f ms)\n", lastBattleMs, kFrameMs);
        return 1;
    }
    return 0;
}
