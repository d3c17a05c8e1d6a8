// The formation editor: opened by the main scene's opener, heroes moved by dragging their portraits,
// added from the hero strip, formations chosen, put into use and levelled, and the game saved on close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "engine/base/Notifications.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Drives the formation editor of a new game by touch, by notification and by direct callback, and
// checks the screen and the game data side by side. A test opens the editor through the main
// scene, finds portraits by the hero they stand for, and turns cell tags into resting points for
// its drags. The tests share the game in data, where the formation being looked at (tempzhenxing)
// is kept apart from the one in use (currentzhenxing). Closing the editor is what writes the save
// file, so the saved state is read back only after that. The rule that maps a release point to a
// cell is tested alone, without a game.
class DungeonFormation : public CampaignTest {
  protected:
    static constexpr int kLeader = 11004;
    static constexpr int kPartner = 12011;

    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-formation", kLeader);
    }
    // Returns the first editor found among the main scene's children, or null. An earlier editor
    // still attached would be returned instead of the new one, so a test that opens twice has to
    // close the first and let a frame pass.
    UIbuzhen* open() {
        main->callzhenxing();
        player.frames(2);
        for (const auto& child : main->children())
            if (auto* e = dynamic_cast<UIbuzhen*>(child.get())) return e;
        return nullptr;
    }
    // A second hero in the roster.
    ActorObj* partner() {
        data->pushactor(kPartner);
        // The new hero is read from the end of the vector, so nothing else may be added in
        // between. The vector keeps ownership; the caller gets a borrowed pointer.
        ActorObj* hero = data->actorcangkuvec.back().get();
        data->actorcangku(hero, false);
        return hero;
    }
    // Matches by hero pointer, not by id, and gives null when the hero has no portrait. Callers
    // that dereference the result must know that the hero is placed.
    IconHero* portraitOf(UIbuzhen& editor, const ActorObj* hero) {
        for (const auto& child : editor.portraits()->children())
            if (auto* icon = dynamic_cast<IconHero*>(child.get()); icon && icon->hero() == hero) return icon;
        return nullptr;
    }
    // Drags a portrait by touch from its middle so that it comes to rest at `to` in the portrait layer.
    void drag(UIbuzhen& editor, IconHero& portrait, Vec2 to) {
        const Vec2 from = Player::middle(portrait);
        // The finger moves by the portrait's own displacement, so it does not matter where the
        // portrait is held. From rest at (317, 321) to (182, 181) the shift is (-135, -140),
        // applied to the touch point in the middle.
        const Vec2 shift = to - portrait.position();
        simulate::drag(from, from + shift);
        player.frames(2);
        (void)editor;
    }
    // Where a portrait lies when it rests on a cell: the cell node's position less the portrait
    // offset on both axes. The cell must be the tag of a child of nd_left, as the lookup is not
    // checked for null.
    static Vec2 restOf(UIbuzhen& editor, int cell) {
        Node* node = editor.nd_left->childByTag(cell);
        return {node->position().x - UIbuzhen::kPortraitOffset,
                node->position().y - UIbuzhen::kPortraitOffset};
    }
};

// Cell 0 rests at the upper right and cell 8 at the lower left, so columns count from right to
// left. The limits are inclusive: 420 and -60 still pick a cell, while half a unit further gives
// -1.
TEST(DungeonFormationDrop, ReleasePointsPickTheNearestCellWithinTheGrid) {
    struct Case {
        Vec2 at;
        int cell;
    };
    const Case cases[] = {
        {{317, 321}, 0},
        {{47, 44}, 8},
        {{182, 181}, 4},
        {{420, 321}, 0},
        {{420.5f, 321}, -1},
        {{-60, -60}, 8},
        {{-60.5f, 44}, -1},
        {{114.5f, 44}, 8},  // 67 and 67: the earlier centre, column
                            // 2
        {{317, 420.5f}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(UIbuzhen::cellAt(c.at), c.cell) << c.at.x << "," << c.at.y;
}

TEST_F(DungeonFormation, OpensOnTheFormationInUseWithItsLocksAndTheStripMarking) {
    // The two indices start out different, so finding 1 in tempzhenxing afterwards proves that
    // opening replaced the stale 4 with the formation in use.
    data->currentzhenxing = 1;
    data->tempzhenxing = 4;
    UIbuzhen* editor = open();
    ASSERT_NE(editor, nullptr);
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    EXPECT_EQ(data->tempzhenxing, 1);
    EXPECT_EQ(player.text("lb_name"), formation->getName() + " LV.1");
    EXPECT_EQ(player.text("lb_lv"), "升级需要人物等级5级");
    EXPECT_EQ(player.text("lb_yueli"), "升级需要阅历1000");
    for (const char* lock : {"2级开启", "7级开启", "10级开启"}) EXPECT_TRUE(player.shows(lock)) << lock;
    EXPECT_FALSE(player.visible("mi_qiyong"));
    EXPECT_FALSE(player.visible("lb_use"));
    ASSERT_NE(portraitOf(*editor, data->mainactor), nullptr);
    EXPECT_EQ(editor->portraits()->children().size(), 1u);
    ASSERT_NE(main->tophero(), nullptr);
    EXPECT_TRUE(main->tophero()->visible());
}

// The scene box of a node's content.
Rect sceneBox(const Node& n) {
    // Two opposite corners are converted, and the minimum and absolute difference keep the size
    // positive even if a parent mirrors the node. A rotated node would not be boxed correctly.
    const Vec2 a = n.toWorld({0, 0}), b = n.toWorld({n.contentSize().width, n.contentSize().height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}
// Allows half a unit of overhang on each edge for rounding. Called both ways round, it tests that
// two boxes coincide within that margin.
bool within(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
           inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

// A lock caption stays on its closed cell, and a portrait's frame covers its open cell exactly.
TEST_F(DungeonFormation, LockCaptionsAndPortraitsSitOnTheirCells) {
    UIbuzhen* editor = open();
    ASSERT_NE(editor, nullptr);
    int captions = 0;
    std::vector<Rect> openCells;
    for (int c = 0; c < DT_zhenxing::kCells; ++c) {
        Node* cell = editor->nd_left->childByTag(c);
        // Childless cells are skipped before front() is called, which needs at least one child.
        // The first child is taken as the cell's plate.
        if (cell->children().empty()) continue;
        const Rect plate = sceneBox(*cell->children().front());
        for (const auto& child : cell->children()) {
            if (auto* caption = dynamic_cast<Label*>(child.get())) {
                ++captions;
                EXPECT_TRUE(within(sceneBox(*caption), plate)) << caption->text() << " in cell " << c;
            }
        }
        // A cell holding nothing but its plate has no lock caption and counts as open.
        if (cell->children().size() == 1) openCells.push_back(plate);
    }
    EXPECT_EQ(captions, 3);
    // Without this check the loop below would pass with no portraits at all.
    ASSERT_FALSE(editor->portraits()->children().empty());
    for (const auto& portrait : editor->portraits()->children()) {
        const Rect frame = sceneBox(*portrait);
        const bool onACell = std::any_of(openCells.begin(), openCells.end(), [&](const Rect& cell) {
            return within(frame, cell) && within(cell, frame);
        });
        EXPECT_TRUE(onACell) << "portrait at " << frame.minX() << "," << frame.minY();
    }
}

// By touch: the leader is dragged to the other open cell, then a partner from the strip joins and the
// two swap places; closing saves what the formation holds.
TEST_F(DungeonFormation, DraggingMovesAndSwapsHeroesAndClosingSaves) {
    ActorObj* mate = partner();
    UIbuzhen* editor = open();
    ASSERT_NE(editor, nullptr);
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    // This local hides the fixture's open() for the rest of the test, so the editor has to be
    // opened before it.
    const std::vector<int> open = formation->getopen();
    ASSERT_EQ(open.size(), 2u);
    int from = -1;
    for (int c : open)
        if (formation->findactorbypos(c) == data->mainactor) from = c;
    ASSERT_GE(from, 0);
    // With exactly two open cells, the one without the leader is the free one. The size check
    // above keeps open[1] valid.
    const int other = open[0] == from ? open[1] : open[0];

    drag(*editor, *portraitOf(*editor, data->mainactor), restOf(*editor, other));
    EXPECT_EQ(formation->findactorbypos(other), data->mainactor);
    EXPECT_EQ(formation->findactorbypos(from), nullptr);

    // Posts the selection directly instead of tapping the strip. The only free open cell is the
    // one the leader has just left, so the partner must land there.
    Notifications::shared().post("xuanzhongjuese", mate);
    player.frames(1);
    EXPECT_EQ(formation->findactorbypos(from), mate);
    Notifications::shared().post("xuanzhongjuese", mate);  // already placed: nothing changes
    EXPECT_EQ(formation->getsize(), 2);
    ASSERT_NE(portraitOf(*editor, mate), nullptr);

    drag(*editor, *portraitOf(*editor, mate), restOf(*editor, other));
    EXPECT_EQ(formation->findactorbypos(other), mate);
    EXPECT_EQ(formation->findactorbypos(from), data->mainactor);

    // Off the grid: the partner leaves; the leader alone cannot.
    drag(*editor, *portraitOf(*editor, mate), {600, 300});
    EXPECT_FALSE(formation->includeactor(mate));
    // x = 600 lies well beyond 420, the last x that still picks a cell. The leader is now the only
    // hero left, so the same drag that removed the partner must be refused.
    drag(*editor, *portraitOf(*editor, data->mainactor), {600, 300});
    EXPECT_TRUE(player.shows("阵型不能为空"));
    EXPECT_EQ(formation->findactorbypos(from), data->mainactor);
    ASSERT_NE(portraitOf(*editor, data->mainactor), nullptr) << "the portrait snaps back";

    ASSERT_TRUE(player.tap("mi_close"));
    player.frames(2);
    EXPECT_FALSE(main->tophero()->visible());
    ASSERT_TRUE(std::filesystem::exists(saves / GameData::kSaveName));
    GameData::resetForTests();
    // The fixture's pointer has to be fetched again after the reset. Formation and hero pointers
    // taken earlier belong to the previous game and must not be used from here on.
    data = GameData::getIns();
    std::atomic<int> counter{0};
    data->loaddata(counter);
    ASSERT_TRUE(data->load(false));
    // Both sides come from the reloaded game and are compared by id. The leader is expected in the
    // cell he started from, because the swap brought him back there.
    EXPECT_EQ(data->getcurrentzhenzheng()->findactorbypos(from)->getId(), data->mainactor->getId());
    EXPECT_EQ(data->getcurrentzhenzheng()->getsize(), 1);
}

TEST_F(DungeonFormation, ChoosingAFormationOffersItsUseAndTheCheckStaysUntilUsed) {
    open();
    // Copied by value, so the later comparison is with the place before the tap, not with the live
    // node.
    const Vec2 gou = player.named("sp_gou")->position();
    // Button names count from 1 and formation indices from 0, so mi_zx3 selects index 2, two list
    // steps from the start.
    ASSERT_TRUE(player.tap("mi_zx3"));
    EXPECT_EQ(data->tempzhenxing, 2);
    EXPECT_EQ(data->currentzhenxing, 0);
    EXPECT_TRUE(player.visible("mi_qiyong"));
    EXPECT_TRUE(player.visible("lb_use"));
    EXPECT_EQ(player.named("sp_gou")->position().x, gou.x);
    EXPECT_EQ(player.named("sp_chose")->position().x, UIbuzhen::kListX + 2 * UIbuzhen::kListStepX);
    ASSERT_TRUE(player.tap("mi_qiyong"));
    EXPECT_EQ(data->currentzhenxing, 2);
    EXPECT_FALSE(player.visible("mi_qiyong"));
    EXPECT_EQ(player.named("sp_gou")->position().x, UIbuzhen::kListX + 2 * UIbuzhen::kListStepX);
}

TEST_F(DungeonFormation, LevelUpNeedsTheLeaderLevelAndStrictlyMoreYueli) {
    struct Case {
        int leaderLevel, yueli;
        bool raised;
    };
    // The cost is 1000 and the comparison is strict: 1001 raises the level and leaves 1, while
    // exactly 1000 does not. In the last case 5000 is plenty, but leader level 4 is below the
    // required 5.
    const Case cases[] = {{5, 1001, true}, {5, 1000, false}, {4, 5000, false}};
    for (const Case& c : cases) {
        data->mainactor->setLv(c.leaderLevel);
        data->setYueli(c.yueli);
        DT_zhenxing* formation = data->getcurrentzhenzheng();
        // The first case raises this same formation to level 2, so each case has to start again
        // from level 1.
        formation->setLv(1);
        UIbuzhen* editor = open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->mi_shengji->enabled(), c.raised);
        // Called directly, even when the button is disabled, so the callback's own refusal is
        // tested as well as the button state.
        editor->cb_shengji(nullptr);
        EXPECT_EQ(formation->getLv(), c.raised ? 2 : 1) << c.leaderLevel << " " << c.yueli;
        EXPECT_EQ(data->getYueli(), c.raised ? 1 : c.yueli);
        if (c.raised) {
            // Level 2 opens one more cell, taking the two open at level 1 to three.
            EXPECT_EQ(formation->getopen().size(), 3u);
        }
        editor->cb_close(nullptr);
        // Gives the closed editor a frame to go away before the next case opens another.
        player.frames(1);
    }
}

}  // namespace
