// The loader thread: the tables load while frames run, and leaving during the load waits for it.
#include <algorithm>

#include "tests/ui/ShellFixture.h"

namespace vorlan::testing {
namespace {

using ShellThreadTest = ShellTest;

TEST_F(ShellThreadTest, ProgressRisesToAHundredWhileFramesRun) {
    start();
    player.tapAt({512, 330});
    // A second touch while loading does nothing.
    player.tapAt({300, 200});
    std::vector<int> seen;
    const std::string prefix = "数据加载中";
    using namespace std::chrono_literals;
    for (int i = 0; i < 3000 && main->currentType() == LT_TITLE; ++i) {
        for (const auto& text : player.texts()) {
            if (text.rfind(prefix, 0) != 0) continue;
            const int percent = std::stoi(text.substr(prefix.size()));
            if (seen.empty() || seen.back() != percent) seen.push_back(percent);
        }
        player.frames(1);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(main->currentType(), LT_CREATE);
    // The label only ever counts up, and never past a hundred.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    EXPECT_LE(seen.back(), 100);
    EXPECT_TRUE(GameData::getIns()->failedtables().empty());
    EXPECT_EQ(GameData::getIns()->getActorbyIdx(11001)->getDesc().empty(), false);
}

TEST_F(ShellThreadTest, QuittingDuringTheLoadWaitsForTheLoader) {
    start();
    player.tapAt({512, 330});
    player.frames(1);
    // The program ends now: the scene goes first, and the title page waits for its thread before the
    // game data the thread writes is thrown away.
    scene.reset();
    Director::shared().shutdown();
    GameData::resetForTests();
    SUCCEED();
}

TEST(ShellProgressText, FollowsTheCountInSinglePrecision) {
    const int expected[] = {0,  2,  4,  6,  9,  11, 13, 16, 18, 20, 23, 25, 27, 30, 32,
                            34, 37, 39, 41, 44, 46, 48, 51, 53, 55, 58, 60, 62, 65, 67,
                            69, 72, 74, 76, 79, 81, 83, 86, 88, 90, 93, 95, 97, 100};
    for (int count = 0; count <= UITitle::kTables; ++count) {
        EXPECT_EQ(UITitle::progresstext(count), "数据加载中" + std::to_string(expected[count]) + "%")
            << count;
    }
}

}  // namespace
}  // namespace vorlan::testing
