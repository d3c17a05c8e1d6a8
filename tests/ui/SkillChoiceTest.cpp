// The leader's skill choice: two tabs of learned skills, five icons a row; a tap selects and shows the
// skill, confirm stores the open tab's choice, redraws the class-change tab and reaches the next save.
#include <gtest/gtest.h>

#include <atomic>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Battle/UIchoseskill.h"
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/SkillDetil.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "tests/ui/CampaignFixture.h"
#include "tests/ui/HeroFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Drives the skill panel by touches and compares three things: the panel's own selection, the
// marks drawn on its icons and the two skill ids held by the game data. The fixture fills the
// learned lists before the panel opens, so the expected rows, columns and marks follow from the
// two lists here. Helpers find an icon by a name built from its skill id, so a tap lands on the
// skill wherever its table has put it. A second fixture reaches the same panel through the hero
// screen, where the hero strip competes for the touch.
const std::vector<int> kRage = {2001, 2002, 2003, 2004, 2005, 2006};
const std::vector<int> kNormal = {101, 102};

class SkillChoice : public CampaignTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-skills", 11003);
        // A fatal assertion inside startNewGame leaves only that function, so this check stops the
        // set-up before data is used.
        if (HasFatalFailure()) return;
        data->skillvec = kRage;
        data->ptsvec = kNormal;
        // Both stored choices start on the first entry of their lists; a test that needs another
        // start must change data before open().
        data->bishaskill = kRage[0];
        data->normalskill = kNormal[0];
    }
    // Opens the panel as the class-change tab of the leader does.
    UIchoseskill* open() {
        auto made = createccb<UIHeroState_zhuanzhi>("UIHeroState_zhuanzhi");
        made->setPositionX(MainScene::offx(320));
        tab = main->addChild(made, MainScene::kZPanel);
        tab->refresh(data->mainactor);
        auto panel = createccb<UIchoseskill>("UIchoseskill");
        // The tag answers whether the panel is still there: after a close, tests look it up on the
        // tab and no longer touch the choice pointer.
        choice = tab->addChild(panel, 0, UIHeroState_zhuanzhi::kChoseSkillTag);
        player.frames(1);
        return choice;
    }
    Node* icon(int id) const { return simulate::findByName(choice, "skill_" + std::to_string(id)); }
    void tapIcon(int id) {
        Node* shown = icon(id);
        // The assertion ends this helper only: no tap is sent for a missing icon, but the calling
        // test runs on.
        ASSERT_NE(shown, nullptr) << id;
        player.tapAt(shown->toWorld({50, 50}));
    }
    // The skill detail pop-up closes on the next touch.
    void closeDetail() {
        // With no pop-up open no touch is sent, so an extra call cannot press anything by
        // accident.
        if (simulate::findByName(choice, "lb_des") || detail()) player.tapAt({5, 5});
        player.frames(1);
    }
    SkillDetil* detail() const {
        for (const auto& child : choice->children())
            if (auto* d = dynamic_cast<SkillDetil*>(child.get())) return d;
        return nullptr;
    }
    // Holds only for an icon that is a direct child of its table cell, since the cast is not
    // checked at run time.
    static int rowOf(Node* icon) { return static_cast<TableViewCell*>(icon->parent())->index(); }

    UIHeroState_zhuanzhi* tab = nullptr;
    UIchoseskill* choice = nullptr;
};

TEST_F(SkillChoice, SixRageSkillsFillTwoRowsWithTheStoredOneChecked) {
    open();
    EXPECT_EQ(choice->positionX(), UIchoseskill::kPanelX);
    // Six skills at five a row need two rows: 2005 has index 4 and ends row 0, 2006 has index 5
    // and starts row 1 at x 0, and 2002 at index 1 stands one column step of 140 to the right.
    EXPECT_EQ(choice->bishaTable()->cellCount(), 2);
    EXPECT_EQ(rowOf(icon(2005)), 0);
    EXPECT_EQ(rowOf(icon(2006)), 1);
    EXPECT_EQ(icon(2006)->positionX(), 0);
    EXPECT_EQ(icon(2002)->positionX(), 140);
    // A mark belongs to an icon by being its child, so the parent tells which skill is checked.
    EXPECT_EQ(choice->sp_gou1->parent(), icon(kRage[0]));
    EXPECT_TRUE(choice->sp_gou1->visibleOnStage());
    EXPECT_FALSE(choice->sp_gou2->visible());
    EXPECT_FALSE(choice->sp_light->visible());
    EXPECT_FALSE(choice->normalTable()->visible());
}

// By touch: choose the fourth rage skill and confirm; the game holds it and the next save keeps it.
TEST_F(SkillChoice, ConfirmStoresTheChosenRageSkillAndTheSaveKeepsIt) {
    open();
    tapIcon(2004);
    EXPECT_EQ(choice->selection(), 2004);
    EXPECT_EQ(choice->sp_light->parent(), icon(2004));
    EXPECT_TRUE(choice->sp_light->visible());
    ASSERT_NE(detail(), nullptr);
    EXPECT_TRUE(player.shows("锚链重击"));
    // The pop-up has to go first, because it would use up the touch meant for the confirm button.
    closeDetail();
    EXPECT_EQ(detail(), nullptr);
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->bishaskill, 2004);
    EXPECT_EQ(data->normalskill, kNormal[0]);
    EXPECT_EQ(data->mainactor->getBishaskill()->getName(), "锚链重击");
    EXPECT_EQ(choice->sp_gou1->parent(), icon(2004)) << "the check mark moves to the stored skill";
    EXPECT_FALSE(choice->sp_light->visible());
    EXPECT_NE(tab->childByTag(UIHeroState_zhuanzhi::kChoseSkillTag), nullptr) << "the panel stays open";

    ASSERT_TRUE(MainScene::savegame(false));
    // The reset drops the game held in memory, so the values below can come only from the save;
    // from here on the test reads saved and not data.
    GameData::resetForTests();
    GameData* saved = GameData::getIns();
    std::atomic<int> counter{0};
    saved->loaddata(counter);
    ASSERT_TRUE(saved->load(false));
    EXPECT_EQ(saved->bishaskill, 2004);
    EXPECT_EQ(saved->normalskill, kNormal[0]);
}

TEST_F(SkillChoice, TheNormalTabStoresTheNormalSkillOnly) {
    open();
    // Taken while the rage table still shows. 2004 stands in column 3 and the normal list fills
    // only columns 0 and 1, so a later tap here could change the selection only through the hidden
    // table.
    const Vec2 rageIconAt = icon(2004)->toWorld({50, 50});
    ASSERT_TRUE(player.tap("普通技能"));
    EXPECT_EQ(choice->mode(), UIchoseskill::kModeNormal);
    // Switching tabs resets the selection to the stored skill of the tab that opens, so a confirm
    // without a tap changes nothing.
    EXPECT_EQ(choice->selection(), kNormal[0]);
    EXPECT_TRUE(choice->normalTable()->visible());
    EXPECT_FALSE(choice->bishaTable()->visible());
    EXPECT_EQ(choice->sp_gou2->parent(), icon(kNormal[0]));
    EXPECT_FALSE(choice->sp_gou1->visible());
    EXPECT_EQ(choice->sp_selete->position(), simulate::findByName(choice, "mi_pt")->position());

    player.tapAt(rageIconAt);
    EXPECT_EQ(choice->selection(), kNormal[0]) << "the hidden table's icons take no touch";
    tapIcon(kNormal[1]);
    closeDetail();
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->normalskill, kNormal[1]);
    EXPECT_EQ(data->bishaskill, kRage[0]);
    EXPECT_EQ(choice->sp_gou2->parent(), icon(kNormal[1]));

    ASSERT_TRUE(player.tap("怒气技能"));
    EXPECT_EQ(choice->selection(), kRage[0]);
    EXPECT_TRUE(choice->sp_gou1->visible());
    ASSERT_TRUE(player.tap("mi_close"));
    player.frames(2);
    EXPECT_EQ(tab->childByTag(UIHeroState_zhuanzhi::kChoseSkillTag), nullptr);
}

// Opened from the leader's class tab on the hero screen, the panel's close button stands below the hero
// strip, so a tap reaches it and not a portrait.
class SkillChoiceOnHeroScreen : public HeroTest {};

TEST_F(SkillChoiceOnHeroScreen, TheCloseButtonIsTappableBelowTheHeroStrip) {
    openScreen();
    // Enough heroes for portraits all along the strip.
    for (int id = 12001; id <= 12009; ++id) recruit(id, 10);
    main->showtophero(true);
    player.frames(1);
    tapTab("zhuanshen");
    UIHeroState_zhuanzhi* tab = screen->zhuanzhitab();
    ASSERT_NE(tab, nullptr);
    tapNamed(*tab, "mi_jineng");
    player.frames(kOpenFrames);
    auto* choice = tab->childByTag<UIchoseskill>(UIHeroState_zhuanzhi::kChoseSkillTag);
    ASSERT_NE(choice, nullptr);
    // Without the strip on stage the checks below would pass without proving anything.
    ASSERT_TRUE(main->tophero() && main->tophero()->visibleOnStage()) << "the hero strip shows";
    Node* close = simulate::findByName(choice, "mi_close");
    ASSERT_NE(close, nullptr);
    // The point at the button's full height is its top edge, so the whole button lies under the
    // strip and not just its middle.
    EXPECT_LT(close->toWorld({0, close->contentSize().height}).y, MainScene::kHeroStripY);
    tapNode(*close);
    player.frames(2);
    EXPECT_EQ(tab->childByTag(UIHeroState_zhuanzhi::kChoseSkillTag), nullptr);
    EXPECT_EQ(tab->hero(), leader()) << "the tap chose no portrait of the strip";
}

TEST_F(SkillChoice, AnEmptyListStoresTheValueTheTabStartedWith) {
    data->skillvec.clear();
    // Set before open(), because the panel takes its starting selection from the stored skill.
    // With no icon to tap, confirm writes 2003 back and not 0.
    data->bishaskill = 2003;
    open();
    EXPECT_EQ(choice->bishaTable()->cellCount(), 0);
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->bishaskill, 2003);
}

}  // namespace
