// Damaged saves through the loader: every case the fuzzer kept (each once broke it), then a seeded run
// of mutations of a real save (values of the wrong type or out of range, members lost, bytes flipped).
// Nothing crashes, and a save the loader accepts saves and loads again unchanged. VORLAN_FUZZ_RUNS sets
// the number of mutations (a short run by default).
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Classes/Data/GameData.h"
#include "tests/fuzz/SaveInput.h"

namespace {

constexpr int kShortRun = 400;
constexpr int kLeader = 11001;

class SaveFuzz : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vorlan-savefuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        oldListener = vorlan::log::setListener([](vorlan::LogLevel, const std::string&) {});
        ASSERT_TRUE(vorlan::fuzz::prepare(folder));
    }
    void TearDown() override {
        vorlan::log::setListener(oldListener);
        GameData::resetForTests();
        std::filesystem::remove_all(folder);
    }

    // The input of that kind (its first byte) and text, as the fuzzer reads it.
    static std::string input(vorlan::fuzz::InputKind kind, const std::string& text) {
        return std::string(1, kind == vorlan::fuzz::InputKind::PlainRecord ? '\0' : '\1') + text;
    }
    static bool feed(const std::string& input) {
        return vorlan::fuzz::loadOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }

    // A save of some breadth, made by the rules: heroes, items of every kind, pets.
    static Json::Value richRecord() {
        GameData* data = GameData::getIns();
        data->newgame(kLeader, "潮生");
        for (const auto& key : data->actordata.getMemberNames()) {
            if (data->actorvec.size() + data->actorcangkuvec.size() > 8) break;
            if (std::atoi(key.c_str()) != kLeader) data->pushactor(std::atoi(key.c_str()));
        }
        for (const Json::Value* table :
             {&data->equipdata, &data->gemdata, &data->baowudata, &data->yuansudata, &data->shizhuangdata,
              &data->emgsdata, &data->itemusedata, &data->haoganitemdata, &data->zhuangshidata,
              &data->zuoqidata})
            for (const auto& key : table->getMemberNames()) data->gainitem(std::atoi(key.c_str()), 1);
        for (const auto& key : data->petdata.getMemberNames()) data->pushpet(std::atoi(key.c_str()));
        return data->tosaverecord();
    }

    // Every value of the tree, objects and arrays too.
    static void values(Json::Value& v, std::vector<Json::Value*>& out) {
        out.push_back(&v);
        if (v.isObject() || v.isArray())
            for (auto& child : v) values(child, out);
    }
    static Json::Value oddValue(std::mt19937& dice) {
        switch (dice() % 12) {
            case 0:
                return Json::Value();
            case 1:
                return true;
            case 2:
                return INT_MIN;
            case 3:
                return INT_MAX;
            case 4:
                return -1;
            case 5:
                return 1e300;
            case 6:
                return Json::Value::UInt64(~0ull);
            case 7:
                return "潮生";
            case 8:
                return Json::Value(Json::arrayValue);
            case 9:
                return Json::Value(Json::objectValue);
            case 10:
                return static_cast<int>(dice() % 200000) - 1000;
            default: {
                Json::Value deep(Json::arrayValue);
                deep.append(static_cast<int>(dice() % 100));
                return deep;
            }
        }
    }
    // A few changes to the tree: a value replaced, a member or element dropped, an element repeated.
    static void mutate(Json::Value& record, std::mt19937& dice) {
        const int changes = 1 + static_cast<int>(dice() % 4);
        for (int c = 0; c < changes; ++c) {
            std::vector<Json::Value*> all;
            values(record, all);
            Json::Value& target = *all[dice() % all.size()];
            const unsigned how = dice() % 4;
            if (how == 0 && target.isObject() && target.size() > 0) {
                const auto names = target.getMemberNames();
                target.removeMember(names[dice() % names.size()]);
            } else if (how == 1 && target.isArray() && target.size() > 0) {
                Json::Value removed;
                target.removeIndex(static_cast<Json::ArrayIndex>(dice() % target.size()), &removed);
            } else if (how == 2 && target.isArray() && target.size() > 0) {
                target.append(Json::Value(target[static_cast<Json::ArrayIndex>(dice() % target.size())]));
            } else if (&target != &record) {
                target = oddValue(dice);
            }
        }
    }
    // Bytes of the text flipped, cut or repeated.
    static std::string garble(std::string text, std::mt19937& dice) {
        const int changes = 1 + static_cast<int>(dice() % 6);
        for (int c = 0; c < changes && !text.empty(); ++c) {
            const std::size_t at = dice() % text.size();
            switch (dice() % 3) {
                case 0:
                    text[at] = static_cast<char>(dice());
                    break;
                case 1:
                    text.erase(at, 1 + dice() % 16);
                    break;
                default:
                    text.insert(at, text.substr(at, 1 + dice() % 32));
            }
        }
        return text;
    }

    std::filesystem::path folder;
    vorlan::log::Listener oldListener;
};

TEST_F(SaveFuzz, EveryKeptCaseLoadsOrIsRefusedSafely) {
    const std::filesystem::path kept =
        std::filesystem::path(VORLAN_SOURCE_DIR) / "tests" / "data" / "savefuzz";
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kept)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        feed(bytes);
        ++cases;
    }
    EXPECT_GT(cases, 0) << "no kept case under " << kept;
}

TEST_F(SaveFuzz, MutatedSavesNeverBreakTheLoader) {
    const Json::Value original = richRecord();
    Json::FastWriter writer;
    const std::string text = writer.write(original);
    // The fuzzer's first corpus: this save as an input, written where a person asks for it.
    if (const char* seed = std::getenv("VORLAN_FUZZ_SEED_OUT"); seed && *seed)
        std::ofstream(seed, std::ios::binary) << input(vorlan::fuzz::InputKind::PlainRecord, text);
    ASSERT_TRUE(feed(input(vorlan::fuzz::InputKind::PlainRecord, text))) << "the unchanged save is refused";
    const char* env = std::getenv("VORLAN_FUZZ_RUNS");
    const int runs = env && *env ? std::atoi(env) : kShortRun;
    std::mt19937 dice(20261229);
    int accepted = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        std::string mutated;
        if (run % 4 == 3) {
            mutated = garble(text, dice);
        } else {
            Json::Value record = original;
            mutate(record, dice);
            mutated = writer.write(record);
        }
        const std::string in = input(vorlan::fuzz::InputKind::PlainRecord, mutated);
        // Where a person asks, each input is written first, so that one that stops the run is at hand.
        if (const char* last = std::getenv("VORLAN_FUZZ_LAST"); last && *last)
            std::ofstream(last, std::ios::binary) << in;
        if (feed(in)) ++accepted;
    }
    // The run reaches past the loader's first checks: many mutated saves are taken in.
    EXPECT_GT(accepted, runs / 4);
}

}  // namespace
