#pragma once
// A small world for tests of the rules: a fresh GameData with just the tables a test gives it, a
// private writable folder for saves, and a record of the tips and faults the rules logged.
//
// Use:
//   class MyTest : public DataFixture {};          // or hold a DataSandbox in your own fixture
//   TEST_F(MyTest, Something) {
//       table("Data/Data_Skill", R"({"1001": {"name": "火球"}})");   // file or member name
//       table("skilldata", someJsonValue);
//       GameData* gd = data();                      // the fresh singleton
//       ...
//       EXPECT_EQ(tips().back().text, "...");       // tips shown through the tip sink
//       EXPECT_EQ(faults(), 0);                     // assertions / missing resources logged
//   }
// Each sandbox resets the GameData singleton when it starts and again when it ends, points the
// writable folder at a new temporary folder (removed at the end) and restores the old one. Tables can
// be given as Json::Value or as JSON text; `encodeTableFile` writes an enciphered table file into the
// sandbox's resource folder for tests of the loader.
#include <gtest/gtest.h>
#include <json/json.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace vorlan::testing {

// One tip the rules showed.
struct ShownTip {
    std::string text;
    Color3B color;
};

// Parses JSON text for a test; fails the test when it is not JSON.
inline Json::Value json(std::string_view text) {
    Json::Value value;
    if (!parseJsonText(std::string(text), value)) ADD_FAILURE() << "not JSON: " << text;
    return value;
}

class DataSandbox {
  public:
    DataSandbox() {
        GameData::resetForTests();
        oldWritable_ = vorlan::files::writableDir();
        oldResources_ = vorlan::files::resourceRoot();
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("vorlan-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(root_ / "save");
        std::filesystem::create_directories(root_ / "res" / "Data");
        vorlan::files::setWritableDir((root_ / "save").string());
        vorlan::files::setResourceRoot((root_ / "res").string());
        oldSink_ = vorlan::tips::setSink([this](const std::string& text, Color3B color) {
            tips_.push_back({text, color});
        });
        vorlan::log::resetFaultCount();
        vorlan::Random::shared().clearScript();
    }
    ~DataSandbox() {
        GameData::resetForTests();
        vorlan::tips::setSink(oldSink_);
        vorlan::files::setWritableDir(oldWritable_);
        vorlan::files::setResourceRoot(oldResources_);
        vorlan::Random::shared().clearScript();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    DataSandbox(const DataSandbox&) = delete;
    DataSandbox& operator=(const DataSandbox&) = delete;

    GameData* data() const { return GameData::getIns(); }

    // Installs a table by file name ("Data/Data_Skill") or member name ("skilldata").
    void table(std::string_view name, const Json::Value& value) const {
        Json::Value* slot = data()->table(name);
        if (slot == nullptr) {
            ADD_FAILURE() << "no table named " << name;
            return;
        }
        *slot = value;
    }
    void table(std::string_view name, const char* jsonText) const { table(name, json(jsonText)); }
    void table(std::string_view name, std::string_view jsonText) const { table(name, json(jsonText)); }

    // Writes a table file into the sandbox's resources, enciphered unless `plain`.
    void encodeTableFile(const std::string& file, const std::string& jsonText, bool plain = false) const {
        std::string text = jsonText;
        if (!plain) AESEncode(text);
        vorlan::files::writeAtomic(vorlan::files::resourcePath(file), text);
    }

    // The save folder (ends with a separator) and a file in it.
    std::string writable() const { return vorlan::files::writableDir(); }
    std::string savePath(const std::string& name) const { return writable() + name; }
    std::filesystem::path root() const { return root_; }

    const std::vector<ShownTip>& tips() const { return tips_; }
    int faults() const { return vorlan::log::faultCount(); }

  private:
    std::filesystem::path root_;
    std::string oldWritable_;
    std::string oldResources_;
    vorlan::tips::Sink oldSink_;
    std::vector<ShownTip> tips_;
};

}  // namespace vorlan::testing

// A GoogleTest fixture holding one sandbox for each test.
class DataFixture : public ::testing::Test {
  protected:
    GameData* data() const { return sandbox_.data(); }
    void table(std::string_view name, const Json::Value& value) const { sandbox_.table(name, value); }
    void table(std::string_view name, const char* text) const { sandbox_.table(name, text); }
    void table(std::string_view name, std::string_view text) const { sandbox_.table(name, text); }
    vorlan::testing::DataSandbox& sandbox() { return sandbox_; }
    const std::vector<vorlan::testing::ShownTip>& tips() const { return sandbox_.tips(); }
    int faults() const { return sandbox_.faults(); }

  private:
    vorlan::testing::DataSandbox sandbox_;
};
