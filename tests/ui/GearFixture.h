#pragma once
// The gear screens' tests (refining, treasure re-roll, gems, mounts, ornaments): the sample campaign
// with a new game, the second confirmation off unless a test turns it on, and helpers that press buttons
// by their layout name, tap item icons, choose heroes in the hero strip and restart the game from its
// save.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "tests/ui/CampaignFixture.h"
#include "tests/ui/DetailButton.h"
#include "tests/ui/NodeWalk.h"

namespace vorlan::testing {

class GearTest : public CampaignTest {
  protected:
    static constexpr int kLeader = 11001;

    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("vorlan-gear", kLeader);
        data->secondConfirm = false;
        data->mainactor->setLv(60);
    }

    // The open panel of class P on the main scene (or anywhere below it), or null.
    template <class P>
    P* panel() const {
        return firstBelow<P>(main);
    }

    // Presses the visible button of that layout name.
    void press(const std::string& name) { player.tap(name); }

    // Presses the action button of the open item detail pop-up; answers its caption.
    std::string pressDetail() { return vorlan::testing::pressDetail(player, main); }

    // Taps the visible item icon that shows this item.
    template <class Item>
    bool tapItem(Item* item) {
        IconItem* icon = iconOf(item);
        if (!icon) {
            ADD_FAILURE() << "no visible icon shows the item";
            return false;
        }
        player.tapAt(icon->toWorld({0, 0}));
        return true;
    }
    // The topmost visible icon showing the item (below `root`, by default the whole main scene), or null.
    template <class Item>
    IconItem* iconOf(Item* item, Node* root = nullptr) const {
        IconItem* found = nullptr;
        walk(root ? root : main, [&](Node& n) {
            auto* icon = dynamic_cast<IconItem*>(&n);
            if (icon && icon->visibleOnStage() && shownAs<Item>(icon->item()) == item) found = icon;
        });
        return found;
    }
    // How many visible labels read exactly the text.
    int countShown(const std::string& text) const {
        int n = 0;
        walk(main, [&](Node& node) {
            auto* label = dynamic_cast<Label*>(&node);
            if (label && label->visibleOnStage() && label->text() == text) ++n;
        });
        return n;
    }

    // Chooses a hero in the hero strip by touch.
    void chooseInStrip(ActorObj* hero) {
        UITopHero* strip = main->tophero();
        ASSERT_NE(strip, nullptr);
        IconHero* icon = nullptr;
        walk(strip, [&](Node& n) {
            auto* h = dynamic_cast<IconHero*>(&n);
            if (h && h->hero() == hero && h->visibleOnStage()) icon = h;
        });
        ASSERT_NE(icon, nullptr);
        player.tapAt(Player::middle(*icon));
    }

    // Gives a piece of equipment and puts it on the hero; answers the piece.
    EquipObj* wear(int id, ActorObj* hero) {
        data->gainitem(id, 1);
        EquipObj* piece = data->equipvec.back().get();
        EXPECT_EQ(piece->getId(), id);
        EXPECT_TRUE(hero->equip(piece));
        return piece;
    }
    // A second hero, in the roster.
    ActorObj* recruit(int id) {
        data->pushactor(id);
        ActorObj* hero = data->actorcangkuvec.back().get();
        data->actorcangku(hero, false);
        hero->setLv(60);
        return hero;
    }

    // Closes every panel (their destructors save), throws the game away and loads it from the save.
    void restart() {
        Director::shared().runWithScene(Scene::create());
        scene.reset();
        player.frames(2);
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->load(false));
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        player.frames(1);
    }

    // Counts the lines logged about files under a folder, so that a test can expect them.
    void expectMissingUnder(const std::string& folder) {
        previous_ = log::setListener([this, folder](LogLevel level, const std::string& text) {
            if (level == LogLevel::MissingResource && text.find(folder) != std::string::npos)
                ++expectedFaults;
        });
        listening_ = true;
    }
    void TearDown() override {
        if (listening_) log::setListener(previous_);
        CampaignTest::TearDown();
    }

    template <class F>
    static void walk(Node* n, const F& f) {
        walkBelow(n, f);
    }

  private:
    log::Listener previous_;
    bool listening_ = false;
};

}  // namespace vorlan::testing
