// The class-change tab: the leader's paid class changes with their requirements and the rage skills they
// teach, the way to the skill choice, and the rebirth of every other hero.
#include <algorithm>

#include "Classes/UI/Battle/UIchoseskill.h"
#include "tests/ui/HeroFixture.h"

namespace vorlan::testing {
namespace {

// Drives the class-change tab mostly by taps and checks it from two sides: what the labels,
// buttons and nodes show, and what the game data holds afterwards. Each test starts with openTab,
// which sets the tab pointer the rest relies on. Tests then write levels, balances or table rows
// straight into the data and call refresh before reading the view. The leader is measured against
// table rows, while other heroes go through a rebirth on the same tab.
class HeroClass : public HeroTest {
  protected:
    void openTab() {
        openScreen();
        tapTab("zhuanshen");
        tab = screen->zhuanzhitab();
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(shown(tab));
    }
    // This one-argument form hides the inherited two-argument tapNamed, so the call has to name
    // HeroTest.
    void tapNamed(const char* name) { HeroTest::tapNamed(*tab, name); }
    // Makes row n of the class-change table ask exactly this, whatever the sample campaign's balance.
    void setRow(int n, int level, int prestige, int money, int yueli, int growth) {
        // Row n holds the price of going from change n-1 to change n: a leader with no change yet
        // is measured against row 1. The key is spelled "vaule" in the data and must stay so.
        Json::Value& row = data->zhuanzhidata["vaule"][n];
        row["need_lv"] = level;
        row["need_prestige"] = prestige;
        row["cost_jinzu"] = money;
        row["cost_experence"] = yueli;
        row["zh"] = growth;
    }
    static bool green(const Label* label) { return label->color() == Color3B{0, 255, 0}; }

    UIHeroState_zhuanzhi* tab = nullptr;
};

TEST_F(HeroClass, ALeaderWhoMeetsEveryRequirementPaysAndLearnsTheRageSkill) {
    openTab();
    setRow(1, 5, 0, 10000, 500, 11000);
    // Row 2 is set as well because the view moves on to it once the first change is made.
    setRow(2, 12, 20, 30000, 2000, 14000);
    // Starts from an empty list so that 2001 is the only skill taught, whatever the loaded table
    // held.
    data->zhuanzhidata["learn"]["11001"]["1"]["skill"] = Json::Value(Json::arrayValue);
    data->zhuanzhidata["learn"]["11001"]["1"]["skill"].append(2001);
    // Level and money match row 1 exactly, while yueli has 100 to spare: 600 - 500 leaves the 100
    // checked below.
    stock(5, 0, 10000, 600);
    tab->refresh(leader());
    tapNamed("mi_xuqiu");
    EXPECT_TRUE(shown(tab->nd_zhuanzhixueqiu));
    EXPECT_FALSE(shown(tab->nd_actor));
    EXPECT_FALSE(shown(screen->nd_ani));
    EXPECT_FALSE(shown(screen->lb_name));
    EXPECT_EQ(tab->lb_xuqiudengji->text(), "人物等级:5");
    EXPECT_EQ(tab->lb_xuqiujingzhu->text(), "消耗晶铢:10000");
    EXPECT_EQ(tab->lb_xuqiuyueli->text(), "消耗阅历:500");
    EXPECT_EQ(tab->lb_liliangup2->text(), "110");
    EXPECT_TRUE(tab->mi_zhuanzhi->enabled());
    EXPECT_EQ(tab->skillnode()->children().size(), 1u) << "the change teaches one rage skill";

    tapNamed("mi_zhuanzhi");
    EXPECT_EQ(leader()->getZhuanshen(), 1);
    EXPECT_EQ(data->getMoney(), 0);
    EXPECT_EQ(data->getYueli(), 100);
    EXPECT_NE(std::find(data->skillvec.begin(), data->skillvec.end(), 2001), data->skillvec.end());
    EXPECT_EQ(tab->lb_zhuanzhicishu->text(), "1");
    EXPECT_EQ(tab->lb_xuqiudengji->text(), "人物等级:12") << "the view now shows the next change";
    // Level 5 is below the 12 now asked, and the money is gone.
    EXPECT_FALSE(tab->mi_zhuanzhi->enabled());

    tapNamed("mi_back");
    EXPECT_TRUE(shown(tab->nd_actor));
    EXPECT_TRUE(shown(screen->nd_ani));
    // The same node serves both views, so going back must replace the one taught skill.
    EXPECT_EQ(tab->skillnode()->children().size(), 2u) << "the two active skills";
}

TEST_F(HeroClass, EachRequirementIsCheckedOnItsOwnAndAnExactAmountIsEnough) {
    openTab();
    struct Case {
        const char* what;
        int level, prestige, money, yueli;
        bool level_ok, prestige_ok, money_ok, yueli_ok;
    };
    setRow(2, 12, 20, 30000, 2000, 14000);
    // With one change made, the leader is measured against row 2.
    leader()->setZhuanshen(1);
    const Case cases[] = {
        {"exactly enough", 12, 20, 30000, 2000, true, true, true, true},
        {"level short", 11, 20, 30000, 2000, false, true, true, true},
        {"prestige short", 12, 19, 30000, 2000, true, false, true, true},
        {"jingzhu short", 12, 20, 29999, 2000, true, true, false, true},
        {"yueli short", 12, 20, 30000, 1999, true, true, true, false},
        {"all short", 1, 0, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stock(c.level, c.prestige, c.money, c.yueli);
        tab->refresh(leader());
        tapNamed("mi_xuqiu");
        EXPECT_EQ(green(tab->lb_xuqiudengji), c.level_ok);
        EXPECT_EQ(green(tab->lb_xuqiushengwang), c.prestige_ok);
        EXPECT_EQ(green(tab->lb_xuqiujingzhu), c.money_ok);
        EXPECT_EQ(green(tab->lb_xuqiuyueli), c.yueli_ok);
        const bool ok = c.level_ok && c.prestige_ok && c.money_ok && c.yueli_ok;
        EXPECT_EQ(tab->mi_zhuanzhi->enabled(), ok);
        // A press reaches the change only when it is enabled; a refused change takes nothing.
        tab->cb_zhuanzhisure(nullptr);
        // The handler is called directly, so a refusal here can't come from the disabled button
        // alone.
        EXPECT_EQ(leader()->getZhuanshen(), ok ? 2 : 1);
        EXPECT_EQ(data->getMoney(), ok ? 0 : c.money);
        EXPECT_EQ(data->getShengwang(), c.prestige) << "prestige is a threshold, never spent";
        // Undoes a successful change; otherwise the next case would be measured against row 3.
        leader()->setZhuanshen(1);
    }
}

TEST_F(HeroClass, AfterTheSeventhChangeTheViewSaysSoAndOffersNothing) {
    openTab();
    leader()->setZhuanshen(7);
    // Ample level and balances leave the change count as the reason for the refusal.
    stock(100, 1000, 5000000, 500000);
    tab->refresh(leader());
    tapNamed("mi_xuqiu");
    EXPECT_EQ(tab->lb_xuqiudengji->text(), "已经满转");
    EXPECT_TRUE(green(tab->lb_xuqiudengji));
    EXPECT_FALSE(shown(tab->lb_xuqiujingzhu));
    EXPECT_FALSE(tab->mi_zhuanzhi->enabled());
    EXPECT_TRUE(tab->skillnode()->children().empty());
}

TEST_F(HeroClass, TheSkillChoiceOpensOnTheTabAndAnotherHeroClosesIt) {
    openTab();
    tapNamed("mi_jineng");
    player.frames(kOpenFrames - 1);
    auto* choice = tab->childByTag<UIchoseskill>(UIHeroState_zhuanzhi::kChoseSkillTag);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(shown(choice));

    ActorObj* mate = recruit(12001, 10);
    choose(mate);
    // Looked up by tag without a type, so null means that nothing at all is left under it.
    EXPECT_EQ(tab->childByTag(UIHeroState_zhuanzhi::kChoseSkillTag), nullptr);
    EXPECT_TRUE(shown(screen->nd_ani));
    EXPECT_FALSE(shown(tab->skillnode())) << "only the leader has a skill row";
    EXPECT_TRUE(shown(tab->nd_normal));

    // The hidden class tab follows the strip too, but leaves the values tab without its header.
    tapTab("xinxi");
    player.tap("属性");
    choose(leader());
    EXPECT_EQ(tab->hero(), leader());
    EXPECT_FALSE(shown(screen->nd_ani));
    EXPECT_FALSE(shown(screen->lb_name));
}

TEST_F(HeroClass, AnotherHeroIsRebornFromLevelFiftyAndTheHeaderFollows) {
    openTab();
    // One level short of the threshold of 50.
    ActorObj* mate = recruit(12001, 49);
    choose(mate);
    EXPECT_EQ(tab->lb_zhuanshenglv->text(), "LV.50");
    EXPECT_EQ(tab->lb_zhuanshengcishu->text(), "0");
    EXPECT_FALSE(tab->mi_zhuanshen->enabled());

    mate->setLv(50);
    tab->refresh(mate);
    ASSERT_TRUE(tab->mi_zhuanshen->enabled());
    tapNode(*tab->mi_zhuanshen);
    EXPECT_EQ(mate->getZhuanshen(), 1);
    EXPECT_EQ(tab->lb_zhuanshengcishu->text(), "1");
    EXPECT_EQ(tab->lb_zhuanshenglv->text(), "LV.55");
    // Built from the hero's current level, so the check holds whatever level a rebirth leaves.
    EXPECT_EQ(screen->lb_name->text(), mate->getname() + " LV:" + std::to_string(mate->getLv()));
    // The threshold has risen from 50 to 55, so a second rebirth isn't available straight away.
    EXPECT_FALSE(tab->mi_zhuanshen->enabled());
}

}  // namespace
}  // namespace vorlan::testing
