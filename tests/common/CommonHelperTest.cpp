// The file and text helpers: reading damaged documents, the write that keeps the old file, and the
// small text conversions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Common/Tips.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

// A private writable folder and a log that records what was said.
class HelperTest : public ::testing::Test {
  protected:
    // The old folders and listener are kept before they are replaced, because they are shared by
    // the whole process. Both folders point to the same place, so a file saved through the
    // writable path can also be read as a resource.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vorlan-helper-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = vorlan::files::writableDir();
        oldRoot_ = vorlan::files::resourceRoot();
        vorlan::files::setWritableDir(dir_.string());
        vorlan::files::setResourceRoot(dir_.string());
        // The listener holds a pointer to this fixture, so TearDown must take it out before the
        // fixture is destroyed.
        oldListener_ = vorlan::log::setListener([this](vorlan::LogLevel level, const std::string& text) {
            lines_.push_back({level, text});
        });
        // The count is shared too, so it starts from zero for the test's own faults.
        vorlan::log::resetFaultCount();
    }
    // Restores the shared settings before deleting the folder, so that they never name a folder
    // that is gone.
    void TearDown() override {
        vorlan::log::setListener(oldListener_);
        vorlan::files::setWritableDir(old_);
        vorlan::files::setResourceRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
    }
    // Finds part of a message in any line recorded since lines_ was last cleared, whatever its
    // level.
    bool logged(const std::string& part) const {
        for (const auto& l : lines_) {
            if (l.second.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::filesystem::path dir_;
    std::string old_, oldRoot_;
    vorlan::log::Listener oldListener_;
    std::vector<std::pair<vorlan::LogLevel, std::string>> lines_;
};

TEST_F(HelperTest, WriteReplacesTheFileAndReportsTheOutcome) {
    EXPECT_TRUE(writedatatowritepath("savevr", "first"));
    EXPECT_TRUE(logged("Writing file to writable path succeed."));
    EXPECT_EQ(readdatafromwritepath("savevr"), "first");
    EXPECT_TRUE(writedatatowritepath("savevr", "second"));
    EXPECT_EQ(readdatafromwritepath("savevr"), "second");
    EXPECT_EQ(vorlan::log::faultCount(), 0);

    // Without this the success messages of the earlier writes would still be found, and the check
    // that none was logged would fail.
    lines_.clear();
    // An empty text is reported as a failure because nothing was written, yet the old content is
    // gone afterwards. A false result therefore does not by itself mean that the old file is still
    // there.
    EXPECT_FALSE(writedatatowritepath("savevr", ""));
    EXPECT_TRUE(logged("fwrite function returned zero value"));
    EXPECT_FALSE(logged("succeed"));
    EXPECT_EQ(readdatafromwritepath("savevr"), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "savevr.tmp"));
}

TEST_F(HelperTest, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
    ASSERT_TRUE(writedatatowritepath("savevr", "old and whole"));
    // A folder where the temporary file should go makes the write fail before anything is replaced.
    std::filesystem::create_directories(dir_ / "savevr.tmp");
    lines_.clear();
    EXPECT_FALSE(writedatatowritepath("savevr", "new"));
    EXPECT_TRUE(logged("fwrite function returned zero value"));
    EXPECT_FALSE(logged("succeed"));
    EXPECT_EQ(readdatafromwritepath("savevr"), "old and whole");
}

// Covers a missing value, an unclosed list, 100000 nested brackets, control bytes and a number too
// large for a double. The deep text must be refused rather than followed down until the stack runs
// out.
TEST_F(HelperTest, ReadingNeverThrowsOnDamagedDocuments) {
    std::string deep(100000, '[');
    const std::vector<std::string> texts = {"",   "{",        "{\"a\":}",        "[1,2",
                                            deep, "\x01\x02", "{\"a\":1e999999}"};
    for (const auto& t : texts) {
        // Starts as 5, so a null afterwards proves that a failed parse clears the old value.
        Json::Value v(5);
        EXPECT_FALSE(parseJsonText(t, v)) << t.substr(0, 20);
        EXPECT_TRUE(v.isNull());
    }
    Json::Value v;
    EXPECT_FALSE(readJsonFrompath("Data/none", v, false));
    EXPECT_FALSE(readJsonFrompath("Data/none", v, true));
    EXPECT_FALSE(readJsonFromWritepath("none", v, true));

    std::string encoded = R"({"k": [1, 2]})";
    AESEncode(encoded);
    // Stored enciphered, so the last argument of the readers matters: with true the text is
    // deciphered before parsing, with false the Base64 text itself is parsed and refused.
    ASSERT_TRUE(writedatatowritepath("table", encoded.c_str()));
    EXPECT_TRUE(readJsonFromWritepath("table", v, true));
    EXPECT_EQ(v["k"][1].asInt(), 2);
    EXPECT_FALSE(readJsonFromWritepath("table", v, false));
    // Looks in the resource folder, which SetUp made the same as the writable one.
    EXPECT_TRUE(readJsonFrompath("table", v, true));
}

// Searching goes on behind each inserted text. Otherwise replacing a by aa would find its own
// output and never end; here aaa gives six letters and a count of 3. An empty search text matches
// nothing.
TEST(TextHelpers, ReplaceCountsAndNeverRescansItsOwnOutput) {
    struct Case {
        std::string text, search, replacement, expected;
        int count;
    };
    const Case cases[] = {
        {"[HERO]说：[HERO]!", "[HERO]", "阿浪", "阿浪说：阿浪!", 2},
        {"aaa", "a", "aa", "aaaaaa", 3},
        {"abc", "", "x", "abc", 0},
        {"abc", "d", "x", "abc", 0},
        {"[HERO]", "[HERO]", "[HERO][HERO]", "[HERO][HERO]", 1},
    };
    // Copies the case, because replace edits its text in place.
    for (auto c : cases) {
        EXPECT_EQ(replace(c.text, c.search, c.replacement), c.count);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(TextHelpers, PointsAndNumbers) {
    struct Case {
        const char* text;
        float x, y;
    };
    // A missing or unreadable number counts as 0 and a third number is ignored. In the last case
    // the first number is so long that its closing 7 is not taken in, giving 0, yet the second is
    // still read as 8.
    for (const Case c : {Case{"300 200", 300, 200}, Case{"300", 300, 0}, Case{"1 2 3", 1, 2},
                         Case{"12.5 -3", 12.5f, -3}, Case{"abc def", 0, 0}, Case{"", 0, 0},
                         Case{"0000000000000000000000000000000000000000007 8", 0, 8}}) {
        const vorlan::Vec2 p = pointset(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    EXPECT_EQ(itoa(0), "0");
    EXPECT_EQ(itoa(-5), "-5");
    // The smallest int has no positive counterpart, so a conversion that first negates the number
    // would overflow here.
    EXPECT_EQ(itoa(INT_MIN), "-2147483648");
}

TEST(TextHelpers, SumsOneKindOfPair) {
    // The helper accepts any element type with members of these names, so the spelling has to stay
    // as it is.
    struct Pair {
        int key;
        int vaule;
    };
    const std::vector<Pair> none;
    EXPECT_EQ(getvaulebypro(none, 3), 0);
    const std::vector<Pair> pairs = {{3, 10}, {4, 7}, {3, 5}, {3, 2000000000}, {3, 2000000000}};
    EXPECT_EQ(getvaulebypro(pairs, 4), 7);
    // The four entries add up to 4000000015, more than an int holds, so the sum stops at INT_MAX
    // instead of wrapping to a negative number.
    EXPECT_EQ(getvaulebypro(pairs, 3), INT_MAX);
}

TEST(Tips, GoToTheInstalledSinkAndOnlyTheLogWithout) {
    std::vector<std::string> shown;
    // The sink refers to the local list, so the old sink must be put back before the test returns.
    // The second tip is shown after that and must not reach the list.
    auto old = vorlan::tips::setSink([&](const std::string& t, vorlan::Color3B c) {
        shown.push_back(t);
        EXPECT_EQ(c, vorlan::colors::kRed);
    });
    vorlan::tips::show("主角不能下阵", vorlan::colors::kRed);
    vorlan::tips::setSink(old);
    vorlan::tips::show("unheard", vorlan::colors::kRed);
    EXPECT_EQ(shown, std::vector<std::string>{"主角不能下阵"});
}

}  // namespace
