// The sea soul: one level at a time and as many as the yueli pays for, past a milestone and into the next
// sea, up to the top; refusals take nothing; closing saves and a restart keeps the level.
#include <gtest/gtest.h>

#include "Classes/Data/Heroes/DataSoul.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Heroes/UISeaSoul.h"
#include "tests/ui/CrewFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr Color3B kGold{250, 175, 50};
constexpr Color3B kGrey{166, 166, 166};

class CrewSeaSoulTest : public CrewTest {
  protected:
    UISeaSoul* open(int level, int yueli) {
        data->seasoul->init(level);
        data->setYueli(yueli);
        main->callsea();
        player.frames(1);
        return panel<UISeaSoul>();
    }
    static bool shows(Node* sprite, const char* frame) {
        auto* s = dynamic_cast<Sprite*>(sprite);
        const SpriteFrame* f = SpriteFrameCache::shared().find(frame);
        return s && f && s->frame().texture == f->texture && s->frame().rect.x == f->rect.x &&
               s->frame().rect.y == f->rect.y;
    }
    // How many souls show completed, and how many stars lit.
    static int souls(UISeaSoul* screen, const char* frame) {
        int n = 0;
        for (int i = 1; i <= UISeaSoul::kSouls; ++i) n += shows(screen->nd_right->childByTag(i), frame);
        return n;
    }
    static int litStars(UISeaSoul* screen) {
        int n = 0;
        for (int j = 1; j <= UISeaSoul::kStars; ++j)
            for (const auto& child : screen->nd_starnd->childByTag(j)->children())
                n += shows(child.get(), "seaSoulStar3.png");
        return n;
    }
    static Label* soulLabel(UISeaSoul* screen, int i) {
        return screen->nd_right->childByTag<Label>(UISeaSoul::kLabelTag + i);
    }
};

TEST_F(CrewSeaSoulTest, AStepPaysItsPriceCompletesASoulAndCloseSaves) {
    UISeaSoul* screen = open(9, 1000 + 1099);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lb_name->text(), "初潮海域");
    EXPECT_EQ(litStars(screen), 9);
    EXPECT_TRUE(shows(screen->nd_right->childByTag(1), "seaSoulIcon2.png"));
    EXPECT_EQ(souls(screen, "seaSoulIcon3.png"), 9);
    EXPECT_EQ(screen->lb_cost->text(), "升级需要阅历：1000");
    EXPECT_EQ(screen->lb_cost->color(), colors::kWhite);
    EXPECT_EQ(soulLabel(screen, 0)->color(), kGrey);

    press(screen, "mi_shengji");
    EXPECT_EQ(data->seasoul->getLv(), 10);
    EXPECT_EQ(data->getYueli(), 1099);
    EXPECT_TRUE(shows(screen->nd_right->childByTag(1), "seaSoulIcon1.png"));
    EXPECT_TRUE(shows(screen->nd_right->childByTag(2), "seaSoulIcon2.png"));
    EXPECT_EQ(soulLabel(screen, 0)->color(), kGold);
    EXPECT_EQ(soulLabel(screen, 1)->color(), kGrey);
    EXPECT_EQ(litStars(screen), 0);
    EXPECT_EQ(screen->lb_cost->text(), "升级需要阅历：1100");
    EXPECT_EQ(screen->lb_cost->color(), kit::kRed);

    // One point short: the red tip and nothing bought.
    press(screen, "mi_shengji");
    EXPECT_EQ(tip(), "阅历不足");
    EXPECT_EQ(tipColor(), kit::kRed);
    EXPECT_EQ(data->seasoul->getLv(), 10);
    EXPECT_EQ(data->getYueli(), 1099);

    press(screen, "mi_back");
    EXPECT_EQ(panel<UISeaSoul>(), nullptr);
    restart();
    EXPECT_EQ(data->seasoul->getLv(), 10);
    EXPECT_EQ(data->getYueli(), 1099);
}

TEST_F(CrewSeaSoulTest, TheHundredthLevelOpensTheNextSeaWithItsMilestone) {
    UISeaSoul* screen = open(99, 10000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(souls(screen, "seaSoulIcon1.png"), 9);
    EXPECT_EQ(litStars(screen), 9);
    EXPECT_EQ(soulLabel(screen, 9)->text(), "LV.10  海魂岛");
    press(screen, "mi_shengji");
    EXPECT_EQ(data->seasoul->getLv(), 100);
    EXPECT_EQ(data->getYueli(), 0);
    EXPECT_EQ(screen->lb_name->text(), "浅滩海域");
    EXPECT_EQ(souls(screen, "seaSoulIcon1.png"), 0);
    EXPECT_TRUE(shows(screen->nd_right->childByTag(1), "seaSoulIcon2.png"));
    EXPECT_EQ(litStars(screen), 0);
    for (int i = 0; i < UISeaSoul::kSouls; ++i) EXPECT_EQ(soulLabel(screen, i)->color(), kGrey);
    // The first sea's last island granted its affix.
    EXPECT_NE(simulate::findLabel(screen->bonusList(), "最终免伤:20"), nullptr);
    // The second sea teaches nothing, and says so.
    EXPECT_EQ(screen->lb_jineng->text(), "本海域不传授主角技能");
}

TEST_F(CrewSeaSoulTest, TheTenthIslandNamesItsSkillOrSaysThereIsNone) {
    const std::string rage = data->getSkillbyIdx(2101)->getName();
    const std::string normal = data->getSkillbyIdx(104)->getName();
    EXPECT_EQ(UISeaSoul::skilltext(2, kLeader), "主角获得怒气技能:" + rage);
    EXPECT_EQ(UISeaSoul::skilltext(4, kLeader), "主角获得普通技能:" + normal);
    // A tenth soul of a type that names no skill kind gets a sound line, not an empty one.
    data->seasouldata["310"]["type"] = 7;
    EXPECT_EQ(UISeaSoul::skilltext(2, kLeader), "本海域不传授主角技能");
    // A leader the entry does not name learns nothing either.
    EXPECT_EQ(UISeaSoul::skilltext(4, 99999), "本海域不传授主角技能");
}

TEST_F(CrewSeaSoulTest, AutomaticLevellingTakesExactlyWhatTheYueliPays) {
    UISeaSoul* screen = open(0, 100 + 200 + 300);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lb_cost->text(), "升级需要阅历：100");
    EXPECT_TRUE(screen->bonusList()->children().empty());
    // The empty board says what will come on it; the first bonus takes its place.
    EXPECT_TRUE(player.visible("lb_nobonus"));
    press(screen, "mi_shengjiauto");
    EXPECT_FALSE(player.visible("lb_nobonus"));
    EXPECT_EQ(data->seasoul->getLv(), 3);
    EXPECT_EQ(data->getYueli(), 0);
    EXPECT_EQ(tip(), "");
    EXPECT_EQ(litStars(screen), 3);
    EXPECT_EQ(screen->lb_cost->text(), "升级需要阅历：400");
    // Three kinds so far, in two columns from the top down.
    const auto& lines = screen->bonusList()->children();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->position(), (Vec2{50, 600}));
    EXPECT_EQ(lines[1]->position(), (Vec2{175, 600}));
    EXPECT_EQ(lines[2]->position(), (Vec2{50, 570}));
    EXPECT_EQ(dynamic_cast<Label*>(lines[0].get())->text(), "生命:50");
    // Unaffordable: stops silently.
    press(screen, "mi_shengjiauto");
    EXPECT_EQ(data->seasoul->getLv(), 3);
    EXPECT_EQ(tip(), "");
}

TEST_F(CrewSeaSoulTest, TheTopLevelLightsEverythingAndRefusesBothButtons) {
    UISeaSoul* screen = open(2999, 300000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lb_name->text(), "海王海域");
    EXPECT_EQ(litStars(screen), 9);
    EXPECT_EQ(screen->lb_cost->text(), "升级需要阅历：300000");
    press(screen, "mi_shengji");
    EXPECT_EQ(data->seasoul->getLv(), DataSoul::kMaxLevel);
    EXPECT_EQ(data->getYueli(), 0);
    EXPECT_EQ(souls(screen, "seaSoulIcon1.png"), 10);
    EXPECT_EQ(litStars(screen), 10);
    EXPECT_FALSE(screen->lb_cost->visible());
    for (const char* button : {"mi_shengji", "mi_shengjiauto"}) {
        data->setYueli(1000000);
        clearTip();
        press(screen, button);
        EXPECT_EQ(tip(), "已经满级");
        EXPECT_EQ(tipColor(), kit::kGreen);
        EXPECT_EQ(data->getYueli(), 1000000);
    }
}

TEST_F(CrewSeaSoulTest, BonusLinesShowStatsInHundredthsAndRatiosInTenThousandths) {
    EXPECT_EQ(UISeaSoul::bonustext(4, 250), "敏捷:2.50");
    EXPECT_EQ(UISeaSoul::bonustext(36, 1234), "物防天赋:0.123");
    EXPECT_EQ(UISeaSoul::bonustext(1, 70), "生命:70");
}

// On a wide screen the chart is stretched to the visible width: it starts at the left edge and ends at
// the right one, nothing black beside it and nothing cut off.
TEST_F(CrewSeaSoulTest, OnAWideScreenTheChartSpansTheWholeWidth) {
    window({1280, 720});
    MainScene::fitscreen({1280, 720});
    NarrowFitOnExit restore;
    ASSERT_GT(MainScene::offwidth, 0);
    UISeaSoul* screen = open(0, 0);
    ASSERT_NE(screen, nullptr);
    const float width = screen->contentSize().width;
    EXPECT_NEAR(screen->toWorld({0, 0}).x, 0, 1);
    EXPECT_NEAR(screen->toWorld({width, 0}).x, static_cast<float>(MainScene::offwidth) + width, 1);
    press(screen, "mi_back");
}

}  // namespace
