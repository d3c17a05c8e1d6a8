// The gear and item panels never stand blank: with nothing of their kind, or until something is chosen,
// each shows its one-line hint, and the hint goes as soon as there is something to show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIBaowuxilian.h"
#include "Classes/UI/Items/UIZuoqi.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Items/UIxiangqian.h"
#include "Classes/UI/Items/UIxilian.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Pets/UIPetCangku.h"
#include "engine/base/Notifications.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kSabre = 11101;       // a plain weapon
constexpr int kStormSabre = 11701;  // a weapon of the first quality that takes gilding
constexpr int kTreasure = 2200011;
constexpr int kWeaponGem = 40011;
constexpr int kSeahorse = 3000001;
constexpr int kFruit = 80001;
constexpr int kTurtle = 1001;

// Runs on the new game that the base fixture starts, stripped of gear so that a hint has a reason
// to show. clearKinds() serves both as the starting state and as the reset between cases.
class GearEmptyHintTest : public GearTest {
  protected:
    void SetUp() override {
        // The base call comes first because it starts the game; before it there is no mainactor to
        // read.
        GearTest::SetUp();
        leader = data->mainactor;
        clearKinds();
    }

    // The leader wears nothing, and the player owns nothing of the panels' kinds.
    void clearKinds() {
        // Worn pieces come off before the bags are emptied, so whatever taking them off puts back
        // into a bag is cleared too. Both ends of the slot range are included.
        for (int slot = EQ_WEAPON; slot <= EQ_XIANGLIAN; ++slot)
            if (leader->getEquip(slot)) leader->down(static_cast<Eqtype>(slot));
        for (int type = 1; type <= ActorObj::kBaowuSlots; ++type)
            if (leader->getBaowu(type)) leader->downbw(type);
        data->equipvec.clear();
        data->baowuvec.clear();
        data->gemvec.clear();
        data->guoshivec.clear();
        data->zuoqivec.clear();
        // A field apart from zuoqivec: clearing the list alone would leave it naming a mount the
        // player no longer has.
        data->eqzuoqi = nullptr;
        // Only the warehouse is emptied. Pets in petvec stay, which is why the warehouse case
        // takes the one at the back.
        data->petcangkuvec.clear();
    }

    // The hero strip chose the leader again: the panels redraw for him.
    void rechoose() {
        Notifications::shared().post("xuanzhongjuese", leader);
        player.frames();
    }
    void closeAll() {
        main->showtophero(false);
        // Panels are gathered first and removed afterwards, since removing a child while walking
        // main's children would change the list under the loop.
        std::vector<Node*> open;
        for (const auto& child : main->children())
            if (dynamic_cast<CCBLayerBase*>(child.get())) open.push_back(child.get());
        for (Node* n : open) n->removeFromParent();
        player.frames();
    }

    // Belongs to the game loaded in SetUp(). A test that calls restart() must read mainactor
    // again.
    ActorObj* leader = nullptr;
};

struct HintCase {
    const char* what;
    const char* hint;                  // the layout name of the hint
    // Null means the panel did not open, and the test stops there.
    std::function<Node*()> open;       // opens the panel with nothing to show; answers it
    // Usually the same panel, but a fill that closes and reopens it must answer the new one.
    std::function<Node*(Node*)> fill;  // gives it something to show; answers the panel to look at
};

TEST_F(GearEmptyHintTest, EachPanelShowsItsHintWhileEmptyAndDropsItWhenFilled) {
    // The null pointer only carries the panel's type into the lambda and is never dereferenced.
    auto findPanel = [this]<class P>(P*) -> Node* { return panel<P>(); };
    const std::vector<HintCase> cases = {
        {"strengthening, equipment tab", "lb_empty0",
         [&] {
             main->callqianghua();
             player.frames();
             return findPanel(static_cast<UIqianghua*>(nullptr));
         },
         [&](Node* p) {
             wear(kSabre, leader);
             rechoose();
             return p;
         }},
        {"strengthening, gilding tab", "lb_empty3",
         [&] {
             // The plain sabre is worn on purpose: the gilding hint must show for a weapon that
             // takes no gilding, not just for an empty slot.
             wear(kSabre, leader);
             main->callqianghua();
             player.frames();
             EXPECT_TRUE(player.tap("装备镀金"));
             return findPanel(static_cast<UIqianghua*>(nullptr));
         },
         [&](Node* p) {
             wear(kStormSabre, leader);
             rechoose();
             return p;
         }},
        {"refining, a hero without equipment", "lb_empty",
         [&] {
             main->callxilian();
             player.frames();
             return findPanel(static_cast<UIxilian*>(nullptr));
         },
         [&](Node* p) {
             wear(kSabre, leader);
             rechoose();
             // Wearing a piece only swaps lb_empty for lb_pick. The tap that follows clears
             // lb_pick too, as the check after fill requires.
             EXPECT_TRUE(player.visible("lb_pick"));
             tapItem(leader->getEquip(EQ_WEAPON));
             return p;
         }},
        {"refining, transfer", "lb_pickpair",
         [&] {
             // The piece is already worn when the panel opens, so this hint waits for a choice and
             // the fill is a single tap.
             wear(kSabre, leader);
             main->callxilian();
             player.frames();
             EXPECT_TRUE(player.tap("属性转移"));
             return findPanel(static_cast<UIxilian*>(nullptr));
         },
         [&](Node* p) {
             tapItem(leader->getEquip(EQ_WEAPON));
             return p;
         }},
        {"treasure re-roll", "lb_empty",
         [&] {
             main->callbaowuxilian();
             player.frames();
             return findPanel(static_cast<UIBaowuxilian*>(nullptr));
         },
         [&](Node* p) {
             data->gainitem(kTreasure, 1);
             // Read while the new treasure is still last in the bag, before it is equipped.
             BaowuObj* treasure = data->baowuvec.back().get();
             EXPECT_TRUE(leader->equipbw(treasure));
             rechoose();
             EXPECT_TRUE(player.visible("lb_pick"));
             tapItem(treasure);
             return p;
         }},
        {"gem bag", "lb_empty",
         [&] {
             main->callbaoshi();
             player.frames();
             return findPanel(static_cast<UIxiangqian*>(nullptr));
         },
         [&](Node* p) {
             data->gainitem(kWeaponGem, 1);
             rechoose();
             return p;
         }},
        {"mounts", "lb_empty",
         [&] {
             main->callzuoqi();
             player.frames();
             return findPanel(static_cast<UIZuoqi*>(nullptr));
         },
         [&](Node*) {
             // Here the panel is reopened instead of redrawn, so the node passed in is gone and
             // the new panel is looked up at the end.
             closeAll();
             data->gainitem(kSeahorse, 1);
             main->callzuoqi();
             player.frames();
             EXPECT_TRUE(player.visible("lb_pick"));
             tapItem(data->zuoqivec.front().get());
             return findPanel(static_cast<UIZuoqi*>(nullptr));
         }},
        {"pet warehouse", "lb_empty",
         [&] {
             main->changeLayer(LT_TOWN, 1, true);
             player.frames(2);
             main->callpet();
             player.frames(2);
             EXPECT_TRUE(player.tap("mi_cangku"));
             return findPanel(static_cast<UIPetCangku*>(nullptr));
         },
         [&](Node* p) {
             data->pushpet(kTurtle);
             // The flag true sends the pet to the warehouse. No hero choice is posted in this
             // case, so the panel is refreshed directly.
             data->petcangku(data->petvec.back().get(), true);
             static_cast<UIPetCangku*>(p)->refresh();
             return p;
         }},
        {"fruit bag", "lb_empty4",
         [&] {
             // The bag is built from its layout and added to the main scene by hand; apendguoshi()
             // fills in the fruit, and runs again after the gain to show it.
             auto bag = createccb<UIBag>("UIBag");
             UIBag* shown = main->addChild(bag, MainScene::kZPanel);
             shown->apendguoshi();
             player.frames();
             return static_cast<Node*>(shown);
         },
         [&](Node* p) {
             data->gainitem(kFruit, 1);
             static_cast<UIBag*>(p)->apendguoshi();
             player.frames();
             return p;
         }},
    };
    // The cases share one game and run in order. Each hint must be visible after open and hidden
    // after fill; a failed ASSERT ends the whole test, so later cases do not run.
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* shown = c.open();
        ASSERT_NE(shown, nullptr);
        Node* hint = shown->childByName(c.hint);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->visibleOnStage());
        Node* filled = c.fill(shown);
        ASSERT_NE(filled, nullptr);
        // Looked up again because fill may have answered a different panel.
        hint = filled->childByName(c.hint);
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->visibleOnStage());
        // Whatever hint the panel has, none shows beside a filled view.
        for (const char* other : {"lb_empty", "lb_pick", "lb_pickpair"}) {
            // A layout without this hint is skipped. Names outside the list, such as lb_empty3,
            // are covered by the check on c.hint above.
            if (Node* n = filled->childByName(other)) {
                EXPECT_FALSE(n->visibleOnStage()) << other;
            }
        }
        // Panels close before the items are dropped, so no open panel still shows an item that
        // clearKinds() removes.
        closeAll();
        clearKinds();
    }
}

}  // namespace
