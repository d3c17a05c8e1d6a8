// The tavern: activating a prestige hero, and moving heroes between a full roster and the warehouse,
// by touches, with the refusals that take nothing and the save that a restart keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Heroes/UIActorCangku.h"
#include "tests/ui/CrewFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class CrewTavernTest : public CrewTest {
  protected:
    UIActorCangku* open() {
        main->calljiuguan();
        player.frames(1);
        return panel<UIActorCangku>();
    }
    // The picture of grid element `element` (visible rows only).
    static Node* gridIcon(CangkuGrid* grid, int element) {
        TableViewCell* cell = grid->table()->cellAtIndex(element / CangkuGrid::kPerRow);
        if (!cell) return nullptr;
        const int column = element % CangkuGrid::kPerRow;
        return column < static_cast<int>(cell->children().size()) ? cell->children()[column].get() : nullptr;
    }
    static Node* rosterIcon(UIActorCangku* tavern, int element) {
        TableViewCell* cell = tavern->roster()->cellAtIndex(element / UIActorCangku::kRosterPerRow);
        return cell ? cell->childByTag(UIActorCangku::kPortraitTag + element % UIActorCangku::kRosterPerRow)
                    : nullptr;
    }
    static std::vector<int> ids(const std::vector<std::unique_ptr<ActorObj>>& heroes) {
        std::vector<int> out;
        for (const auto& h : heroes) out.push_back(h->getId());
        return out;
    }
};

TEST_F(CrewTavernTest, ActivatingNeedsThePrestigeShownSpendsNoneAndSurvivesARestart) {
    constexpr int kFirst = 12015, kNeed = 50;
    data->setShengwang(kNeed - 1);
    UIActorCangku* tavern = open();
    ASSERT_NE(tavern, nullptr);
    press(tavern, "mi_qieshengwang");
    ASSERT_TRUE(tavern->nd_sw->visible());
    EXPECT_FALSE(tavern->nd_yaoqing->visible());

    press(gridIcon(tavern->prestigeGrid(), 0));
    EXPECT_EQ(tavern->lb_name->text(), data->getActorbyIdx(kFirst)->getName());
    EXPECT_EQ(tavern->lb_sw->text(), "50");
    EXPECT_TRUE(tavern->lb_sw->visible());
    EXPECT_EQ(tavern->lb_sw->color(), kit::kRed);
    EXPECT_TRUE(tavern->mi_jihuo->enabled());
    EXPECT_FALSE(tavern->mi_lidui->enabled());
    EXPECT_FALSE(tavern->mi_yaoqing->enabled());

    // One short: nothing happens, not even a tip.
    press(tavern->mi_jihuo);
    EXPECT_TRUE(data->swjihuo.empty());
    EXPECT_TRUE(data->actorcangkuvec.empty());
    EXPECT_EQ(tip(), "");

    // Exactly the need: the hero joins the warehouse at level 1 and the prestige stays.
    data->setShengwang(kNeed);
    press(gridIcon(tavern->prestigeGrid(), 0));
    EXPECT_EQ(tavern->lb_sw->color(), colors::kWhite);
    press(tavern->mi_jihuo);
    EXPECT_EQ(data->swjihuo, std::vector<int>{kFirst});
    ASSERT_EQ(ids(data->actorcangkuvec), std::vector<int>{kFirst});
    EXPECT_EQ(data->actorcangkuvec.back()->getLv(), 1);
    EXPECT_EQ(data->getShengwang(), kNeed);
    EXPECT_FALSE(tavern->mi_jihuo->enabled());
    EXPECT_FALSE(tavern->mi_lidui->enabled());
    EXPECT_FALSE(tavern->mi_yaoqing->enabled());
    EXPECT_NE(simulate::findLabel(gridIcon(tavern->prestigeGrid(), 0), "已激活"), nullptr);

    // An unlocked hero is shown in mode 4 and cannot be activated twice.
    press(gridIcon(tavern->prestigeGrid(), 0));
    EXPECT_FALSE(tavern->mi_jihuo->enabled());
    tavern->cb_jihuo(nullptr);
    EXPECT_EQ(data->actorcangkuvec.size(), 1u);

    // The new hero is the last icon of the warehouse grid.
    press(tavern, "mi_qieyaoqing");
    ASSERT_NE(gridIcon(tavern->storageGrid(), 0), nullptr);
    press(gridIcon(tavern->storageGrid(), 0));
    EXPECT_EQ(tavern->currentHero(), data->actorcangkuvec.back().get());
    EXPECT_TRUE(tavern->mi_yaoqing->enabled());

    press(tavern, "mi_close");
    EXPECT_EQ(panel<UIActorCangku>(), nullptr);
    restart();
    EXPECT_TRUE(data->yijihuo(kFirst));
    EXPECT_EQ(ids(data->actorcangkuvec), std::vector<int>{kFirst});
}

TEST_F(CrewTavernTest, AFullRosterRefusesAnInviteAndTheLeaderNeverLeaves) {
    // 19 in the roster (the leader and 18), two waiting.
    for (int i = 0; i < 18; ++i) hire(12001 + i % 14, true, 5);
    ActorObj* first = hire(12020, false);
    ActorObj* second = hire(12021, false);
    ASSERT_EQ(data->actorvec.size(), 19u);
    UIActorCangku* tavern = open();
    ASSERT_NE(tavern, nullptr);
    press(tavern, "mi_qieyaoqing");

    // The 20th place is free: the invite succeeds and the details go back to roster element 0.
    press(gridIcon(tavern->storageGrid(), 0));
    EXPECT_EQ(tavern->currentHero(), first);
    ASSERT_TRUE(tavern->mi_yaoqing->enabled());
    press(tavern->mi_yaoqing);
    EXPECT_EQ(data->actorvec.size(), 20u);
    EXPECT_EQ(data->actorvec.back().get(), first);
    EXPECT_EQ(tavern->currentHero(), data->actorvec.front().get());
    EXPECT_FALSE(tavern->mi_yaoqing->enabled());
    EXPECT_FALSE(tavern->mi_lidui->enabled());

    // Full: the green tip and nothing moves.
    press(gridIcon(tavern->storageGrid(), 0));
    EXPECT_EQ(tavern->currentHero(), second);
    press(tavern->mi_yaoqing);
    EXPECT_EQ(tip(), "最多上阵20人");
    EXPECT_EQ(tipColor(), kit::kGreen);
    EXPECT_EQ(data->actorvec.size(), 20u);
    EXPECT_EQ(ids(data->actorcangkuvec), std::vector<int>{12021});

    // The leader is refused with the red tip.
    clearTip();
    press(rosterIcon(tavern, 0));
    EXPECT_TRUE(tavern->mi_lidui->enabled());
    press(tavern->mi_lidui);
    EXPECT_EQ(tip(), "主角不能离队");
    EXPECT_EQ(tipColor(), kit::kRed);
    EXPECT_EQ(data->actorvec.size(), 20u);

    // Another hero leaves the roster and every formation, and goes to the end of the warehouse.
    ActorObj* leaving = data->actorvec[1].get();
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    ASSERT_NE(formation, nullptr);
    formation->append(leaving, -1);
    ASSERT_TRUE(formation->includeactorid(leaving->getId()));
    press(rosterIcon(tavern, 1));
    EXPECT_EQ(tavern->currentHero(), leaving);
    press(tavern->mi_lidui);
    EXPECT_EQ(data->actorvec.size(), 19u);
    EXPECT_EQ(data->actorcangkuvec.back().get(), leaving);
    EXPECT_FALSE(formation->includeactor(leaving));
    EXPECT_EQ(tavern->currentHero(), data->actorvec.front().get());
    EXPECT_NE(gridIcon(tavern->storageGrid(), 1), nullptr);

    press(tavern, "mi_close");
    restart();
    EXPECT_EQ(data->actorvec.size(), 19u);
    EXPECT_EQ(data->actorcangkuvec.size(), 2u);
    EXPECT_EQ(data->actorvec.back()->getId(), 12020);
}

TEST_F(CrewTavernTest, TheHiddenGridTakesNoTouch) {
    hire(12001, false);
    UIActorCangku* tavern = open();
    ASSERT_NE(tavern, nullptr);
    press(tavern, "mi_qieyaoqing");
    Node* stored = gridIcon(tavern->storageGrid(), 0);
    ASSERT_NE(stored, nullptr);
    const Vec2 at = Player::middle(*stored);
    press(tavern, "mi_qieshengwang");
    // The prestige grid lies where the warehouse was: its first icon answers, the hidden one does not.
    player.tapAt(at);
    EXPECT_NE(tavern->currentHero(), data->actorcangkuvec.front().get());
    EXPECT_TRUE(tavern->mi_jihuo->enabled());
}

}  // namespace
