#pragma once
// The developing screens of the crew (tavern, talks, advancement, sea soul) on the sample campaign: a new
// game with the first leader, helpers to find and press what a panel shows, to read the tip, and to
// restart the game from its save.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/Kit.h"
#include "tests/ui/CampaignFixture.h"

namespace vorlan::testing {

class CrewTest : public CampaignTest {
  protected:
    static constexpr int kLeader = 11001;

    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("crew", kLeader);
    }

    // The first panel of this class on the main scene, or null.
    template <class T>
    T* panel() const {
        for (const auto& child : main->children())
            if (auto* p = dynamic_cast<T*>(child.get())) return p;
        return nullptr;
    }
    // Presses the middle of a node (a button, an icon); fails the test when it is missing.
    void press(Node* node) {
        ASSERT_NE(node, nullptr);
        player.tapAt(Player::middle(*node));
    }
    // Presses the node of that name below root.
    void press(Node* root, std::string_view name) {
        Node* node = simulate::findByName(root, name);
        ASSERT_NE(node, nullptr) << name;
        press(node);
    }
    // The text of the tip shown now ("" when none) and its colour.
    std::string tip() const {
        Label* label = tipLabel();
        return label ? label->text() : std::string();
    }
    Color3B tipColor() const {
        Label* label = tipLabel();
        return label ? label->color() : Color3B{};
    }
    // Lets the tip go, so the next one is the next press's.
    void clearTip() { main->removeChildByTag(MainScene::kTipTag); }

    // A new hero of this id in the roster (or storage), at a level; answers it.
    ActorObj* hire(int id, bool roster, int level = 1) {
        data->pushactor(id);
        ActorObj* hero = data->actorcangkuvec.back().get();
        hero->setLv(level);
        if (roster) data->actorcangku(hero, false);
        return hero;
    }

    // The game starts again from its save: the state in memory is thrown away, the tables and the save
    // are read anew. Call it with every panel closed.
    void restart() {
        player.frames(2);
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->load(false));
    }

  private:
    Label* tipLabel() const {
        Node* bar = main->childByTag(MainScene::kTipTag);
        if (!bar) return nullptr;
        for (const auto& child : bar->children())
            if (auto* label = dynamic_cast<Label*>(child.get())) return label;
        return nullptr;
    }
};

}  // namespace vorlan::testing
