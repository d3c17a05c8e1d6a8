// Dressing a hero through the hero screen's tabs and their embedded bags, by touches: each kind of item
// goes on from the bag and comes off through its slot, the totals follow, and a pop-up left open while
// the hero changes never acts on the wrong hero.
#include <any>
#include <functional>

#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "engine/base/Notifications.h"
#include "tests/ui/HeroFixture.h"

namespace vorlan::testing {
namespace {

using Tab = UIHeroStateTab* (*)(UIHeroState&);

// One kind of item: how to reach its tab, its slot, a sample id, the owned list it lives in when
// unequipped and where the hero holds it.
struct Kind {
    const char* name;
    const char* link;  // the link that shows the tab, "emo" for the fruit tab button, "" for none
    Tab tab;
    int slot;
    int id;
    std::function<const void*(GameData&)> inBag;        // the newest item of the list, or null
    std::function<const void*(ActorObj&)> worn;         // what the slot holds
    std::function<bool(GameData&, const void*)> owned;  // whether the list holds the item
};

template <class T>
bool holds(const std::vector<std::unique_ptr<T>>& list, const void* item) {
    for (const auto& p : list)
        if (p.get() == item) return true;
    return false;
}

const Kind kKinds[] = {
    {"weapon", "", [](UIHeroState& s) -> UIHeroStateTab* { return s.statetab(); }, 1, 11101,
     [](GameData& d) -> const void* { return d.equipvec.back().get(); },
     [](ActorObj& h) -> const void* { return h.getWeapon(); },
     [](GameData& d, const void* i) { return holds(d.equipvec, i); }},
    {"necklace", "", [](UIHeroState& s) -> UIHeroStateTab* { return s.statetab(); }, 7, 11107,
     [](GameData& d) -> const void* { return d.equipvec.back().get(); },
     [](ActorObj& h) -> const void* { return h.getXianglian(); },
     [](GameData& d, const void* i) { return holds(d.equipvec, i); }},
    {"costume", "", [](UIHeroState& s) -> UIHeroStateTab* { return s.statetab(); }, 8, 2100001,
     [](GameData& d) -> const void* { return d.shizhuangvec.back().get(); },
     [](ActorObj& h) -> const void* { return h.getshizhuang(); },
     [](GameData& d, const void* i) { return holds(d.shizhuangvec, i); }},
    {"treasure", "宝物", [](UIHeroState& s) -> UIHeroStateTab* { return s.baowutab(); }, 3, 2200013,
     [](GameData& d) -> const void* { return d.baowuvec.back().get(); },
     [](ActorObj& h) -> const void* { return h.getBaowu(3); },
     [](GameData& d, const void* i) { return holds(d.baowuvec, i); }},
    {"fruit", "emo", [](UIHeroState& s) -> UIHeroStateTab* { return s.emotab(); }, 2, 80004,
     [](GameData& d) -> const void* { return d.guoshivec.back().get(); },
     [](ActorObj& h) -> const void* { return h.getEmo2(); },
     [](GameData& d, const void* i) { return holds(d.guoshivec, i); }},
    {"element", "元素", [](UIHeroState& s) -> UIHeroStateTab* { return s.yuansutab(); }, 6, 2300016,
     [](GameData& d) -> const void* { return d.yuansuvec.back().get(); },
     [](ActorObj& h) -> const void* { return h.getYuansu(6); },
     [](GameData& d, const void* i) { return holds(d.yuansuvec, i); }},
};

// The item an icon shows, as a plain pointer.
const void* shownPointer(const IconItem& icon) {
    return std::visit(
        [](auto p) -> const void* {
            if constexpr (std::is_pointer_v<decltype(p)>)
                return p;
            else
                return nullptr;
        },
        icon.item());
}

class HeroTabs : public HeroTest {
  protected:
    // Whether one of the tab's slot icons (not the bag's) shows the item.
    bool slotShows(UIHeroStateTab& tab, const void* item) {
        bool found = false;
        for (const auto& child : tab.children()) {
            if (child.get() == tab.bag()) continue;
            walk(child.get(), [&](Node& n) {
                if (auto* i = dynamic_cast<IconItem*>(&n); i && shown(i) && shownPointer(*i) == item)
                    found = true;
            });
        }
        return found;
    }
    // Taps the bag icon showing the item, whatever its kind.
    void tapInBag(UIBag& bag, const void* item) {
        IconItem* icon = nullptr;
        walk(&bag, [&](Node& n) {
            if (auto* i = dynamic_cast<IconItem*>(&n); i && shown(i) && shownPointer(*i) == item) icon = i;
        });
        ASSERT_NE(icon, nullptr) << "the bag does not show the item";
        tapNode(*icon->picture());
    }
};

TEST_F(HeroTabs, EachKindGoesOnFromTheBagAndComesOffThroughItsSlot) {
    openScreen();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        data->gainitem(kind.id, 1);
        const void* item = kind.inBag(*data);
        ASSERT_NE(item, nullptr);
        if (std::string(kind.link) == "emo")
            tapTab("emo");
        else if (*kind.link)
            player.tap(kind.link);
        UIHeroStateTab* tab = kind.tab(*screen);
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(shown(tab));

        tapSlot(*tab, kind.slot);
        ASSERT_NE(tab->bag(), nullptr);
        EXPECT_TRUE(shown(tab->bag()));
        EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);
        tapInBag(*tab->bag(), item);
        tapPopupButton(tab->bag());
        EXPECT_EQ(kind.worn(*leader()), item);
        EXPECT_FALSE(kind.owned(*data, item));
        EXPECT_TRUE(slotShows(*tab, item));
        EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX) << "the bag stays in view";

        tapSlot(*tab, kind.slot);
        // The take-off pop-up stands whole on the screen, its title clear of the hero strip above.
        if (EquipDetil* detail = popup(tab)) {
            const Size size = detail->s9_back->contentSize();
            EXPECT_LE(detail->s9_back->toWorld({0, size.height}).y, MainScene::kHeroStripY);
            EXPECT_GE(detail->s9_back->toWorld({0, 0}).y, 0);
        }
        tapPopupButton(tab);
        EXPECT_EQ(kind.worn(*leader()), nullptr);
        EXPECT_TRUE(kind.owned(*data, item));
        EXPECT_FALSE(slotShows(*tab, item));
        EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);
        EXPECT_EQ(tab->bag()->itemcount(), 1) << "the bag lists what was just taken off";

        tapTab("xinxi");
        if (!shown(screen->statetab())) tapTab("xinxi");
    }
}

TEST_F(HeroTabs, TheValuesTabShowsTheTotalsAPieceChanges) {
    openScreen();
    player.tap("属性");
    UIHeroState_vaule* values = screen->vauletab();
    const int before = leader()->getpatk();
    EXPECT_EQ(values->lb_wugong2->text(), std::to_string(before));
    player.tap("返回");

    data->gainitem(11501, 1);  // a coral cutlass: physical attack 415 at level 0
    EquipObj* cutlass = data->equipvec.back().get();
    leader()->setLv(40);
    tapSlot(*screen->statetab(), 1);
    tapInBag(*screen->statetab()->bag(), cutlass);
    tapPopupButton(screen->statetab()->bag());
    ASSERT_EQ(leader()->getWeapon(), cutlass);
    player.tap("属性");
    const int after = leader()->getpatk();
    EXPECT_GT(after, before + cutlass->getbasePhyAtt() - 1);
    EXPECT_EQ(values->lb_wugong2->text(), std::to_string(after));
    char strength[32];
    std::snprintf(strength, sizeof strength, "%.2f", static_cast<float>(leader()->getstrall()) / 100.0f);
    EXPECT_EQ(values->lb_str1->text(), strength);
    EXPECT_EQ(values->lb_putongname->text(), leader()->getNormalskill()->getName());
}

TEST_F(HeroTabs, APopupLeftOpenWhileTheHeroChangesNeverTakesOffTheOtherHerosItem) {
    openScreen();
    data->gainitem(11101, 1);
    EquipObj* sword = data->equipvec.back().get();
    ASSERT_TRUE(leader()->equip(sword));
    screen->refresh(leader());
    ActorObj* mate = recruit(12003, 1);
    data->gainitem(11101, 1);
    EquipObj* blade = data->equipvec.back().get();
    ASSERT_TRUE(mate->equip(blade));

    // The take-off pop-up of the leader's sword is open when the strip chooses another hero, who wears a
    // weapon too.
    tapSlot(*screen->statetab(), 1);
    ASSERT_NE(popup(screen->statetab()), nullptr);
    main->choseactor = mate;
    Notifications::shared().post("xuanzhongjuese", std::any(mate));
    ASSERT_EQ(screen->hero(), mate);
    tapPopupButton(screen->statetab());
    EXPECT_EQ(leader()->getWeapon(), sword) << "the pop-up was for the leader: nothing happens";
    EXPECT_EQ(mate->getWeapon(), blade) << "nor does the hero now shown lose his weapon";
    EXPECT_FALSE(holds(data->equipvec, sword));
    EXPECT_FALSE(holds(data->equipvec, blade));

    // A pop-up opened for the hero shown takes his own piece off.
    tapSlot(*screen->statetab(), 1);
    tapPopupButton(screen->statetab());
    EXPECT_EQ(mate->getWeapon(), nullptr);
    EXPECT_TRUE(holds(data->equipvec, blade));
    EXPECT_EQ(leader()->getWeapon(), sword);
}

TEST_F(HeroTabs, TheTalentUpgradeCostsTwoThousandGoldAndRefusesLess) {
    openScreen();
    ActorObj* mate = recruit(12003, 1);  // 铁拳老周 carries a talent
    choose(mate);
    Tianfu* talent = mate->getTianfu();
    ASSERT_NE(talent, nullptr);
    ASSERT_NE(screen->statetab()->talenticon(), nullptr);

    struct Case {
        int gold, level, goldAfter, levelAfter;
        bool offered;
    };
    const Case cases[] = {{2000, 3, 0, 4, true},
                          {1999, 3, 1999, 3, true},
                          {5000, 9, 3000, 10, true},
                          {5000, 10, 5000, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold * 100 + c.level);
        data->addrmbmoney(c.gold - data->getRmbMoney());
        talent->setLv(c.level);
        screen->refresh(mate);
        tapNode(*screen->statetab()->talenticon()->picture());
        EquipDetil* detail = popup(screen->statetab());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(shown(detail->nd_menu), c.offered);
        if (c.offered) tapPopupButton(screen->statetab());
        EXPECT_EQ(data->getRmbMoney(), c.goldAfter);
        EXPECT_EQ(talent->getLv(), c.levelAfter);
        if (c.goldAfter == c.gold && c.offered) {
            EXPECT_TRUE(player.shows("金币不足"));
            player.tap("确定");
        }
        player.frames(2);
    }
}

TEST_F(HeroTabs, AConfirmationLeftOpenWhileTheHeroChangesUpgradesNothing) {
    openScreen();
    data->secondConfirm = true;
    ActorObj* mate = recruit(12003, 1);
    choose(mate);
    data->addrmbmoney(5000 - data->getRmbMoney());
    tapNode(*screen->statetab()->talenticon()->picture());
    tapPopupButton(screen->statetab());
    ASSERT_TRUE(player.shows("是否花费2000金币提升天赋等级"));
    // The question stays open while the strip goes back to the leader.
    main->choseactor = leader();
    Notifications::shared().post("xuanzhongjuese", std::any(static_cast<ActorObj*>(leader())));
    player.tap("确定");
    EXPECT_EQ(data->getRmbMoney(), 5000);
    EXPECT_EQ(mate->getTianfu()->getLv(), 0);
}

TEST_F(HeroTabs, TheInnateFruitNeverComesOffWhileALaterOneDoes) {
    openScreen();
    ActorObj* mate = recruit(12004, 1);  // born with a fruit in slot 1
    choose(mate);
    EMGuoshiObj* innate = mate->getEmo1();
    ASSERT_NE(innate, nullptr);
    tapTab("emo");
    UIHeroState_emo* fruits = screen->emotab();
    ASSERT_NE(fruits, nullptr);

    tapSlot(*fruits, 1);
    EquipDetil* detail = popup(fruits);
    ASSERT_NE(detail, nullptr) << "the innate fruit still shows its detail";
    EXPECT_FALSE(shown(detail->nd_menu)) << "but offers no take-off";
    EXPECT_EQ(fruits->bag(), nullptr) << "an occupied slot opens no bag";
    fruits->equipdown(innate);  // even a stale button press leaves it where it is
    EXPECT_EQ(mate->getEmo1(), innate);
    EXPECT_TRUE(data->guoshivec.empty());
    player.frames(2);

    // A fruit put on later, in another slot, comes off through its own button.
    data->gainitem(80004, 1);
    EMGuoshiObj* later = data->guoshivec.back().get();
    tapSlot(*fruits, 3);
    ASSERT_NE(fruits->bag(), nullptr);
    tapInBag(*fruits->bag(), later);
    tapPopupButton(fruits->bag());
    ASSERT_EQ(mate->getEmo3(), later);
    tapSlot(*fruits, 3);
    tapPopupButton(fruits);
    EXPECT_EQ(mate->getEmo3(), nullptr);
    EXPECT_EQ(mate->getEmo1(), innate);
    EXPECT_EQ(data->guoshivec.size(), 1u);
    EXPECT_EQ(fruits->bag()->itemcount(), 1) << "the open bag lists the fruit just taken off";
}

TEST_F(HeroTabs, AnotherEmptySlotRefillsTheSameBagWithOnlyItsOwnKind) {
    openScreen();
    for (int id : {11101, 11102, 11201, 2200011, 2200013, 2300012, 2300013, 2300014}) data->gainitem(id, 1);
    struct Case {
        const char* link;
        Tab tab;
        int first, second;
        int firstCount, secondCount;
    };
    const Case cases[] = {
        {"", [](UIHeroState& s) -> UIHeroStateTab* { return s.statetab(); }, 1, 2, 2, 1},
        {"宝物", [](UIHeroState& s) -> UIHeroStateTab* { return s.baowutab(); }, 1, 3, 1, 1},
        {"元素", [](UIHeroState& s) -> UIHeroStateTab* { return s.yuansutab(); }, 3, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        if (*c.link) player.tap(c.link);
        UIHeroStateTab* tab = c.tab(*screen);
        tapSlot(*tab, c.first);
        UIBag* bag = tab->bag();
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->itemcount(), c.firstCount);
        tapSlot(*tab, c.second);
        EXPECT_EQ(tab->bag(), bag) << "one bag per tab, made once";
        EXPECT_EQ(bag->itemcount(), c.secondCount);
        EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);
        if (!*c.link) continue;
        player.tap("返回");
        EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kRestX) << "back always returns the screen";
        EXPECT_FALSE(shown(bag));
    }
}

}  // namespace
}  // namespace vorlan::testing
