#pragma once
// The hero screen on the sample campaign: a new game with the first leader, the screen opened through its
// opener, and small helpers that find the screen's parts and tap them as a player would.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_baowu.h"
#include "Classes/UI/Heroes/UIHeroState_emo.h"
#include "Classes/UI/Heroes/UIHeroState_state.h"
#include "Classes/UI/Heroes/UIHeroState_vaule.h"
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"
#include "Classes/UI/Heroes/UIYuansu.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "engine/base/Notifications.h"
#include "tests/ui/CampaignFixture.h"

namespace vorlan::testing {

class HeroTest : public CampaignTest {
  protected:
    static constexpr int kLeader = 11001;
    // A panel is on screen within this many frames of the touch that opens it.
    static constexpr int kOpenFrames = 3;

    // A new game, the second confirmation off (each test that needs it turns it on), the screen open.
    void openScreen() {
        startNewGame("hero", kLeader);
        data->secondConfirm = false;
        main->callstate();
        player.frames(kOpenFrames);
        screen = first<UIHeroState>(main);
        ASSERT_NE(screen, nullptr);
    }

    // The first node of type T below root, depth first, or null.
    template <class T>
    static T* first(Node* root) {
        if (!root) return nullptr;
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (const auto& child : root->children())
            if (T* found = first<T>(child.get())) return found;
        return nullptr;
    }
    // Whether the node and its ancestors are shown.
    static bool shown(const Node* node) { return node && node->running() && node->visibleOnStage(); }

    // Taps the middle of a node as drawn.
    void tapNode(const Node& node) { player.tapAt(Player::middle(node)); }
    // Taps the menu item of the node's tree with that handler tag (slot buttons) or whose caption reads
    // the words.
    void tapSlot(Node& tab, int tag) {
        MenuItem* item = slotItem(tab, tag);
        ASSERT_NE(item, nullptr) << "no slot " << tag;
        tapNode(*item);
    }
    static MenuItem* slotItem(Node& root, int tag) {
        if (auto* item = dynamic_cast<MenuItem*>(&root); item && item->tag() == tag) return item;
        for (const auto& child : root.children())
            if (MenuItem* found = slotItem(*child, tag)) return found;
        return nullptr;
    }
    // Taps one of the screen's tab buttons: "xinxi" (equipment), "emo" (fruits), "zhuanshen" (class).
    void tapTab(const std::string& which) {
        Node* button = simulate::findByName(screen, "mi_" + which);
        ASSERT_NE(button, nullptr) << which;
        tapNode(*button);
    }
    // Taps the button captioned with the words inside the node's tree.
    void tapButton(Node& root, std::string_view words) {
        Label* label = simulate::findLabel(&root, words);
        ASSERT_NE(label, nullptr) << "no button \"" << words << "\"";
        tapNode(*label);
    }
    // The open item detail pop-up below root, or null.
    EquipDetil* popup(Node* root) {
        EquipDetil* found = nullptr;
        walk(root, [&](Node& n) {
            if (auto* d = dynamic_cast<EquipDetil*>(&n); d && shown(d)) found = d;
        });
        return found;
    }
    // Taps the action button of the open pop-up below root.
    void tapPopupButton(Node* root) {
        EquipDetil* detail = popup(root);
        ASSERT_NE(detail, nullptr) << "no pop-up open";
        ASSERT_TRUE(detail->nd_menu && shown(detail->nd_menu)) << "the pop-up has no button";
        MenuItem* item = first<MenuItem>(detail->nd_menu);
        ASSERT_NE(item, nullptr);
        tapNode(*item);
    }
    // Taps the bag's icon that shows the item.
    template <class Item>
    void tapBagItem(UIBag& bag, Item* item) {
        IconItem* icon = nullptr;
        walk(&bag, [&](Node& n) {
            if (auto* i = dynamic_cast<IconItem*>(&n); i && shown(i) && shownAs<Item>(i->item()) == item)
                icon = i;
        });
        ASSERT_NE(icon, nullptr) << "the bag does not show the item";
        ASSERT_NE(icon->picture(), nullptr);
        tapNode(*icon->picture());
    }
    template <class F>
    static void walk(Node* n, const F& f) {
        if (!n) return;
        f(*n);
        for (const auto& c : n->children()) walk(c.get(), f);
    }

    MainActorObj* leader() const { return data->mainactor; }

    // Taps the shown node of that layout name below root.
    void tapNamed(Node& root, const char* name) {
        Node* node = simulate::findByName(&root, name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(shown(node)) << name;
        tapNode(*node);
    }
    // A hero of that id taken into the roster, at a level of the test's choice.
    ActorObj* recruit(int id, int level) {
        data->pushactor(id);
        ActorObj* hero = data->getactorbyid(id, true);
        data->actorcangku(hero, false);
        hero->setLv(level);
        return hero;
    }
    // What the hero strip does when a portrait is chosen.
    void choose(ActorObj* hero) {
        main->choseactor = hero;
        Notifications::shared().post("xuanzhongjuese", std::any(hero));
        player.frames(1);
    }
    // The leader's level and the balances a class change looks at.
    void stock(int level, int prestige, int money, int yueli) {
        leader()->setLv(level);
        data->setShengwang(prestige);
        data->addmoney(money - data->getMoney());
        data->addyueli(yueli - data->getYueli());
    }
    // A fresh game data loaded from the main save, as after a restart.
    GameData* restart() {
        GameData::resetForTests();
        GameData* restarted = GameData::getIns();
        std::atomic<int> counter{0};
        restarted->loaddata(counter);
        EXPECT_TRUE(restarted->load(false));
        data = restarted;
        return restarted;
    }

    UIHeroState* screen = nullptr;
};

}  // namespace vorlan::testing
