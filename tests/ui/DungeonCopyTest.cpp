// The copy map page: the armies of a campaign copy on a draggable map, the road of the story task drawn
// over them, and the pre-battle panel opened by touching the army to fight next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/UI/Battle/MapKit.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Battle/UICopy.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// An arrow bounces between 100 and 130 above the figure it points at.
void expectOver(Node* arrow, Node* figure) {
    EXPECT_EQ(arrow->positionX(), figure->positionX());
    EXPECT_GE(arrow->positionY(), figure->positionY() + 100);
    EXPECT_LE(arrow->positionY(), figure->positionY() + 130);
}

// Copy 1's road: 1001 -> 1002 -> 1003 -> 1004 -> 1005, the last the army of a story task; 1003 has a
// fixed line-up and vanishes once beaten.
constexpr int kRoad[] = {1001, 1002, 1003, 1004, 1005};
constexpr int kTarget = 1005;

class DungeonCopy : public CampaignTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-copy", 11004);
    }
    void fightTask(int target) {
        data->task->taskType = DT_task::kTypeArmy;
        data->task->key = target;
        data->task->taskstate = DT_task::kStateRunning;
    }
    // Opens the copy's page; answers whether its intro talk played (the talk is then read to the end).
    bool open(int copy) {
        main->changeLayer(LT_COPY, copy, true);
        player.frames(1);
        page = dynamic_cast<UICopy*>(main->currentPage());
        return finishTalk();
    }
    bool finishTalk() {
        bool talked = false;
        for (int i = 0; i < 20 && talking(); ++i) {
            talked = true;
            player.tapAt({500, 600});
        }
        return talked;
    }
    bool talking() const {
        for (const auto& child : main->children())
            if (dynamic_cast<TalkNormal*>(child.get())) return true;
        return false;
    }
    AniSprite* figure(int army) const { return page->nd_move->childByTag<AniSprite>(army); }
    // Touches a figure where it stands.
    void touch(int army) { player.tapAt(figure(army)->toWorld({0, 40})); }
    UIBeforeFight* panel() const {
        for (const auto& child : page->children())
            if (auto* p = dynamic_cast<UIBeforeFight*>(child.get())) return p;
        return nullptr;
    }
    // Lets the enemies of an army stay home: the fight is won whatever the heroes.
    void emptyArmy(int army) {
        Json::Value none(Json::arrayValue);
        for (int k = 0; k < 9; ++k) none.append(0);
        data->getarmydata(army)["monsters"] = none;
    }
    // What the page shows of each army of the road: '-' hidden, 'o' to fight, '.' dimmed.
    std::string shown() const {
        std::string s;
        for (int army : kRoad) {
            AniSprite* f = figure(army);
            s += !f->visible() ? '-' : f->gettouming() == 1.0f ? 'o' : '.';
        }
        return s;
    }

    UICopy* page = nullptr;
};

// By touch: the army to fight next opens its panel; an army still ahead on the road does not.
TEST_F(DungeonCopy, TheNextArmyOfTheTaskOpensThePreBattlePanel) {
    fightTask(kTarget);
    EXPECT_TRUE(open(1)) << "the intro talk plays on the first entry";
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lb_name->text(), "礁石滩");
    EXPECT_EQ(page->figures().size(), 5u);
    EXPECT_EQ(shown(), "o....");
    EXPECT_TRUE(page->blueArrow()->visible());
    EXPECT_FALSE(page->yellowArrow()->visible());
    expectOver(page->blueArrow(), figure(1001));
    EXPECT_TRUE(page->halo()->visible());
    EXPECT_EQ(page->halo()->position(), figure(kTarget)->position());
    EXPECT_EQ(page->music(), "music/1.mp3");
    EXPECT_TRUE(platform.musicPlaying());

    touch(1002);
    EXPECT_EQ(panel(), nullptr) << "a dimmed army ignores touches";
    touch(1001);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(player.text("lb_name3"), "落单的海盗");
    EXPECT_EQ(panel()->positionX(), MainScene::offx(0));
}

// A won fight moves the arrow on at once ("refreshcopy"), and the win is in the save.
TEST_F(DungeonCopy, AWinMovesTheRoadOnAndIsSaved) {
    fightTask(kTarget);
    emptyArmy(1001);
    open(1);
    touch(1001);
    ASSERT_TRUE(player.tap("开始战斗"));
    EXPECT_EQ(shown(), "oo...") << "the beaten army stands, the next one opens";
    expectOver(page->blueArrow(), figure(1002));
    EXPECT_TRUE(std::filesystem::exists(saves / GameData::kSaveName));
    GameData::resetForTests();
    GameData* saved = GameData::getIns();
    std::atomic<int> counter{0};
    saved->loaddata(counter);
    ASSERT_TRUE(saved->load(false));
    EXPECT_EQ(saved->copyvec, std::vector<int>{1001});
}

// After a win the map follows the road: an army to fight next that stands off the screen or behind the
// buttons is brought into view; one already in view leaves the map where the player dragged it.
TEST_F(DungeonCopy, AWinBringsTheNextArmyIntoView) {
    fightTask(kTarget);
    data->copyvec = {1001, 1002, 1003};
    emptyArmy(1004);
    emptyArmy(kTarget);
    open(1);
    // The player drags the map so that the next army but not the one after it is in view.
    page->nd_move->setPosition(-800, 0);
    touch(1004);
    ASSERT_TRUE(player.tap("开始战斗"));
    EXPECT_EQ(shown(), "oo-oo");
    for (int i = 0; i < 20000 && player.shows("切换速度") && !player.shows("确定"); ++i)
        Director::shared().step();
    ASSERT_TRUE(player.tap("确定"));
    player.frames(2);
    const float x = figure(kTarget)->toWorld({0, 0}).x;
    EXPECT_GT(x, mapkit::kHitSide);
    EXPECT_LT(x, page->mu_right->children().front()->toWorld({0, 0}).x - mapkit::kHitSide);
    const Vec2 kept = page->nd_move->position() + Vec2{30, 0};
    page->nd_move->setPosition(kept);
    touch(kTarget);
    finishTalk();  // the boss speaks first
    ASSERT_TRUE(player.tap("开始战斗"));
    EXPECT_EQ(page->nd_move->position(), kept) << "with the road's end beaten nothing moves";
}

TEST_F(DungeonCopy, ProgressAndTaskDecideWhatStands) {
    struct Case {
        const char* what;
        int progress;
        std::vector<int> beaten;
        int target;  // 0: no fight task
        std::string shown;
        bool blue, yellow, intro;
    };
    const Case cases[] = {
        {"nothing beaten", 1, {}, kTarget, "o....", true, false, true},
        {"four beaten", 1, {1001, 1002, 1003, 1004}, kTarget, "oo-oo", false, true, false},
        {"the road starts mid-way", 1, {1001}, 1003, "oo.--", true, false, false},
        {"target beaten", 1, {1001, 1005}, kTarget, "o---o", false, false, false},
        {"no fight task", 1, {1001, 1003}, 0, "o----", false, false, false},
        {"target on another map", 1, {1001}, 1101, "-----", false, false, false},
        {"copy below the progress", 2, {}, 0, "oo-oo", false, false, false},
        {"copy above the progress", 0, {}, kTarget, "ooooo", false, false, false},
    };
    for (const Case& c : cases) {
        data->copyjindu = c.progress;
        data->copyvec = c.beaten;
        if (c.target)
            fightTask(c.target);
        else
            data->task->taskType = DT_task::kTypeReady;
        EXPECT_EQ(open(1), c.intro) << c.what;
        EXPECT_EQ(shown(), c.shown) << c.what;
        EXPECT_EQ(page->blueArrow()->visible(), c.blue) << c.what;
        EXPECT_EQ(page->yellowArrow()->visible(), c.yellow) << c.what;
    }
}

// The map drags within its two halves: at 1024 x 660 a 2048 x 800 map moves x in [-1024, 0] and y in
// [-140, 0]; on a wider screen the extra width is seen at once.
TEST_F(DungeonCopy, TheMapDragsWithinItsPictures) {
    fightTask(kTarget);
    open(1);
    EXPECT_EQ(page->dragLimits(), (Vec2{1024, 140}));
    simulate::drag({900, 500}, {100, 100}, 8);
    simulate::drag({900, 500}, {100, 100}, 8);
    player.frames(1);
    EXPECT_EQ(page->nd_move->position(), (Vec2{-1024, -140}));
    simulate::drag({100, 100}, {1000, 600}, 8);
    simulate::drag({100, 100}, {1000, 600}, 8);
    player.frames(1);
    EXPECT_EQ(page->nd_move->position(), (Vec2{0, 0}));
}

// A node's rectangle on the scene.
Rect onScene(const Node& node) {
    const Size size = node.contentSize();
    const Vec2 low = node.toWorld({0, 0}), high = node.toWorld({size.width, size.height});
    return {{std::min(low.x, high.x), std::min(low.y, high.y)},
            {std::abs(high.x - low.x), std::abs(high.y - low.y)}};
}
// What a figure draws on the scene: the touch square and every picture of it.
Rect drawn(const AniSprite& figure) {
    Rect box{figure.toWorld({-mapkit::kHitShift, 0}), {mapkit::kHitSide, mapkit::kHitSide}};
    for (const auto& part : figure.children()) {
        if (!part->visible() || part->contentSize().width <= 0) continue;
        const Rect r = onScene(*part);
        const float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
        const float x1 = std::max(box.maxX(), r.maxX()), y1 = std::max(box.maxY(), r.maxY());
        box = {{x0, y0}, {x1 - x0, y1 - y0}};
    }
    return box;
}
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// On every copy, narrow or wide, each army opens the map in view as the one to fight next: the figure
// with its touch square, and its arrow, lie on the screen, below the title bar and clear of the buttons
// down the right.
TEST_F(DungeonCopy, EveryArmyOpensInViewClearOfTheButtonsAndTheTitleBar) {
    NarrowFitOnExit restore;
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        window(pixels);
        MainScene::fitscreen(pixels);
        const Size screen = Director::shared().visibleSize();
        for (int copy = 1; copy <= 9; ++copy) {
            const Json::Value file = mapkit::copyFile(copy);
            ASSERT_TRUE(file["models"].isArray()) << copy;
            std::vector<int> before;
            for (const Json::Value& model : file["models"]) {
                const int army = model["armyid"].asInt();
                const std::string what = std::to_string(static_cast<int>(pixels.width)) + " copy " +
                                         std::to_string(copy) + " army " + std::to_string(army);
                data->copyjindu = copy;
                data->copyvec = before;
                fightTask(army);
                open(copy);
                ASSERT_NE(page, nullptr) << what;
                AniSprite* next = figure(army);
                ASSERT_TRUE(next->visibleOnStage()) << what;
                ASSERT_EQ(next->gettouming(), 1.0f) << what;
                const Rect square = drawn(*next);
                const Rect arrow = onScene(*page->yellowArrow());
                const float title = onScene(*page->sp_up).minY();
                for (const Rect& r : {square, arrow}) {
                    EXPECT_GE(r.minX(), 0) << what;
                    EXPECT_GE(r.minY(), 0) << what;
                    EXPECT_LE(r.maxX(), screen.width) << what;
                    EXPECT_LE(r.maxY(), title) << what;
                    for (const auto& button : page->mu_right->children())
                        EXPECT_FALSE(overlaps(r, onScene(*button))) << what << " under " << button->name();
                }
                before.push_back(army);
            }
        }
    }
}

TEST(DungeonCopyAnim, TheFigureNumberFollowsTheFirstSlash) {
    struct Case {
        Json::Value anim;
        int n;
    };
    const Case cases[] = {{"littleEnemy/12", 12}, {"7", 7}, {"a/b/3", 0}, {"", 0}, {"x/", 0}, {3, 3}};
    for (const Case& c : cases) EXPECT_EQ(mapkit::animNumber(c.anim), c.n) << c.anim.toStyledString();
}

}  // namespace
