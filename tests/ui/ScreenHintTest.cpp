// The one-line hints of the screens where a player would otherwise guess: how a hero leaves a full
// formation and what its plaques count, that evolution also wants a full PR bar, and a spoils row that
// says 无 when nothing dropped.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleResult.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Pets/UIPetJinhua.h"
#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Notifications.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kPartner = 12011;
constexpr int kTurtle = 1001;
constexpr int kSabre = 11101;

class ScreenHint : public CampaignTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-hints", 11004);
    }
    UIbuzhen* openFormation() {
        main->callzhenxing();
        player.frames(2);
        for (const auto& child : main->children())
            if (auto* e = dynamic_cast<UIbuzhen*>(child.get())) return e;
        return nullptr;
    }
    // A result panel over a record with this outcome and these drops.
    UIBattleResult* showResult(int result, const Json::Value& drops) {
        Json::Value& record = BattleCtrl::getIns()->record;
        record = Json::objectValue;
        record["result"] = result;
        if (!drops.isNull()) record["drop"] = drops;
        auto panel = createccb<UIBattleResult>("UIBattleResult");
        UIBattleResult* shown = main->addChild(panel, MainScene::kZPanel);
        player.frames(1);
        return shown;
    }
};

struct HintCase {
    const char* what;
    const char* hint;               // the layout name of the line
    std::function<void()> arrange;  // puts the screen where the line helps, or where it does not
    bool shown;
};

// The formation editor's two lines each stand only while they help.
TEST_F(ScreenHint, TheFormationLinesShowWhileTheyHelp) {
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    ASSERT_NE(formation, nullptr);
    data->pushactor(kPartner);
    ActorObj* mate = data->actorcangkuvec.back().get();
    data->actorcangku(mate, false);
    const HintCase cases[] = {
        {"a free open cell: nothing to drag out", "lb_full", [] {}, false},
        {"closed cells at level 1", "lb_locked", [] {}, true},
        {"every open cell taken", "lb_full", [&] { Notifications::shared().post("xuanzhongjuese", mate); },
         true},
        {"every cell open at level 10", "lb_locked", [&] { formation->setLv(10); }, false},
        {"open cells free again at level 10", "lb_full", [] {}, false},
    };
    UIbuzhen* editor = openFormation();
    ASSERT_NE(editor, nullptr);
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        editor->refresh();
        player.frames(1);
        EXPECT_EQ(player.visible(c.hint), c.shown);
    }
}

// Evolution wants a full PR bar besides the level: the line says how much PR is missing, until none is.
TEST_F(ScreenHint, TheEvolutionPanelSaysThePrBarMustBeFull) {
    data->pushpet(kTurtle);
    PetObj* pet = data->petvec.back().get();
    pet->setJExp(120);
    auto made = createccb<UIPetJinhua>("UIPetJinhua");
    UIPetJinhua* panel = main->addChild(made, MainScene::kZPanel);
    panel->setdata(pet);
    player.frames(1);
    EXPECT_TRUE(player.visible("lb_prhint"));
    EXPECT_EQ(player.text("lb_prhint"), "且PR进度条要满：还差700");
    pet->setJExp(820);
    panel->refresh();
    EXPECT_EQ(player.text("lb_prhint"), "且PR进度条要满：已满");
    EXPECT_FALSE(pet->canjinhua()) << "a full bar alone is not enough below the level";
}

// The spoils row never stands blank: 无 without drops, whatever the outcome, and gone beside an icon.
TEST_F(ScreenHint, TheSpoilsRowSaysNoneWhenNothingDropped) {
    Json::Value oneDrop(Json::arrayValue);
    oneDrop.append(kSabre);
    const struct {
        const char* what;
        int result;
        Json::Value drops;
        bool none;
    } cases[] = {
        {"a win without drops", 1, Json::Value(), true},
        {"a win with an empty drop list", 1, Json::Value(Json::arrayValue), true},
        {"a win with a drop", 1, oneDrop, false},
        {"a loss", 2, Json::Value(), true},
        {"a time-out", 3, Json::Value(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIBattleResult* panel = showResult(c.result, c.drops);
        EXPECT_EQ(player.visible("lb_nodrop"), c.none);
        if (c.none) {
            EXPECT_EQ(player.text("lb_nodrop"), "无");
        }
        panel->removeFromParent();
        player.frames(1);
    }
}

}  // namespace
