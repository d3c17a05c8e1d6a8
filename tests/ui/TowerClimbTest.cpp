// The prison tower page: the floors up to the progress are open, later ones dimmed; a win on the next
// floor moves the progress, saves, and opens the following floor at once.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Battle/UIJianyu.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Drives the tower page through a running game and reads the results back from the scene tree and
// the game data. A test sets the progress, opens the page, collects the figures by floor label,
// then taps and looks again. The fixture's main, data and player are shared by the helpers, so
// startNewGame has to run before a page is opened. Figures belong to the page they were read from,
// so they are collected anew after a step that may rebuild it.
class TowerClimb : public CampaignTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-tower", 11001);
    }
    // The progress is written before the page is called up, so the page is built from it. The
    // result is null when another kind of page is current. A literal 0 picks this overload, not
    // the one taking a figure, because int is the exact match.
    UIJianyu* open(int progress) {
        data->jianyujindu = progress;
        main->calljianyu();
        player.frames(1);
        return dynamic_cast<UIJianyu*>(main->currentPage());
    }
    // The guard figures of the shown floors, by the floor label ("%d层") beside them.
    std::map<int, AniSprite*> floors(UIJianyu& page) const {
        std::map<int, AniSprite*> found;
        for (TableViewCell* cell : page.table()->visibleCells())
            for (const auto& ground : cell->children()) {
                AniSprite* figure = nullptr;
                int floor = 0;
                for (const auto& child : ground->children()) {
                    if (auto* f = dynamic_cast<AniSprite*>(child.get())) figure = f;
                    // atoi stops at the first non-digit, so "12层" gives 12. Text without a leading
                    // number gives 0, and the ground is then skipped below.
                    if (auto* l = dynamic_cast<Label*>(child.get())) floor = std::atoi(l->text().c_str());
                }
                if (figure && floor) found[floor] = figure;
            }
        return found;
    }
    // Full opacity marks an open floor; any other value counts as closed. The figure must not be
    // null, so ask only for labels on screen: the map's [] yields null for the rest.
    static bool open(AniSprite* figure) { return figure->gettouming() == 1.0f; }
    Color3B buttonTint(UIJianyu& page, int level) const {
        return dynamic_cast<MenuItem*>(page.mu_menu->childByTag(level))->normalImage()->color();
    }
    // Replaces the army's nine places with zeros in the loaded table, so the battle is won as soon
    // as it starts. Call it before the fight.
    void emptyArmy(int army) {
        Json::Value none(Json::arrayValue);
        for (int k = 0; k < 9; ++k) none.append(0);
        data->getarmydata(army)["monsters"] = none;
    }
    // Null means that no panel is open, which the tests use as proof that a touch was refused.
    UIBeforeFight* panel(UIJianyu& page) const {
        for (const auto& child : page.children())
            if (auto* p = dynamic_cast<UIBeforeFight*>(child.get())) return p;
        return nullptr;
    }
};

TEST_F(TowerClimb, AFloorIsWonByTouchAndTheProgressMoves) {
    UIJianyu* page = open(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main->currentType(), LT_JIANYU);
    auto shown = floors(*page);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_TRUE(open(shown[1]));
    EXPECT_FALSE(open(shown[2]));
    EXPECT_EQ(shown[1]->tag(), 9001);

    player.tapAt(shown[2]->toWorld({0, 40}));
    EXPECT_EQ(panel(*page), nullptr) << "a floor ahead takes no touch";
    emptyArmy(9001);
    player.tapAt(shown[1]->toWorld({0, 40}));
    ASSERT_NE(panel(*page), nullptr);
    // The label shows a hundred times the army's level: level 3 would read 300.
    EXPECT_EQ(player.text("lb_yueli"), std::to_string(data->getarmydata(9001)["level"].asInt() * 100));
    ASSERT_TRUE(player.tap("开始战斗"));
    EXPECT_EQ(data->jianyujindu, 1);
    EXPECT_TRUE(open(floors(*page)[2])) << "the next floor opens at once";
    EXPECT_FALSE(open(floors(*page)[3]));

    // The progress must now come from the save, not from memory. The test never saves by itself,
    // so a 1 here shows that the win did. The tables are loaded before the save is read.
    GameData::resetForTests();
    GameData* saved = GameData::getIns();
    std::atomic<int> counter{0};
    saved->loaddata(counter);
    ASSERT_TRUE(saved->load(false));
    EXPECT_EQ(saved->jianyujindu, 1);
}

TEST_F(TowerClimb, TheProgressOpensLevelsAndFloors) {
    struct Case {
        int progress, level;
        int reached;        // the last white level button
        int lastOpenLabel;  // on the first rows of the level; 0: none open
    };
    // Labels restart at 1 on each level, and the floor after the progress is open too. Level 1 has
    // 30 floors: progress 30 opens floor 31, which is label 1 of level 2, while progress 29 leaves
    // level 2 shut. An 8 means that both visible rows of four are open.
    const Case cases[] = {
        {0, 1, 1, 1}, {30, 1, 2, 8}, {30, 2, 2, 1}, {29, 2, 1, 0}, {320, 6, 6, 8}, {200, 5, 5, 8},
    };
    for (const Case& c : cases) {
        UIJianyu* page = open(c.progress);
        EXPECT_EQ(page->chosenLevel(), 1) << "the page always starts on level 1";
        ASSERT_TRUE(player.tap("mi_lv" + std::to_string(c.level)));
        EXPECT_EQ(page->chosenLevel(), c.level);
        for (int level = 1; level <= UIJianyu::kLevels; ++level)
            EXPECT_EQ(buttonTint(*page, level), level <= c.reached ? colors::kWhite : UIJianyu::kClosedTint)
                << c.progress << " level " << level;
        EXPECT_TRUE(page->nd_light->childByTag(c.level)->visible());
        int lastOpen = 0;
        for (const auto& [label, figure] : floors(*page))
            if (open(figure)) lastOpen = std::max(lastOpen, label);
        EXPECT_EQ(lastOpen, c.lastOpenLabel) << "progress " << c.progress << " level " << c.level;
    }
}

TEST_F(TowerClimb, LevelThreeEndsWithARowOfTwoFloors) {
    UIJianyu* page = open(0);
    ASSERT_TRUE(player.tap("mi_lv3"));
    // Fifty floors at four a row make twelve full rows and one of two.
    EXPECT_EQ(page->table()->cellCount(), 13);
    std::map<int, AniSprite*> shown;
    // Only the rows in view have cells, so both ends are visited and their labels merged. The
    // frame after each move lets the table fill its cells. Just the labels are used afterwards, as
    // scrolling may reuse the figures.
    for (Vec2 end : {page->table()->minOffset(), page->table()->maxOffset()}) {
        page->table()->setContentOffset(end);
        player.frames(1);
        shown.merge(floors(*page));
    }
    EXPECT_TRUE(shown.count(49) && shown.count(50)) << "the last row holds 49 and 50";
    EXPECT_EQ(shown.count(51), 0u);
    EXPECT_EQ(UIJianyu::reachedLevel(0), 1);
    // Levels 1 and 2 hold 30 and 40 floors. At progress 69 the next floor is the 70th, still on
    // level 2; at 70 it is the first of level 3.
    EXPECT_EQ(UIJianyu::reachedLevel(69), 2);
    EXPECT_EQ(UIJianyu::reachedLevel(70), 3);
    EXPECT_EQ(UIJianyu::reachedLevel(500), 6);
}

// Touching another army first lets go of the battle atlases; the same army again keeps them (every
// floor has a guard of its own).
TEST_F(TowerClimb, OnlyAnotherArmyReleasesTheBattleAtlases) {
    // Progress 6 opens floors 1 to 7, so both floors touched below accept it.
    UIJianyu* page = open(6);
    BattleCtrl* battle = BattleCtrl::getIns();
    auto touchFloor = [&](int label) {
        player.tapAt(floors(*page)[label]->toWorld({0, 40}));
        ASSERT_NE(panel(*page), nullptr);
        // The panel is closed and given a frame to go, since panel() returns the first one it
        // finds and would otherwise hand back the old one at the next touch.
        panel(*page)->cb_close(nullptr);
        player.frames(1);
    };
    // The list is filled by hand as a marker: if it is empty after a touch, the atlases were
    // released.
    battle->loadedplists = {"battleXML/B1_stand.plist"};
    touchFloor(1);
    EXPECT_TRUE(battle->loadedplists.empty());
    battle->loadedplists = {"battleXML/B1_stand.plist"};
    touchFloor(1);
    EXPECT_EQ(battle->loadedplists.size(), 1u);
    touchFloor(2);
    EXPECT_TRUE(battle->loadedplists.empty());
}

// Narrow or wide, the buttons down the right stand clear of the floor list, so no cage is ever drawn
// under them, and they lie wholly on the screen.
TEST_F(TowerClimb, TheButtonsLeaveTheFloorListFree) {
    // Held for the whole test, so its destructor also runs when an assertion returns early.
    NarrowFitOnExit restore;
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        // The window and the fit are set before the page opens, because its layout is made for the
        // current size.
        window(pixels);
        MainScene::fitscreen(pixels);
        UIJianyu* page = open(0);
        ASSERT_NE(page, nullptr);
        const Size screen = Director::shared().visibleSize();
        const Vec2 listLow = page->table()->toWorld({0, 0});
        const Size list = page->table()->viewSize();
        for (const auto& button : page->nd_rightm->children()) {
            const Size size = button->contentSize();
            const Vec2 low = button->toWorld({0, 0}), high = button->toWorld({size.width, size.height});
            // Two boxes are apart when they are separated on at least one axis; shared edges count
            // as clear. With a list from x 100 and 700 wide, a button starting at x 800 passes
            // whatever its height.
            const bool clear = high.x <= listLow.x || low.x >= listLow.x + list.width ||
                               high.y <= listLow.y || low.y >= listLow.y + list.height;
            EXPECT_TRUE(clear) << pixels.width << " " << button->name();
            EXPECT_GE(low.x, 0) << button->name();
            EXPECT_LE(high.x, screen.width) << pixels.width << " " << button->name();
            EXPECT_LE(high.y, screen.height) << button->name();
        }
    }
}

}  // namespace
