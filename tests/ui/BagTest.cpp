// The item bag by touches: the grid follows its list, the use bag uses and saves, the equip bag acts only
// for the hero it was opened for, and a pop-up or a confirmation whose item has gone does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/UseItem.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_state.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kLeader = 11001;
constexpr int kPlainSabre = 11101;  // quality 1 weapon, no level limit
constexpr int kDoubleExp = 110005;  // a usable item: ten battles of double experience

class BagTest : public CampaignTest {
  protected:
    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("bag", kLeader);
        data->secondConfirm = false;
        data->setMoney(0);
    }

    // A bag on the main scene in the mode, as a host would place it.
    UIBag* addbag(BagMode mode) {
        auto bag = createccb<UIBag>("UIBag");
        bag->setPosition(300, 50);
        UIBag* shown = main->addChild(bag, MainScene::kZPanel);
        shown->mode = mode;
        return shown;
    }

    // The icons the grid shows, row by row.
    static std::vector<IconItem*> icons(UIBag& bag) {
        std::vector<TableViewCell*> cells = bag.grid()->visibleCells();
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
        std::vector<IconItem*> out;
        for (TableViewCell* cell : cells) {
            for (int j = 0; j < UIBag::kPerRow; ++j) {
                if (auto* icon = cell->childByTag<IconItem>(UIBag::kIconTag + j)) out.push_back(icon);
            }
        }
        return out;
    }

    // Taps the lower half of an icon: an open pop-up stands on the upper half of the icon it was opened for.
    void tapicon(IconItem& icon) { player.tapAt(icon.toWorld({0, -20})); }

    EquipObj* firstpiece() { return data->equipvec.empty() ? nullptr : data->equipvec.front().get(); }
};

TEST_F(BagTest, GridRowsFollowTheList) {
    struct Case {
        int items, rows, lastRowIcons;
    };
    for (const Case c : {Case{0, 0, 0}, Case{4, 1, 4}, Case{5, 2, 1}}) {
        SCOPED_TRACE(c.items);
        data->equipvec.clear();
        data->gainitem(kPlainSabre, c.items);
        UIBag* bag = addbag(BagMode::Sell);
        bag->apendall();
        player.frames();
        EXPECT_EQ(bag->grid()->cellCount(), c.rows);
        const auto shown = icons(*bag);
        EXPECT_EQ(static_cast<int>(shown.size()), c.items);
        if (c.rows > 0) {
            TableViewCell* last = bag->grid()->cellAtIndex(c.rows - 1);
            ASSERT_NE(last, nullptr);
            int inLast = 0;
            for (int j = 0; j < UIBag::kPerRow; ++j)
                inLast += last->childByTag(UIBag::kIconTag + j) != nullptr;
            EXPECT_EQ(inLast, c.lastRowIcons);
            EXPECT_FLOAT_EQ(last->childByTag(UIBag::kIconTag)->positionX(), UIBag::kIconFirstX);
        }
        bag->removeFromParent();
        player.frames();
    }
}

TEST_F(BagTest, FillsChooseTheirListAndRememberTheirFilter) {
    data->equipvec.clear();
    // Qualities 1 to 5, mixed slots, in an order the gift list must keep.
    const std::vector<int> ids = {11503, 11101, 11302, 11201, 11404, 11305};
    for (int id : ids) data->gainitem(id, 1);
    UIBag* bag = addbag(BagMode::Choose);
    bag->apendgift();
    std::vector<int> shown;
    for (IconItem* icon : icons(*bag)) shown.push_back(shownAs<EquipObj>(icon->item())->getId());
    EXPECT_EQ(shown, (std::vector<int>{11503, 11302, 11404, 11305}));

    bag->apend(EQ_SHIZHUANG);
    EXPECT_EQ(bag->listkind, BagListKind::Shizhuang);
    EXPECT_EQ(bag->slottype(), EQ_SHIZHUANG);
    bag->apend(EQ_BOOK);
    EXPECT_EQ(bag->listkind, BagListKind::Equip);
    EXPECT_EQ(bag->itemcount(), 1);
}

TEST_F(BagTest, EquipPopupsOfTreasuresFruitsAndElementsStandAtTheFoot) {
    // A mode-0 bag in a tab of a screen, as the hero screen holds it.
    auto screen = Node::create();
    screen->setPosition(UIHeroState::kBagX, 0);
    Node* shownScreen = main->addChild(screen, MainScene::kZPanel);
    Node* tab = shownScreen->addChild(Node::create());
    auto made = createccb<UIBag>("UIBag");
    made->setPositionX(MainScene::offx(500));
    UIBag* bag = tab->addChild(made);
    data->equipvec.clear();
    data->baowuvec.clear();
    data->guoshivec.clear();
    data->yuansuvec.clear();
    for (int i = 0; i < 5; ++i) {
        for (int id : {kPlainSabre, 2200011, 80001, 2300011}) data->gainitem(id, 1);
    }
    const std::vector<std::function<void()>> fills = {[&] { bag->apendall(); }, [&] { bag->apendallbaowu(); },
                                                      [&] { bag->apendguoshi(); },
                                                      [&] { bag->apendallyuansu(); }};
    for (std::size_t k = 0; k < fills.size(); ++k) {
        SCOPED_TRACE(k);
        fills[k]();
        player.frames();
        auto shown = icons(*bag);
        ASSERT_EQ(shown.size(), 5u);
        std::vector<float> ys;
        for (IconItem* icon : {shown.front(), shown.back()}) {  // the first and the second row
            tapicon(*icon);
            ASSERT_NE(bag->popup(), nullptr);
            EXPECT_EQ(bag->popup()->parent(), bag);
            ys.push_back(bag->popup()->positionY());
        }
        if (k == 0) {
            EXPECT_NE(ys[0], ys[1]);  // an equipment piece's pop-up follows its row
        } else {
            EXPECT_FLOAT_EQ(ys[0], 0);
            EXPECT_FLOAT_EQ(ys[1], 0);
        }
    }
}

TEST_F(BagTest, UseBagUsesOneAtATimeAndSaves) {
    data->useitemvec.clear();
    data->gainitem(kDoubleExp, 2);
    const int before = data->getShuangexp();
    main->callbag();
    player.frames();
    UIBag* bag = nullptr;
    for (const auto& child : main->children()) {
        if (auto* b = dynamic_cast<UIBag*>(child.get())) bag = b;
    }
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->mode, BagMode::Use);
    auto shown = icons(*bag);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0]->countLabel(), nullptr);
    EXPECT_EQ(shown[0]->countLabel()->text(), "x2");

    tapicon(*shown[0]);
    ASSERT_TRUE(player.tap("使用"));
    EXPECT_EQ(data->useitemvec.size(), 1u);
    EXPECT_EQ(data->useitemvec.front()->getCount(), 1);
    EXPECT_GT(data->getShuangexp(), before);
    EXPECT_TRUE(std::filesystem::exists(saves / GameData::kSaveName));

    shown = icons(*bag);
    ASSERT_EQ(shown.size(), 1u);
    tapicon(*shown[0]);
    ASSERT_TRUE(player.tap("使用"));
    EXPECT_TRUE(data->useitemvec.empty());
    EXPECT_TRUE(icons(*bag).empty());

    ASSERT_TRUE(player.tap("mi_close"));
    player.frames();
    for (const auto& child : main->children()) EXPECT_EQ(dynamic_cast<UIBag*>(child.get()), nullptr);
}

TEST_F(BagTest, EquipPopupActsOnlyForTheHeroItWasOpenedFor) {
    data->equipvec.clear();
    data->gainitem(kPlainSabre, 1);
    data->pushactor(12001);
    data->actorcangku(data->actorcangkuvec.back().get(), false);
    ActorObj* other = data->actorvec.back().get();
    ASSERT_NE(other, data->mainactor);
    ActorObj* leader = data->mainactor;
    main->choseactor = leader;
    EquipObj* sabre = firstpiece();

    UIBag* bag = addbag(BagMode::Equip);
    bag->apend(EQ_WEAPON);
    tapicon(*icons(*bag).at(0));
    ASSERT_NE(bag->popup(), nullptr);
    main->choseactor = other;  // the hero strip chose another hero while the pop-up was open
    ASSERT_TRUE(player.tap("装备"));
    EXPECT_EQ(firstpiece(), sabre);
    EXPECT_NE(leader->getWeapon(), sabre);
    EXPECT_NE(other->getWeapon(), sabre);

    tapicon(*icons(*bag).at(0));
    ASSERT_TRUE(player.tap("装备"));
    EXPECT_EQ(other->getWeapon(), sabre);
    EXPECT_TRUE(data->equipvec.empty());
    EXPECT_TRUE(icons(*bag).empty());
}

TEST_F(BagTest, PopupAndConfirmationOfAGoneItemDoNothing) {
    data->equipvec.clear();
    data->gainitem(kPlainSabre, 2);
    UIBag* bag = addbag(BagMode::Sell);
    bag->apendall();
    player.frames();

    // The pop-up is open while the piece leaves the bag through another panel.
    tapicon(*icons(*bag).at(0));
    ASSERT_NE(bag->popup(), nullptr);
    data->popequip(data->equipvec.front().get());  // destroyed here
    ASSERT_TRUE(player.tap("卖出"));
    EXPECT_EQ(data->getMoney(), 0);
    EXPECT_EQ(data->equipvec.size(), 1u);

    // A tap on the stale icon shows the list as it is now.
    bag->apendall();
    data->gainitem(kPlainSabre, 1);
    bag->apendall();
    tapicon(*icons(*bag).at(0));
    data->popequip(data->equipvec.front().get());
    tapicon(*icons(*bag).at(0));
    EXPECT_EQ(icons(*bag).size(), 1u);

    // The confirmation is open while the piece goes.
    data->secondConfirm = true;
    tapicon(*icons(*bag).at(0));
    ASSERT_TRUE(player.tap("卖出"));
    ASSERT_TRUE(player.shows("获得晶铢"));
    data->popequip(data->equipvec.front().get());
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->getMoney(), 0);
    EXPECT_FALSE(player.shows("卖出成功"));
}

TEST_F(BagTest, HeroScreenBagPutsAPieceOnByTouches) {
    data->equipvec.clear();
    data->gainitem(kPlainSabre, 1);
    EquipObj* sabre = firstpiece();
    ActorObj* leader = data->mainactor;
    if (leader->getWeapon()) leader->down(EQ_WEAPON);
    data->equipvec.erase(std::remove_if(data->equipvec.begin(), data->equipvec.end(),
                                        [sabre](const auto& p) { return p.get() != sabre; }),
                         data->equipvec.end());
    main->callstate();
    player.frames(2);
    UIHeroState* screen = nullptr;
    for (const auto& child : main->children()) {
        if (auto* s = dynamic_cast<UIHeroState*>(child.get())) screen = s;
    }
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->statetab(), nullptr);
    ASSERT_EQ(main->choseactor, leader);
    // The weapon slot's button opens the bag with the weapons.
    MenuItem* slot = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* item = dynamic_cast<MenuItem*>(n); item && item->tag() == EQ_WEAPON) slot = item;
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(screen->statetab());
    ASSERT_NE(slot, nullptr);
    player.tapAt(Player::middle(*slot));
    UIBag* bag = screen->statetab()->bag();
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(bag->visibleOnStage());
    EXPECT_FLOAT_EQ(screen->positionX(), UIHeroState::kBagX);
    ASSERT_EQ(icons(*bag).size(), 1u);
    tapicon(*icons(*bag).at(0));
    ASSERT_TRUE(player.tap("装备"));
    EXPECT_EQ(leader->getWeapon(), sabre);
    EXPECT_TRUE(data->equipvec.empty());
    EXPECT_TRUE(icons(*bag).empty());
    // Closing the bag hides it and puts the hero screen back.
    player.tapAt(Player::middle(*simulate::findByName(bag, "mi_close")));
    EXPECT_FALSE(bag->visible());
    EXPECT_FLOAT_EQ(screen->positionX(), UIBag::kHeroScreenRestX);
}

}  // namespace
