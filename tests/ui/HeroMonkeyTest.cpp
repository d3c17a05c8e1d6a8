// A seeded run of random taps over the hero screen, its tabs, their bags and the hero strip: after every
// tap each item is in exactly one place (an owned list or one hero's slot) and none has vanished.
#include <map>
#include <random>
#include <vector>

#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "tests/ui/HeroFixture.h"

namespace vorlan::testing {
namespace {

class HeroMonkey : public HeroTest {
  protected:
    // What takes taps on the whole scene: the shown buttons, and the item pictures inside a bag.
    struct Targets {
        std::vector<Node*> buttons, bagIcons;
    };
    Targets tappable() const {
        Targets out;
        walk(Director::shared().runningScene(), [&](Node& n) {
            if (!shown(&n)) return;
            if (auto* item = dynamic_cast<MenuItem*>(&n); item && item->enabled() && n.name() != "mi_close")
                out.buttons.push_back(&n);
            auto* icon = dynamic_cast<IconItem*>(&n);
            if (!icon || !icon->picture()) return;
            for (Node* up = icon->parent(); up; up = up->parent())
                if (dynamic_cast<UIBag*>(up)) {
                    out.bagIcons.push_back(icon->picture());
                    break;
                }
        });
        return out;
    }
    // Where each item is: every owned list and hero slot that holds it (a list, or a hero and a slot).
    using Places = std::map<const void*, std::vector<std::pair<const void*, int>>>;
    Places places() const {
        Places seen;
        auto at = [&](const void* item, const void* where, int slot) {
            if (item) seen[item].emplace_back(where, slot);
        };
        auto list = [&](const auto& items) {
            for (const auto& e : items) at(e.get(), &items, 0);
        };
        list(data->equipvec);
        list(data->shizhuangvec);
        list(data->baowuvec);
        list(data->yuansuvec);
        list(data->guoshivec);
        auto hero = [&](const ActorObj& h) {
            int slot = 0;
            for (int t = 1; t <= ActorObj::kEquipSlots; ++t) at(h.getEquip(t), &h, ++slot);
            for (int t = 1; t <= ActorObj::kBaowuSlots; ++t) at(h.getBaowu(t), &h, ++slot);
            for (int t = 1; t <= ActorObj::kYuansuSlots; ++t) at(h.getYuansu(t), &h, ++slot);
            for (int s = 1; s <= CobjBase::kFruitSlots; ++s) at(h.getEmo(s), &h, ++slot);
            at(h.getshizhuang(), &h, ++slot);
        };
        for (const auto& h : data->actorvec) hero(*h);
        for (const auto& h : data->actorcangkuvec) hero(*h);
        return seen;
    }
};

TEST_F(HeroMonkey, RandomTapsNeverDuplicateOrLoseAnItem) {
    openScreen();
    leader()->setLv(40);
    recruit(12004, 45);  // 红隼: a talent and an innate fruit
    recruit(12003, 30);
    for (int id :
         {11101,   11201,   11301,   11401,   11501,   11601,   11701,   11102,   11402, 2100001, 2100002,
          2200011, 2200012, 2200013, 2200021, 2300011, 2300012, 2300016, 2300027, 80001, 80004,   80005})
        data->gainitem(id, 1);
    data->addrmbmoney(100000);
    const Places start = places();
    for (const auto& [item, where] : start) ASSERT_EQ(where.size(), 1u);

    int moves = 0;
    Places before = start;
    std::mt19937 dice(20261229);
    std::uniform_real_distribution<float> x(0, 1024), y(0, 660);
    for (int tap = 0; tap < 2500; ++tap) {
        SCOPED_TRACE(tap);
        // Mostly something that takes taps (an open pop-up's button, an item in a bag, a button), now
        // and then anywhere, and rarely the close button.
        const Targets targets = tappable();
        EquipDetil* open = popup(main);
        const unsigned roll = dice() % 100;
        auto pick = [&](const std::vector<Node*>& from) { return from[dice() % from.size()]; };
        if (open && open->nd_menu && shown(open->nd_menu) && roll < 70)
            tapNode(*first<MenuItem>(open->nd_menu));
        else if (roll < 1)
            tapNamed(*screen, "mi_close");
        else if (!targets.bagIcons.empty() && roll < 60)
            tapNode(*pick(targets.bagIcons));
        else if (!targets.buttons.empty() && roll < 90)
            tapNode(*pick(targets.buttons));
        else
            player.tapAt({x(dice), y(dice)});
        player.frames(2);
        const Places now = places();
        ASSERT_EQ(now.size(), start.size()) << "an item vanished or appeared";
        for (const auto& [item, where] : now) ASSERT_EQ(where.size(), 1u) << "an item is in two places";
        if (now != before) ++moves;
        before = now;
        // The screen may have been closed by its button: open it again.
        if (!first<UIHeroState>(main)) {
            main->callstate();
            player.frames(kOpenFrames);
            screen = first<UIHeroState>(main);
            ASSERT_NE(screen, nullptr);
        }
    }
    EXPECT_GT(moves, 20) << "the run should dress and undress heroes many times";
}

}  // namespace
}  // namespace vorlan::testing
