// The playback always ends: hundreds of records of random battles, with every buff type, at both
// speeds and skipped, each played to its result panel with the bars left as the record says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/ui/PlaybackFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kBattles = 80;  // per speed
constexpr int kFramesPerEntry = 240;

int entries(const Json::Value& record) {
    return static_cast<int>(record["duilie"].size());
}

class PlaybackEnd : public PlaybackTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlaybackEnd, RandomBattlesPlayToTheirEndWithTheRecordedBars) {
    const int types = static_cast<int>(buffTypes().size());
    int entriesPlayed = 0;
    // The two speeds play different battles, so that between them every buff type takes hold.
    const int first = GetParam() == UIBattleMain::kFastSpeed ? kBattles : 0;
    for (int i = 0; i < kBattles; ++i) {
        battlespeed = GetParam();
        const Json::Value record = fight(static_cast<std::uint32_t>(9000 + i + first), (i + first) % types);
        open();
        EXPECT_FLOAT_EQ(Director::shared().timeScale(), GetParam());
        const std::string what = "battle " + std::to_string(i);
        entriesPlayed += entries(record);
        ASSERT_TRUE(playToEnd(entries(record) * kFramesPerEntry + 600))
            << what << " hangs at entry " << playback->duiliepos;
        expectBarsAsRecorded(record, what);
        if (std::getenv("PLAYBACK_DUMP") && ::testing::Test::HasFailure())
            std::printf("%s\n", record.toStyledString().c_str());
        // The result panel is up; its confirm closes the playback and the game runs at normal speed.
        player.frames(2);
        ASSERT_TRUE(player.tap("确定")) << what;
        player.frames(2);
        EXPECT_EQ(Director::shared().timeScale(), 1.0f) << what;
        bool gone = true;
        for (const auto& child : main->children())
            if (dynamic_cast<UIBattleMain*>(child.get())) gone = false;
        EXPECT_TRUE(gone) << what;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(battlespeed, GetParam()) << "the chosen speed lasts";
    std::printf("%d entries played\n", entriesPlayed);
}

INSTANTIATE_TEST_SUITE_P(BothSpeeds, PlaybackEnd,
                         ::testing::Values(UIBattleMain::kSlowSpeed, UIBattleMain::kFastSpeed));

// Skipped at a random moment: ten gold, the result panel at once over the running action, and nothing
// more starts; the playback still closes by its confirm.
TEST_F(PlaybackTest, SkippedPlaybacksCostTenGoldAndEnd) {
    GameData* data = GameData::getIns();
    data->secondConfirm = false;
    std::mt19937 rng(77);
    for (int i = 0; i < 60; ++i) {
        const Json::Value record = fight(static_cast<std::uint32_t>(500 + i), i * 3);
        data->addrmbmoney(10 - data->getRmbMoney());
        open();
        player.frames(std::uniform_int_distribution<int>(1, 400)(rng));
        const bool endedFirst = playback->isover;
        ASSERT_TRUE(player.tap("mi_skip"));
        EXPECT_TRUE(playback->isover);
        EXPECT_EQ(data->getRmbMoney(), endedFirst ? 10 : 0) << i;
        const int at = playback->duiliepos;
        player.frames(300);
        EXPECT_EQ(playback->duiliepos, at) << "no entry starts after a skip";
        ASSERT_TRUE(player.tap("确定"));
        player.frames(2);
        EXPECT_EQ(Director::shared().timeScale(), 1.0f);
    }
}

TEST_F(PlaybackTest, SkipRefusesWithoutGoldAndCostsNothingOnceOver) {
    GameData* data = GameData::getIns();
    data->secondConfirm = false;
    fight(4242, 5);
    data->addrmbmoney(9 - data->getRmbMoney());
    open();
    player.frames(1);
    playback->cb_skip(nullptr);
    EXPECT_TRUE(player.shows("金币不足"));
    EXPECT_FALSE(playback->isover);
    EXPECT_EQ(data->getRmbMoney(), 9);
    ASSERT_TRUE(playToEnd(entries(BattleCtrl::getIns()->record) * kFramesPerEntry + 600));
    data->addrmbmoney(1);
    playback->cb_skip(nullptr);
    EXPECT_TRUE(player.shows("战斗已经结束 不扣除金币"));
    EXPECT_EQ(data->getRmbMoney(), 10);
}

TEST_F(PlaybackTest, SpeedButtonTogglesAndTheNextBattleKeepsIt) {
    fight(31, 1);
    open();
    player.frames(1);
    EXPECT_EQ(player.text("lb_speed"), "速度×1.5");
    ASSERT_TRUE(player.tap("切换速度"));
    EXPECT_FLOAT_EQ(Director::shared().timeScale(), 2.0f);
    EXPECT_EQ(player.text("lb_speed"), "速度×2");
    playback->removeFromParent();
    player.frames(1);
    EXPECT_FLOAT_EQ(Director::shared().timeScale(), 1.0f);
    open();
    EXPECT_FLOAT_EQ(Director::shared().timeScale(), 2.0f);
    EXPECT_EQ(player.text("lb_speed"), "速度×2") << "the next battle shows the speed it starts at";
    playback->cb_speed(nullptr);
    EXPECT_FLOAT_EQ(battlespeed, 1.5f);
    EXPECT_EQ(player.text("lb_speed"), "速度×1.5");
}

}  // namespace
