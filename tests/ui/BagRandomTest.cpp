// Seeded runs of random taps over the bag in each of its homes: the shop (buy and sell), the use bag and
// the hero screen (equip and take off). After every tap each owned thing is in one place only, and the
// count of things changes only by what that tap may do: a purchase adds one, a sale takes one, a use
// takes one from a stack and gives at most one thing, and dressing heroes changes nothing.
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/UseItem.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIShop.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "engine/base/Notifications.h"
#include "engine/base/Random.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kLeader = 11001;
constexpr unsigned kSeed = 20261229;
constexpr int kSteps = 500;

Json::Value row(int id, int cost, int buytype) {
    Json::Value r;
    r["geitem"] = id;
    r["cost"] = cost;
    r["buytype"] = buytype;
    return r;
}

// What a tap can change: owned things (one each), and the usable stacks by their counts.
struct Census {
    long long things = 0;
    long long usable = 0;
};

class BagRandomTest : public CampaignTest {
  protected:
    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("bagrandom", kLeader);
        Random::shared().seed(kSeed);
    }

    // Gives a bit of everything the bag lists.
    void stock() {
        for (int id : {11101, 11202, 11303, 11404, 11105, 11206, 11307, 11501}) data->gainitem(id, 1);
        data->gainitem(2100001, 2);
        for (int id : {2200011, 2200012, 2200013}) data->gainitem(id, 1);
        for (int id : {80001, 80002}) data->gainitem(id, 1);
        for (int id : {2300011, 2300012, 2300016}) data->gainitem(id, 1);
        data->gainitem(40011, 1);
        data->equipvec.front()->apendgem(data->gemvec.front().get());
    }

    template <class T>
    T* find() const {
        T* found = nullptr;
        for (const auto& child : main->children()) {
            if (auto* t = dynamic_cast<T*>(child.get())) found = t;
        }
        return found;
    }

    // Counts everything the player owns; fails the test when one object is found in two places.
    Census census() const {
        std::set<const void*> seen;
        Census c;
        auto add = [&](const void* p) {
            if (!p) return;
            EXPECT_TRUE(seen.insert(p).second) << "an item is in two places";
            ++c.things;
        };
        auto piece = [&](EquipObj* e) {
            add(e);
            if (e) add(e->getgem());
        };
        for (auto& p : data->equipvec) piece(p.get());
        for (auto& p : data->gemvec) add(p.get());
        for (auto& p : data->shizhuangvec) add(p.get());
        for (auto& p : data->baowuvec) add(p.get());
        for (auto& p : data->guoshivec) add(p.get());
        for (auto& p : data->yuansuvec) add(p.get());
        for (auto& p : data->zuoqivec) add(p.get());
        for (auto& p : data->zhuangshivec) add(p.get());
        for (auto& p : data->haoganvec) c.things += p->getCount();
        for (auto& p : data->useitemvec) c.usable += p->getCount();
        for (const auto* heroes : {&data->actorvec, &data->actorcangkuvec}) {
            for (auto& hero : *heroes) {
                for (EquipObj* e : {hero->getWeapon(), hero->getRing(), hero->getBook(), hero->getCloth(),
                                    hero->getHat(), hero->getDoupeng(), hero->getXianglian()})
                    piece(e);
                add(hero->getshizhuang());
                for (int t = 1; t <= 6; ++t) add(hero->getBaowu(t));
                for (int t = 1; t <= 8; ++t) add(hero->getYuansu(t));
                add(hero->getEmo1());
                add(hero->getEmo2());
                add(hero->getEmo3());
            }
        }
        return c;
    }

    // One random tap: anywhere on the window, on one of the buttons shown, or on an item: an item icon or
    // the button of an item's pop-up; sometimes followed by a pause that lets tips and pop-ups go.
    void randomtap() {
        std::vector<Vec2> buttons, items;
        collect(Director::shared().runningScene(), false, buttons, items);
        const int way = Random::shared().below(3);
        if (way == 1 && !buttons.empty()) {
            player.tapAt(
                buttons[static_cast<std::size_t>(Random::shared().below(static_cast<int>(buttons.size())))]);
        } else if (way == 2 && !items.empty()) {
            player.tapAt(
                items[static_cast<std::size_t>(Random::shared().below(static_cast<int>(items.size())))]);
        } else {
            const float x = static_cast<float>(Random::shared().below(1024));
            const float y = static_cast<float>(Random::shared().below(660));
            player.tapAt({x, y});
        }
        if (Random::shared().below(3) == 0) player.wait(0.5);
    }
    static void collect(Node* node, bool inPopup, std::vector<Vec2>& buttons, std::vector<Vec2>& items) {
        if (!node || !node->visible()) return;
        inPopup = inPopup || dynamic_cast<EquipDetil*>(node) != nullptr;
        if (dynamic_cast<MenuItem*>(node) && node->visibleOnStage())
            (inPopup ? items : buttons).push_back(Player::middle(*node));
        if (dynamic_cast<IconItem*>(node) && node->visibleOnStage()) items.push_back(node->toWorld({0, 0}));
        for (const auto& child : node->children()) collect(child.get(), inPopup, buttons, items);
    }
};

TEST_F(BagRandomTest, ShopPurchasesAndSalesAccountForEveryItem) {
    stock();
    data->setMoney(200000);
    data->setRmbMoney(5000);
    data->shopdata = Json::Value(Json::arrayValue);
    for (const auto& r :
         {row(11101, 1500, 1), row(2100001, 500, 2), row(2200011, 60, 2), row(3000002, 800, 2),
          row(11, 50000, 1), row(110001, 3000, 1), row(30000, 10, 1), row(80001, 5000, 1)})
        data->shopdata.append(r);
    int purchases = 0, sales = 0;
    auto watch = Notifications::shared().observe("refreshshop", this, [&](const std::any&) { ++purchases; });
    Census before = census();
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        if (!find<UIShop>()) {
            main->callshop();
            player.frames();
        }
        data->secondConfirm = Random::shared().below(4) == 0;
        const int bought = purchases;
        const int money = data->getMoney();
        randomtap();
        const Census now = census();
        const int gained = purchases - bought;
        ASSERT_LE(gained, 1);
        const bool sold = gained == 0 && data->getMoney() > money;
        sales += sold;
        // A mount or ornament already owned is refused, so every purchase adds one thing.
        EXPECT_EQ(now.things + now.usable, before.things + before.usable + gained - (sold ? 1 : 0));
        before = now;
    }
    EXPECT_GT(purchases, 0);
    EXPECT_GT(sales, 0);
}

TEST_F(BagRandomTest, UseBagTakesOneAndGivesAtMostOne) {
    data->gainitem(110001, 6);  // chests: one random thing each
    data->gainitem(110003, 3);  // gold bags
    data->gainitem(110005, 3);  // double experience
    Census before = census();
    int uses = 0;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        if (!find<UIBag>()) {
            main->callbag();
            player.frames();
        }
        randomtap();
        const Census now = census();
        const long long used = before.usable - now.usable;
        ASSERT_TRUE(used == 0 || used == 1) << used;
        uses += static_cast<int>(used);
        const long long given = now.things - before.things;
        EXPECT_GE(given, 0);
        EXPECT_LE(given, used);
        before = now;
    }
    EXPECT_GT(uses, 0);
}

TEST_F(BagRandomTest, HeroScreenEquippingKeepsEveryItem) {
    stock();
    data->pushactor(12001);
    data->actorcangku(data->actorcangkuvec.back().get(), false);
    data->setRmbMoney(5000);
    const Census start = census();
    auto loose = [this] {
        return data->equipvec.size() + data->shizhuangvec.size() + data->baowuvec.size() +
               data->guoshivec.size() + data->yuansuvec.size();
    };
    int changes = 0;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        if (!find<UIHeroState>()) {
            main->callstate();
            player.frames();
        }
        data->secondConfirm = Random::shared().below(4) == 0;
        const std::size_t inBag = loose();
        randomtap();
        changes += loose() != inBag;
        const Census now = census();
        ASSERT_EQ(now.things, start.things);
        ASSERT_EQ(now.usable, start.usable);
    }
    // Things were put on and taken off along the way.
    EXPECT_GT(changes, 0);
}

}  // namespace
