// Timing of the store against a floor measured in the same run:
//  - loading the enciphered tables (over 5 MB of JSON) against JsonCpp parsing the same plain texts;
//  - saving 20 fully equipped heroes and 2,000 bag items against JsonCpp copying and writing the
//    record the save builds.
// Each benchmark reports the floor, its own time and the ratio of the two (lower is better; the
// targets are 1.5 for loading and 2.5 for saving); the program fails when a ratio is over its target.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both limits are ratios to work timed in the same loop, so a slower machine stretches both sides
// of the division.
constexpr double kMostLoadRatio = 1.5;
constexpr double kMostSaveRatio = 2.5;

// Wall time since `from`. Callers take a new start just before each part they time, so the work in
// between is not counted.
double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A folder of its own for the run's files, removed at the end.
struct Scratch {
    std::filesystem::path root;
    Scratch() {
        // The process id keeps runs going on at the same time apart. Both benchmarks of one
        // process get the same path, so one Scratch must be gone before the next is made; each
        // benchmark holds its own as a local.
        root = std::filesystem::temp_directory_path() / ("vorlan-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "res" / "Data");
        std::filesystem::create_directories(root / "save");
        // These roots are shared by the whole process, so a Scratch must exist before tables are
        // written or a save is made.
        vorlan::files::setResourceRoot((root / "res").string());
        vorlan::files::setWritableDir((root / "save").string());
    }
    ~Scratch() {
        // With an error code remove_all reports a failed removal instead of throwing, which a
        // destructor must not do; the failure is ignored.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// A table of `entries` records shaped like the game's definition tables.
std::string bigTable(int entries, int firstId) {
    Json::Value table(Json::objectValue);
    for (int i = 0; i < entries; ++i) {
        Json::Value e(Json::objectValue);
        e["name"] = "潮汐之刃·" + std::to_string(i);
        e["info"] = "一件在暴风雨中锻造的武器，据说能斩断海浪。它的主人曾是远洋船队的舵手。";
        e["itemSmall"] = "item_" + std::to_string(i) + ".png";
        e["quality"] = i % 8;
        e["sellNum"] = 1000 + i;
        e["type"] = 1 + i % 7;
        e["lvLimit"] = i % 180;
        for (const char* k : {"baseLife", "basePhyAtt", "baseKilAtt", "baseMagAtt", "basePhyDef",
                              "baseKilDef", "baseMagDef", "lifePL", "phyAttPL", "kilAttPL", "magAttPL"}) {
            // All eleven stats of an entry share one value below 5000: entry 200 gives 7400 % 5000
            // = 2400.
            e[k] = (i * 37) % 5000;
        }
        e["buff"] = "12:10:2:300,14:5:3,";
        for (int p = 0; p < 4; ++p) {
            Json::Value pair(Json::arrayValue);
            pair.append(1 + p);
            pair.append(100 * p + i % 100);
            // The first append turns the missing "pro" into an array. Entry 250 gets [1,50],
            // [2,150], [3,250] and [4,350].
            e["pro"].append(pair);
        }
        table[std::to_string(firstId + i)] = e;
    }
    return Json::FastWriter().write(table);
}

// Writes the 43 table files (the bulk in five of them) and answers their plain texts.
std::vector<std::string> writeTables() {
    std::vector<std::string> plain;
    std::size_t bytes = 0;
    int bulk = 0;
    for (const auto& file : GameData::tablefiles()) {
        const bool large = file == "Data/Data_Skill" || file == "Data/Data_Equip" ||
                           file == "Data/Data_Monster2" || file == "Data/Data_Army" ||
                           file == "Data/Data_Talk";
        // `bulk` advances only for the large tables, so their ids start at 10000, 20000 and so on
        // up to 50000, and 2600 entries each never reach the next range.
        std::string text = large ? bigTable(2600, 10000 + 10000 * bulk++) : bigTable(20, 1);
        // This table is an array, not an object keyed by id, so the generated text is replaced
        // before it is counted and kept.
        if (file == "Data/DT_zhenxing") text = R"([{"id":1,"opensort":[4,1,7,3,5]}])";
        bytes += text.size();
        plain.push_back(text);
        std::string stored = text;
        // AESEncode changes its argument in place, hence the separate copy: `plain` must keep the
        // readable JSON for the floor. Data_Talk is stored as plain text.
        if (file != "Data/Data_Talk") AESEncode(stored);
        vorlan::files::writeAtomic(vorlan::files::resourcePath(file), stored);
    }
    if (bytes < 5u * 1024 * 1024) vorlan::log::error("the generated tables are smaller than 5 MB");
    return plain;
}

// Each pass times the plain parse and then the store's load, so both sides meet the same machine
// conditions. Only the load is reported as the iteration's time; the floor goes out as a counter.
void BM_LoadTables(benchmark::State& state) {
    Scratch scratch;
    const std::vector<std::string> plain = writeTables();
    std::size_t bytes = 0;
    for (const auto& t : plain) bytes += t.size();
    double floor = 0, ours = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // A new value and reader for each text; freeing the parsed value also falls inside the
        // floor's time.
        for (const auto& text : plain) {
            Json::Value v;
            Json::Reader reader;
            benchmark::DoNotOptimize(reader.parse(text, v));
        }
        floor += seconds(start);

        // The reset comes before the clock is restarted, so dropping the previous pass's tables is
        // not charged to the load.
        GameData::resetForTests();
        std::atomic<int> counter{0};
        start = Clock::now();
        GameData::getIns()->loaddata(counter);
        const double took = seconds(start);
        ours += took;
        state.SetIterationTime(took);
        // The counter is read as soon as loaddata returns, so every table must be finished by
        // then. SkipWithError does not leave a range-for loop by itself, hence the break.
        if (counter.load() != GameData::kTableCount || !GameData::getIns()->failedtables().empty()) {
            state.SkipWithError("tables did not load");
            break;
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["floor_ms"] = 1000.0 * floor / static_cast<double>(state.iterations());
    // Both totals cover the same passes, so their quotient equals the ratio of the means.
    state.counters["ratio"] = ours / floor;
    GameData::resetForTests();
}
// Manual time makes the library use SetIterationTime instead of the whole loop body, which
// includes the floor. The fixed count keeps it from calling the function again with growing
// counts, writing all the tables each time.
BENCHMARK(BM_LoadTables)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A table of `count` entries keyed from `first`, each filled by `fill(entry, index)`.
template <class Fill>
Json::Value entries(int first, int count, Fill fill) {
    Json::Value t(Json::objectValue);
    for (int i = 0; i < count; ++i) {
        Json::Value e(Json::objectValue);
        fill(e, i);
        t[std::to_string(first + i)] = e;
    }
    return t;
}

// The definitions and the state of a late game: 20 heroes with every slot filled, 2,000 loose items.
void buildLateGame() {
    GameData::resetForTests();
    GameData* gd = GameData::getIns();
    parseJsonText(R"([{"id":1,"opensort":[4,1,7,3,5]}])", gd->zhenxingdata);
    // Ids 11001 to 11020: newgame takes the first and the loop after it pushes the other 19.
    gd->actordata = entries(11001, 20, [](Json::Value& e, int i) { e["name"] = "水手" + std::to_string(i); });
    // Equipment ids start at 11001 like the heroes', but live in their own table.
    gd->equipdata = entries(11001, 7, [](Json::Value& e, int i) {
        e["type"] = i + 1;
        e["name"] = "装备";
        e["randomPotentialityID"] = 1;
        e["maxNumPotentiality"] = 6;
        e["sellNum"] = 5000;
    });
    parseJsonText(R"({"1": {"grade": [[500,1],[800,1],[1000,1],[1500,1]],
                            "type": [[1,1],[3,1],[4,1],[5,1],[6,1],[8,1],[9,1],[11,1]]}})",
                  gd->potdata);
    gd->gemdata = entries(40001, 7, [](Json::Value& e, int i) { e["targetType"] = i + 1; });
    gd->baowudata = entries(2200001, 6, [](Json::Value& e, int i) { e["type"] = i + 1; });
    gd->yuansudata = entries(2300001, 8, [](Json::Value& e, int i) { e["type"] = i + 1; });
    gd->emgsdata = entries(80001, 1, [](Json::Value& e, int) { e["name"] = "果实"; });

    gd->newgame(11001, "船长");
    for (int id = 11002; id <= 11020; ++id) {
        gd->pushactor(id);
        // Takes the last of actorcangkuvec as the hero just pushed, so pushactor must append
        // there.
        gd->actorcangku(gd->actorcangkuvec.back().get(), false);
    }
    for (const auto& hero : gd->actorvec) {
        for (int t = 0; t < 7; ++t) {
            gd->gainitem(11001 + t, 1);
            // Here and below, back() is read right after gainitem, before anything else can be
            // appended, to get the piece just gained.
            EquipObj* piece = gd->equipvec.back().get();
            gd->gainitem(40001 + t, 1);
            // Gem and piece share the index: gem 40003 has targetType 3 and piece 11003 has type
            // 3. The gem goes in before the piece is put on.
            piece->apendgem(gd->gemvec.back().get());
            hero->equip(piece);
        }
        for (int t = 0; t < 6; ++t) {
            gd->gainitem(2200001 + t, 1);
            hero->equipbw(gd->baowuvec.back().get());
        }
        for (int t = 0; t < 8; ++t) {
            gd->gainitem(2300001 + t, 1);
            hero->equipys(gd->yuansuvec.back().get());
        }
        for (int slot = 1; slot <= 3; ++slot) {
            gd->gainitem(80001, 1);
            hero->equipemgs(gd->guoshivec.back().get(), slot);
        }
    }
    // Empties this bag so that the loose items are just the four kinds gained below: 1000 + 400 +
    // 300 + 300 = 2000.
    gd->guoshivec.clear();
    for (int i = 0; i < 1000; ++i) gd->gainitem(11001 + i % 7, 1);
    for (int i = 0; i < 400; ++i) gd->gainitem(40001 + i % 7, 1);
    for (int i = 0; i < 300; ++i) gd->gainitem(2200001 + i % 6, 1);
    for (int i = 0; i < 300; ++i) gd->gainitem(2300001 + i % 8, 1);
}

void BM_SaveLateGame(benchmark::State& state) {
    Scratch scratch;
    // Silences the log so that printing does not enter the timing; the previous listener is put
    // back at the end.
    auto quiet = vorlan::log::setListener([](vorlan::LogLevel, const std::string&) {});
    buildLateGame();
    GameData* gd = GameData::getIns();
    // Built once, outside the loop: the floor pays for copying and writing the record, not for
    // gathering it from the heroes and items.
    const Json::Value record = gd->tosaverecord();
    const std::size_t items =
        gd->equipvec.size() + gd->gemvec.size() + gd->baowuvec.size() + gd->yuansuvec.size();
    double floor = 0, ours = 0, worst = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Json::Value copy = record;
        std::string text = Json::FastWriter().write(copy);
        benchmark::DoNotOptimize(text);
        floor += seconds(start);
        bytes = text.size();

        start = Clock::now();
        benchmark::DoNotOptimize(gd->save(false));
        const double took = seconds(start);
        ours += took;
        // The mean hides a single slow save, so the slowest is reported too; it is not judged.
        worst = std::max(worst, took);
        state.SetIterationTime(took);
    }
    state.counters["heroes"] = static_cast<double>(gd->actorvec.size());
    state.counters["bag_items"] = static_cast<double>(items);
    state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["floor_ms"] = 1000.0 * floor / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = 1000.0 * worst;
    state.counters["ratio"] = ours / floor;
    GameData::resetForTests();
    vorlan::log::setListener(quiet);
}
BENCHMARK(BM_SaveLateGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Keeps each benchmark's ratio to its floor, besides printing as usual.
class Collect : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // Names carry their options, as in "BM_LoadTables/iterations:5/manual_time"; the part
            // before the first slash is the key that main asks for.
            const std::string name = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
            if (auto c = r.counters.find("ratio"); c != r.counters.end()) ratios[name] = c->second.value;
            if (auto c = r.counters.find("floor_ms"); c != r.counters.end()) floors[name] = c->second.value;
            // Must follow the ratio lookup, so that an error overrides any ratio the run still
            // reported. A ratio of -1 can never pass in judge.
            if (r.error_occurred) ratios[name] = -1;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ratios;
    std::map<std::string, double> floors;
};

// Prints a benchmark's ratio beside its target; a benchmark filtered out judges nothing.
bool judge(const Collect& c, const std::string& name, const char* what, double target) {
    const auto ratio = c.ratios.find(name);
    if (ratio == c.ratios.end()) return true;
    const auto floor = c.floors.find(name);
    // The lower bound rejects the -1 of a failed run, and a ratio that is not a number fails both
    // comparisons. Against 1.5, a ratio of 1.4 passes and 1.6 is missed.
    const bool ok = ratio->second > 0 && ratio->second <= target;
    std::printf("%-34s ratio %5.2f of the floor (%.1f ms)   at most %.1f  %s\n", what, ratio->second,
                floor == c.floors.end() ? 0.0 : floor->second, target, ok ? "ok" : "MISSED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    benchmark::Shutdown();
    bool ok = judge(collect, "BM_LoadTables", "tables load, against JsonCpp", kMostLoadRatio);
    // `&=` rather than `&&`, so the save is judged and printed even when loading has already
    // missed its target.
    ok &= judge(collect, "BM_SaveLateGame", "late-game save, against JsonCpp", kMostSaveRatio);
    return ok ? 0 : 1;
}
