// The main scene: the fit of the design area, page switching with its history, tips and the settings
// panel.
#include "Classes/UI/Shell/UISet.h"
#include "tests/ui/ShellFixture.h"

namespace vorlan::testing {
namespace {

// One window size in pixels with the design-area figures expected for it. The height stays 660
// units, so 1280x720 gives 1280 / 720 * 660 = 1173 units of width, 149 more than the design's
// 1024.
struct FitCase {
    const char* name;
    Size window;
    int offwidth;
    float offscale;
    Fit fit;
};

class ShellFitTest : public ShellTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ShellFitTest, WideScreensGetExtraDesignWidth) {
    const FitCase& c = GetParam();
    window(c.window);
    MainScene::fitscreen(c.window);
    EXPECT_EQ(MainScene::offwidth, c.offwidth);
    // Exact float comparison holds here because the expected scale is 1 plus the extra width over
    // 1024. For 149 that is 1 + 149/1024, a fraction over a power of two, which a float stores
    // without rounding.
    EXPECT_EQ(MainScene::offscale, c.offscale);
    EXPECT_EQ(Director::shared().visibleSize().height, 660);
    const float width = Director::shared().visibleSize().width;
    // The visible width keeps its fraction (1173.33 for 1280x720) while offwidth is a whole
    // number, hence the tolerance of one unit.
    if (c.fit == Fit::FixedHeight) {
        EXPECT_NEAR(width, 1024 + c.offwidth, 1);
    } else {
        EXPECT_EQ(width, 1024);
    }
}

// Tall is narrower than the design shape, so it falls back to ShowAll and gets no extra width.
// Design has exactly the design's proportions and already counts as FixedHeight. HD and FullHD
// share one aspect ratio and therefore one result.
INSTANTIATE_TEST_SUITE_P(Windows, ShellFitTest,
                         ::testing::Values(FitCase{"Tall", {1024, 768}, 0, 1.0f, Fit::ShowAll},
                                           FitCase{"Design", {1024, 660}, 0, 1.0f, Fit::FixedHeight},
                                           FitCase{"HD", {1280, 720}, 149, 1.1455078f, Fit::FixedHeight},
                                           FitCase{"FullHD", {1920, 1080}, 149, 1.1455078f, Fit::FixedHeight},
                                           FitCase{"Small", {800, 480}, 76, 1.0742188f, Fit::FixedHeight},
                                           FitCase{"Phone", {2340, 1080}, 406, 1.3964844f, Fit::FixedHeight}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, OffsetsCentreTheDesignLayout) {
    MainScene::fitscreen({1280, 720});
    // Half of the 149 extra units goes to the left: 100 + 74.5, cut to 174.
    EXPECT_EQ(MainScene::offx(100), 174);
    // The offsets are static and outlive the scene, so the design fit is put back for tests that
    // never call start().
    MainScene::fitscreen({1024, 660});
}

// Pages that only say who they are, for the switching rules.
void plainPages(MainScene& main, std::vector<std::string>& built) {
    for (LAYERTYPE type : {LT_COPY, LT_PET, LT_JIANYU}) {
        // The page maker holds a reference to the caller's vector, so the vector must outlive the
        // last page switch. An entry reads type:argument, for example 3:7 for LT_COPY opened with
        // 7.
        main.setPageMaker(type, [&built, type](int data) {
            built.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(data));
            return Node::create();
        });
    }
}

TEST_F(ShellTest, BackReturnsThroughTheHistoryAndKeepsAGivenArgument) {
    std::vector<std::string> built;
    plainPages(*main, built);
    start();
    main->changeLayer(LT_TOWN, 1, true);
    main->changeLayer(LT_COPY, 7, true);
    // The same page with another argument is a step of its own: the history now holds title, town
    // 1, copy 7 and copy 8.
    main->changeLayer(LT_COPY, 8, true);
    main->back(-1);
    EXPECT_EQ(built.back(), "3:7");
    EXPECT_EQ(main->history().size(), 3u);
    // An argument other than -1 replaces the one stored for the page returned to, so the town
    // reopens with 5 instead of 1. Later returns with -1 then find 5 in the history.
    main->back(5);
    EXPECT_EQ(main->currentType(), LT_TOWN);
    EXPECT_EQ(townShown, 5);
    main->changeLayer(LT_PET, 0, true);
    main->back(-1);
    EXPECT_EQ(townShown, 5);
    ASSERT_EQ(main->history().size(), 2u);
    EXPECT_EQ(main->history()[1].data, 5);
}

TEST_F(ShellTest, AnUnknownPageOrABackWithNowhereToGoChangesNothing) {
    start();
    // Comparing the node itself afterwards shows that the title was left standing, which its type
    // alone would not tell if it had been rebuilt.
    Node* title = main->currentPage();
    main->changeLayer(static_cast<LAYERTYPE>(5), 0, true);
    // The title is the sole history entry here, so there is no earlier page to return to.
    main->back(-1);
    player.frames(1);
    EXPECT_EQ(main->currentPage(), title);
    EXPECT_EQ(main->currentType(), LT_TITLE);
    EXPECT_EQ(main->history().size(), 1u);
    EXPECT_TRUE(player.shows("点击屏幕开始"));
}

TEST_F(ShellTest, ASwitchHidesTheHeroStrip) {
    start();
    ASSERT_NE(main->tophero(), nullptr);
    EXPECT_FALSE(main->tophero()->visible());
    EXPECT_EQ(main->tophero()->localZOrder(), MainScene::kZHeroStrip);
    EXPECT_EQ(main->tophero()->positionY(), 535);
}

TEST_F(ShellTest, ANewTipReplacesTheOldAndLeavesAfterASecondAndAHalf) {
    MainScene::fitscreen({1280, 720});
    window({1280, 720});
    main->showtip("第一条", colors::kGreen);
    player.wait(0.5);
    main->showtip("第二条", colors::kRed);
    player.frames(1);
    EXPECT_FALSE(player.shows("第一条"));
    Label* tip = simulate::findLabel(scene.get(), "第二条");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->color(), colors::kRed);
    // The label sits at the middle of the widened area, 512 + 74 = 586, and its parent plate spans
    // the full 1024 + 149 = 1173 units.
    EXPECT_EQ(tip->positionX(), 586);
    EXPECT_EQ(tip->parent()->contentSize().width, 1173);
    EXPECT_EQ(tip->parent()->localZOrder(), MainScene::kZOverlay);
    // The plate is dark and nearly opaque: red or green text reads on it over the brightest ground.
    EXPECT_EQ(tip->parent()->color(), colors::kBlack);
    EXPECT_GE(tip->parent()->opacity(), 230);
    // The second tip's time starts at its own showing: at about 1.3 seconds it still stands, and
    // at about 1.6 it has passed its second and a half.
    player.wait(1.3);
    EXPECT_TRUE(player.shows("第二条"));
    player.wait(0.3);
    EXPECT_FALSE(player.shows("第二条"));
    EXPECT_EQ(main->childByTag(MainScene::kTipTag), nullptr);
    MainScene::fitscreen({1024, 660});
}

TEST_F(ShellTest, TheRulesTipsReachTheScreen) {
    // No page has been opened at this point; the call goes through the free function that game
    // rules use, without a pointer to the scene.
    tips::show("已经拥有该坐骑了", colors::kGreen);
    player.frames(1);
    EXPECT_TRUE(player.shows("已经拥有该坐骑了"));
}

TEST_F(ShellTest, TheSettingsPanelSwitchesMusicConfirmationAndDifficulty) {
    start();
    main->callsetup();
    player.frames(1);
    GameData* data = GameData::getIns();
    // The button names what a touch will do, not the present state: it offers to switch the prompt
    // off while the prompt is on. The state label below it reads the other way round.
    EXPECT_TRUE(player.shows("关闭二次提示"));
    // Each switch shows the state it is in under its button.
    EXPECT_EQ(player.text("lb_confirmstate"), "二次提示：开");
    EXPECT_EQ(player.text("lb_bgmstate"), "音乐：开");
    EXPECT_EQ(player.text("lb_nandu"), "当前难度：普通");
    ASSERT_TRUE(player.tap("关闭二次提示"));
    EXPECT_FALSE(data->secondConfirm);
    EXPECT_EQ(player.text("lb_confirmstate"), "二次提示：关");
    ASSERT_TRUE(player.tap("开启二次提示"));
    EXPECT_TRUE(data->secondConfirm);
    EXPECT_TRUE(player.shows("关闭二次提示"));
    EXPECT_EQ(player.text("lb_confirmstate"), "二次提示：开");

    ASSERT_TRUE(player.tap("音乐开关"));
    EXPECT_EQ(platform.musicVolume(), 0.0f);
    EXPECT_TRUE(UISet::bgmmuted());
    EXPECT_EQ(player.text("lb_bgmstate"), "音乐：关");
    ASSERT_TRUE(player.tap("音乐开关"));
    EXPECT_EQ(platform.musicVolume(), 1.0f);
    EXPECT_EQ(player.text("lb_bgmstate"), "音乐：开");

    ASSERT_TRUE(player.tap("噩梦"));
    // Difficulty is stored as a number, 3 for the hardest name tapped here and 1 for the normal
    // one.
    EXPECT_EQ(data->nandu, 3);
    EXPECT_TRUE(player.shows("难度切换"));
    EXPECT_EQ(player.text("lb_nandu"), "当前难度：噩梦");
    ASSERT_TRUE(player.tap("普通"));
    EXPECT_EQ(data->nandu, 1);
    EXPECT_EQ(player.text("lb_nandu"), "当前难度：普通");

    ASSERT_TRUE(player.tap("上传存档"));
    EXPECT_TRUE(player.shows("安卓暂未开放云服务，请自己备份存档"));

    // Modal: a touch beside the panel reaches nothing below, so the title does not start loading.
    player.tapAt({60, 60});
    EXPECT_FALSE(player.shows("数据加载中"));
    ASSERT_TRUE(player.tap("mi_close"));
    player.frames(1);
    EXPECT_FALSE(player.shows("战斗难度"));
}

TEST_F(ShellTest, TheHostsIdKeepsTheLastOneHandedIn) {
    setQudao("device-1");
    setQudao("device-2");
    EXPECT_EQ(MainScene::AUID(), "device-2");
}

}  // namespace
}  // namespace vorlan::testing

namespace vorlan::testing {
namespace {

TEST_F(ShellTest, TheBusyOverlayTakesEveryTouchUntilItGoes) {
    start();
    main->showloading(true);
    player.frames(1);
    // The overlay is found by its tag, which is also how its removal is checked below.
    Node* overlay = main->childByTag(MainScene::kLoadingTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->localZOrder(), MainScene::kZLoading);
    player.tapAt({512, 330});
    EXPECT_FALSE(player.shows("数据加载中"));
    main->showloading(false);
    player.frames(1);
    EXPECT_EQ(main->childByTag(MainScene::kLoadingTag), nullptr);
    // The same touch as before, now with the overlay gone, starts the load. This shows that the
    // overlay, and not a wrong position, stopped the first one.
    player.tapAt({512, 330});
    EXPECT_TRUE(player.shows("数据加载中"));
}

}  // namespace
}  // namespace vorlan::testing

namespace vorlan::testing {
namespace {

TEST_F(ShellTest, MessageBoxesAndTalkGoAboveThePage) {
    start();
    // Counted after start(), so the title page and the scene's fixed children are already
    // included.
    const auto before = main->children().size();
    bool talkOver = false;
    auto watch = Notifications::shared().observe("talkover", this, [&](const std::any&) { talkOver = true; });
    // A talk with these arguments has nothing to show: it must add no node and must not post its
    // end either.
    main->showtalk(0, -1, "");
    player.frames(1);
    EXPECT_EQ(main->children().size(), before);
    EXPECT_FALSE(talkOver);

    main->messagebox(true, {}, "确定要出海吗？", "提示");
    player.frames(1);
    Label* content = simulate::findLabel(scene.get(), "确定要出海吗？");
    ASSERT_NE(content, nullptr);
    // Layer order counts among siblings, so the climb goes from the text up to the ancestor that
    // is a direct child of the main scene.
    Node* box = content;
    while (box->parent() != main) box = box->parent();
    EXPECT_EQ(box->localZOrder(), MainScene::kZOverlay);
}

}  // namespace
}  // namespace vorlan::testing
