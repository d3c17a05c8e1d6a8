// The hero screen as a whole: opening on the leader, the header, the tab buttons and links, following the
// hero strip, and saving when the screen goes (closed, or the window closed with the screen open).
#include <algorithm>
#include <filesystem>

#include "Classes/Data/Items/EquipObj.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "tests/ui/HeroFixture.h"

namespace vorlan::testing {
namespace {

// Adds a count of visible tabs to HeroTest. A check that the expected tab is shown would still
// pass with a second tab left visible beside it, so the tests pair it with a count of one.
class HeroScreen : public HeroTest {
  protected:
    // The tabs that are shown.
    int shownTabs() const {
        int n = 0;
        // The element type is spelled out because the accessors return different tab classes, and
        // a braced list needs one common type to loop over. A tab missing from this list would not
        // be counted.
        for (Node* tab :
             std::initializer_list<Node*>{screen->statetab(), screen->emotab(), screen->zhuanzhitab(),
                                          screen->vauletab(), screen->baowutab(), screen->yuansutab()})
            n += shown(tab) ? 1 : 0;
        return n;
    }
};

TEST_F(HeroScreen, OpensOnTheLeaderWithItsHeaderAndTheEquipmentTab) {
    openScreen();
    EXPECT_EQ(screen->hero(), leader());
    EXPECT_EQ(main->choseactor, leader()) << "the bag and the take-off buttons act on the hero shown";
    EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kRestX);
    EXPECT_EQ(screen->lb_name->text(), "潮生 LV:1");
    EXPECT_EQ(screen->lb_exp->text(), "0/" + std::to_string(leader()->getNextexp()));
    EXPECT_EQ(screen->lb_hp->text(), std::to_string(leader()->gethp()));
    ASSERT_NE(screen->expbar(), nullptr);
    EXPECT_EQ(screen->sp_exp, nullptr) << "the bar replaces the picture";
    ASSERT_NE(screen->figure(), nullptr);
    EXPECT_FALSE(screen->figure()->layers().empty()) << "the stand figure is loaded";
    EXPECT_TRUE(shown(screen->statetab()));
    EXPECT_EQ(shownTabs(), 1);
}

TEST_F(HeroScreen, EveryTabOpensWithinThreeFramesWithItsOwnHeader) {
    openScreen();
    // The steps run in order on one screen, each starting from the tab the last one left. That is
    // why 返回 follows 属性, 宝物 and 元素: it leads back to the equipment tab before the next link is
    // tapped.
    struct Step {
        const char* button;  // tab button or link caption
        // A function and not a stored pointer, so the tab is looked up after the tap, on the
        // screen as it is then.
        Node* (*tab)(UIHeroState&);
        // The header has two halves that switch separately: figure covers nd_ani and lb_name, bars
        // covers nd_hpbar and nd_expbar. The fruit and class tabs keep the first half only, and
        // the values tab shows neither.
        bool figure, bars;
    };
    const Step steps[] = {
        {"果实", [](UIHeroState& s) -> Node* { return s.emotab(); }, true, false},
        {"转职", [](UIHeroState& s) -> Node* { return s.zhuanzhitab(); }, true, false},
        {"装备", [](UIHeroState& s) -> Node* { return s.statetab(); }, true, true},
        {"属性", [](UIHeroState& s) -> Node* { return s.vauletab(); }, false, false},
        {"返回", [](UIHeroState& s) -> Node* { return s.statetab(); }, true, true},
        {"宝物", [](UIHeroState& s) -> Node* { return s.baowutab(); }, true, true},
        {"返回", [](UIHeroState& s) -> Node* { return s.statetab(); }, true, true},
        {"元素", [](UIHeroState& s) -> Node* { return s.yuansutab(); }, true, true},
        {"返回", [](UIHeroState& s) -> Node* { return s.statetab(); }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        player.tap(step.button);
        player.frames(kOpenFrames - 1);
        EXPECT_TRUE(shown(step.tab(*screen)));
        EXPECT_EQ(shownTabs(), 1);
        EXPECT_EQ(shown(screen->nd_ani), step.figure);
        EXPECT_EQ(shown(screen->lb_name), step.figure);
        EXPECT_EQ(shown(screen->nd_hpbar), step.bars);
        EXPECT_EQ(shown(screen->nd_expbar), step.bars);
        // No slot is tapped during this walk, so no tab change may move the screen from its rest
        // position.
        EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kRestX);
    }
    EXPECT_TRUE(shown(screen->sp_backemo) == false && shown(screen->sp_backzhuanshen) == false);
    tapTab("emo");
    EXPECT_TRUE(shown(screen->sp_backemo));
}

TEST_F(HeroScreen, FollowsTheStripAndClosesAnOpenBagOnlyForAnotherHero) {
    openScreen();
    ActorObj* mate = recruit(12003, 20);
    // The equipment tab's bag, opened from an empty slot.
    tapSlot(*screen->statetab(), 1);
    // The pointer is kept across the hero changes below, so the later checks are about this same
    // bag being hidden, not about a new one.
    UIBag* bag = screen->statetab()->bag();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(shown(bag));
    EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);

    choose(leader());
    EXPECT_TRUE(shown(bag)) << "the hero shown already: nothing changes";
    EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);

    choose(mate);
    EXPECT_EQ(screen->hero(), mate);
    EXPECT_FALSE(shown(bag));
    EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kRestX);
    EXPECT_EQ(screen->lb_name->text(), mate->getname() + " LV:20");
    EXPECT_FALSE(shown(screen->statetab()->mi_shizhuang)) << "only the leader has a costume slot";

    // The values tab follows the strip too.
    player.tap("属性");
    // The hero changes while the values tab is open. The refresh has to fill in the new numbers
    // and still leave the figure hidden, so a refresh that simply showed the header again would
    // fail here.
    choose(leader());
    EXPECT_EQ(screen->vauletab()->lb_wugong2->text(), std::to_string(leader()->getpatk()));
    EXPECT_FALSE(shown(screen->nd_ani)) << "the values tab shows no header";
}

TEST_F(HeroScreen, TheEquipmentButtonKeepsItsBagOpenWhileOtherTabsCloseTheirs) {
    openScreen();
    tapSlot(*screen->statetab(), 2);
    UIBag* bag = screen->statetab()->bag();
    ASSERT_NE(bag, nullptr);
    // The equipment tab is already showing, so its own button must leave the bag and the shifted
    // screen alone.
    tapTab("xinxi");
    EXPECT_TRUE(shown(bag));
    EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);
    tapTab("emo");
    tapSlot(*screen->emotab(), 2);
    EXPECT_TRUE(shown(screen->emotab()->bag()));
    tapTab("emo");
    EXPECT_FALSE(shown(screen->emotab()->bag())) << "the fruit button always closes the fruit bag";
    // The same button that spared the bag above closes it now, because this time the screen
    // arrives from the fruit tab.
    tapTab("xinxi");
    EXPECT_FALSE(bag->visible()) << "coming back from another tab closes the bag";
}

TEST_F(HeroScreen, ClosingSavesWhatWasChangedAndARestartKeepsIt) {
    openScreen();
    data->gainitem(11101, 1);
    // A new item is appended to equipvec, so back() is the sword. The plain pointer is taken
    // before equipping moves the object from the list to the hero, and it stays good because the
    // hero then holds that same object.
    EquipObj* sword = data->equipvec.back().get();
    tapSlot(*screen->statetab(), 1);
    tapBagItem(*screen->statetab()->bag(), sword);
    tapPopupButton(screen->statetab()->bag());
    ASSERT_EQ(leader()->getWeapon(), sword);
    // Without this check a save written at the moment of equipping would satisfy the rest of the
    // test, and closing the screen would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(saves / GameData::kSaveName)) << "nothing saves before the close";
    tapNamed(*screen, "mi_close");
    player.frames(1);
    EXPECT_EQ(first<UIHeroState>(main), nullptr);
    // Either outcome passes: no strip at all, or one that is still there but hidden.
    EXPECT_FALSE(main->tophero() && main->tophero()->visible()) << "the strip goes with the screen";

    GameData* restarted = restart();
    ASSERT_NE(restarted->mainactor->getWeapon(), nullptr);
    // Compared by id, since the restarted game builds its own objects and the old sword pointer
    // means nothing to it.
    EXPECT_EQ(restarted->mainactor->getWeapon()->getId(), 11101);
}

TEST_F(HeroScreen, AClassChangeSurvivesTheWindowClosingWithTheScreenOpen) {
    openScreen();
    const Json::Value& row = data->zhuanzhidata["vaule"][1];
    // The leader gets exactly the figures in the row. The zero balances expected after the restart
    // therefore show that the price was saved together with the new class; a change saved without
    // its cost would leave something over.
    stock(row["need_lv"].asInt(), row["need_prestige"].asInt(), row["cost_jinzu"].asInt(),
          row["cost_experence"].asInt());
    const int skill = data->zhuanzhidata["learn"]["11001"]["1"]["skill"][0].asInt();
    tapTab("zhuanshen");
    tapNamed(*screen->zhuanzhitab(), "mi_xuqiu");
    tapNamed(*screen->zhuanzhitab(), "mi_zhuanzhi");
    ASSERT_EQ(leader()->getZhuanshen(), 1);
    // The close button is never tapped here. The test lets go of its own hold on the scene and
    // then shuts the director down, so the save has to come from that path. The old scene and
    // screen are not touched afterwards.
    scene.reset();
    Director::shared().shutdown();

    GameData* restarted = restart();
    EXPECT_EQ(restarted->mainactor->getZhuanshen(), 1);
    EXPECT_EQ(restarted->getMoney(), 0);
    EXPECT_EQ(restarted->getYueli(), 0);
    // The learned skill is kept in the game data's own list, apart from the hero's class number,
    // so it needs its own check after loading.
    EXPECT_NE(std::find(restarted->skillvec.begin(), restarted->skillvec.end(), skill),
              restarted->skillvec.end());
}

}  // namespace
}  // namespace vorlan::testing
