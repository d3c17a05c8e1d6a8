// The content build: tunes, packing, atlases and the faults it must name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Classes/Common/Cipher.h"
#include "Classes/Common/CommonHelper.h"
#include "tests/TestFolder.h"
#include "tools/content/AtlasPacker.h"
#include "tools/content/Build.h"
#include "tools/content/Music.h"
#include "tools/content/Puppet.h"

namespace fs = std::filesystem;
using namespace vorlan::content;

namespace {

// A scratch content/ and resources/ pair, removed afterwards.
class ScratchBuild : public ::testing::Test {
  protected:
    // Only content/ is made here. The folder out/ is left to the build, so each test also shows
    // that the tool creates its own output folders.
    void SetUp() override {
        root_ = vorlan::testing::freshTestFolder("vorlan-content");
        fs::create_directories(root_ / "content");
    }
    void TearDown() override { fs::remove_all(root_); }
    // Parent folders come first because an ofstream creates no directories. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a build
    // starts.
    void put(const std::string& rel, const std::string& text) {
        fs::path p = root_ / "content" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // The 16-character key has to stay the same as the one the enciphering test below decodes
    // with.
    Build build() { return Build(root_ / "content", root_ / "out", "0123456789012345"); }
    // A file that was not written reads as an empty string, so its absence shows up when the
    // caller parses or compares the text, not here.
    std::string read(const std::string& rel) {
        std::ifstream in(root_ / "out" / rel);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root_;
};

}  // namespace

TEST(ContentMusic, PitchesAndMalformedNotes) {
    EXPECT_DOUBLE_EQ(noteFrequency("A4"), 440.0);
    // Pitches follow equal temperament from A4: C5 is three semitones up, 440 * 2^(3/12) = 523.25,
    // and Bb3 is eleven down, 440 * 2^(-11/12) = 233.08.
    EXPECT_NEAR(noteFrequency("C5"), 523.25, 0.01);
    EXPECT_NEAR(noteFrequency("Bb3"), 233.08, 0.01);
    // A rest is exactly 0 and a malformed note is negative, so a caller can tell silence from a
    // mistake.
    EXPECT_EQ(noteFrequency("R"), 0.0);
    for (const char* bad : {"H4", "C", "C#", "C45", ""}) EXPECT_LT(noteFrequency(bad), 0) << bad;

    Json::Value doc;
    ASSERT_TRUE(parseJsonText(R"({"tempo": 120, "voices": [{"notes": "A4/4 R/4 A4/2."}]})", doc));
    Tune tune;
    std::string error;
    ASSERT_TRUE(parseTune(doc, tune, error)) << error;
    // A quarter, a quarter rest and a dotted half at 120 a minute: 0.5 + 0.5 + 1.5 seconds.
    EXPECT_EQ(renderTune(tune).size(), static_cast<std::size_t>(2.5 * kSampleRate));
    EXPECT_FALSE(encodeMp3(renderTune(tune)).empty());

    // The first note has no "/length" part. The error has to quote the note itself, so that it can
    // be found in a long voice.
    ASSERT_TRUE(parseJsonText(R"({"voices": [{"notes": "A4 B4/4"}]})", doc));
    EXPECT_FALSE(parseTune(doc, tune, error));
    EXPECT_NE(error.find("A4"), std::string::npos);
}

TEST(ContentPacking, RectanglesNeverOverlapAndStayOnTheirPage) {
    std::vector<PackedRect> rects;
    // Widths run from 10 to 99 and heights from 8 to 77. The steps 37 and 53 share no factor with
    // 90 and 70, so no width or height repeats within sixty rectangles, and every run packs the
    // same set.
    for (int i = 0; i < 60; ++i) rects.push_back({10 + (i * 37) % 90, 8 + (i * 53) % 70});
    const int pages = packShelves(rects, 256, 256);
    // With a single page the comparison of pages below would never be exercised.
    ASSERT_GT(pages, 1);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto& a = rects[i];
        EXPECT_LE(a.x + a.width, 256);
        EXPECT_LE(a.y + a.height, 256);
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const auto& b = rects[j];
            // Edges may touch: a rectangle at x 0 with width 10 ends at 10, and a neighbour
            // starting at 10 counts as apart.
            bool apart = a.page != b.page || a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    std::vector<PackedRect> tooBig{{300, 10}};
    // A rectangle 300 wide fits on no page of 256, and 0 pages is how the packer reports that.
    EXPECT_EQ(packShelves(tooBig, 256, 256), 0);
}

TEST_F(ScratchBuild, TablesAreEncipheredExceptTheTalkTable) {
    put("tables/Data_Skill.json", R"({"1": {"name": "反击"}})");
    put("tables/Data_Talk.json", R"({"1": {"1": "你好"}})");
    Build b = build();
    ASSERT_TRUE(b.run());
    std::string skill = read("Data/Data_Skill");
    // Decoding replaces the text in place. The talk table further down is parsed without this
    // step, which is what proves it was left in plain text.
    AESDecodeWithKey(skill, "0123456789012345");
    Json::Value doc;
    ASSERT_TRUE(parseJsonText(skill, doc));
    EXPECT_EQ(doc["1"]["name"].asString(), "反击");
    ASSERT_TRUE(parseJsonText(read("Data/Data_Talk"), doc));
    EXPECT_EQ(doc["1"]["1"].asString(), "你好");
}

TEST_F(ScratchBuild, FaultsNameTheirFile) {
    put("tables/Data_Equip.json", "{ not json");
    put("art/families/frames.json", R"({"template": "missing.svgt", "out": "x", "variants": []})");
    put("music/9.json", R"({"voices": [{"notes": "Q9/4"}]})");
    // Three kinds of source are broken at once, and a single run has to report them all, so a
    // fault in one must not stop the work on the others.
    Build b = build();
    EXPECT_FALSE(b.run());
    // Joining the messages keeps the checks independent of the order in which the faults are
    // found.
    std::string all;
    for (const auto& e : b.errors()) all += e + "\n";
    EXPECT_NE(all.find("tables/Data_Equip.json"), std::string::npos) << all;
    EXPECT_NE(all.find("art/families/frames.json: template"), std::string::npos) << all;
    EXPECT_NE(all.find("music/9.json"), std::string::npos) << all;
}

TEST_F(ScratchBuild, FamiliesAndAtlasesGiveNamedFrames) {
    put("art/t/frame.svgt",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="{{c}}"/></svg>)");
    put("art/families/f.json",
        R"({"template": "t/frame.svgt", "out": "ui/q_{{n}}", "variants": [{"n": "1", "c": "#ff0000"}, {"n": "2", "c": "#00ff00"}]})");
    // The entry "ui/q_" is a prefix: it takes in both ui/q_1 and ui/q_2, which the family above
    // produces from its two variants.
    put("art/atlases.json", R"({"ui/pack": ["ui/q_"]})");
    Build b = build();
    ASSERT_TRUE(b.run()) << (b.errors().empty() ? "" : b.errors()[0]);
    Json::Value atlas;
    ASSERT_TRUE(parseJsonText(read("ui/pack.atlas"), atlas));
    // The picture is named relative to the atlas's own folder, so it is "pack.png" and not
    // "ui/pack.png".
    EXPECT_EQ(atlas["picture"].asString(), "pack.png");
    ASSERT_EQ(atlas["frames"]["q_1.png"].size(), 4u);
    // A frame is four numbers, and the one at index 2 is the width, here the 8 of the SVG
    // template.
    EXPECT_EQ(atlas["frames"]["q_2.png"][2].asInt(), 8);
    // Packing does not replace the single pictures; they are still written beside the atlas.
    EXPECT_TRUE(fs::exists(root_ / "out" / "ui" / "q_2.png"));
}

TEST(ContentPuppet, EveryActionHasKeyFramesOnLayerZeroAndNeverLast) {
    Puppet p;
    // The return value is the error text, so an empty string means success.
    ASSERT_EQ(buildPuppet(Look{}, "t_", p), "");
    EXPECT_FALSE(p.parts.empty());
    for (const auto& [action, layers] : p.actions) {
        ASSERT_GE(layers.size(), 3u) << action;
        EXPECT_FALSE(layers[2][0]["name"].asString().empty())
            << action << ": the body is measured on layer 2";
        const Json::Value& keys = layers[0];
        int lastKey = -1;
        for (Json::ArrayIndex i = 0; i < keys.size(); ++i) {
            if (keys[i]["isKeyFrame"].asInt() == 1) lastKey = static_cast<int>(i);
        }
        if (action != "stand" && action != "walk") {
            EXPECT_GE(lastKey, 0) << action;
        }
        // Both sides are signed because lastKey may be -1. With 5 frames the last key frame may be
        // at index 3 at most, and an empty layer fails too, since -1 is not below -1.
        EXPECT_LT(lastKey, static_cast<int>(keys.size()) - 1) << action;
    }
}

TEST_F(ScratchBuild, BitmapFontsListEveryCharacter) {
    put("fonts/fight/n.json", R"({"chars": "0123-", "size": 20, "top": "#ffffff", "bottom": "#ff0000"})");
    put("fonts/bad.json", R"({"chars": "1", "size": 20, "top": "red"})");
    Build b = build();
    EXPECT_FALSE(b.run());
    // The broken font fails the run but adds just one message, and the good font is still written
    // and read back below.
    ASSERT_EQ(b.errors().size(), 1u);
    EXPECT_NE(b.errors()[0].find("fonts/bad.json"), std::string::npos);
    Json::Value font;
    ASSERT_TRUE(parseJsonText(read("fight/n.fnt"), font));
    EXPECT_EQ(font["picture"].asString(), "n.png");
    EXPECT_EQ(font["glyphs"].size(), 5u);
    EXPECT_GT(font["glyphs"]["-"][6].asInt(), 0);
    EXPECT_GT(font["lineHeight"].asInt(), 20);
}
