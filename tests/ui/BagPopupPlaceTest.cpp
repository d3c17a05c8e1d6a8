// Where the bag's item pop-up opens: a little left of the tapped icon, in the row that was tapped, in the
// shop and on the hero screen, at the common window sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_state.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIShop.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Opens the bag in the shop and on the hero screen, taps icons in its middle rows and compares the
// pop-up's position with one worked out separately from the bag's layout constants. Each test
// repeats this at two window sizes within one game, so every round empties the item list it uses,
// sizes the window before opening the screen, and takes the screen away at the end.
constexpr int kLeader = 11001;
constexpr int kPlainSabre = 11101;
constexpr int kCostume = 2100001;
constexpr int kRows = 5;  // twenty items, four rows in view and a fifth below
// Rows count from 0, so this row and the next are the third and fourth, both in view without
// scrolling.
constexpr int kMiddle = 2;
// Not 0, so that the step between icons takes part in the expected x.
constexpr int kColumn = 1;

class BagPopupPlaceTest : public CampaignTest {
  protected:
    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("bag-popup", kLeader);
        data->secondConfirm = false;
        // Anything the new game put in the bag would add to the rows the tests count.
        data->equipvec.clear();
        data->shizhuangvec.clear();
    }

    void resize(Size pixels) {
        window(pixels);
        MainScene::fitscreen(pixels);
        player.frames();
    }

    // Icons are tagged by column within their row's cell. Gives null when the grid has no cell for
    // the row or the cell has no such icon, and callers must check for it.
    static IconItem* iconAt(UIBag& bag, int row, int column) {
        TableViewCell* cell = bag.grid()->cellAtIndex(row);
        return cell ? cell->childByTag<IconItem>(UIBag::kIconTag + column) : nullptr;
    }

    // The place of icon (row, column) in the bag's own space, worked out from the grid's geometry: rows are
    // laid from the grid's top down, and a short list leaves the grid's foot empty.
    static Vec2 iconPlaceInBag(int row, int column) {
        // Rows count downward while y grows upward, so row 0 has its foot one row height below the
        // grid's top. No scroll offset enters, so the result holds only for an unscrolled grid.
        const float rowFoot = UIBag::kGridSize.height - UIBag::kRowSize.height * static_cast<float>(row + 1);
        return {UIBag::kGridPlace.x + UIBag::kIconFirstX + UIBag::kIconStep * static_cast<float>(column),
                UIBag::kGridPlace.y + rowFoot + UIBag::kIconY};
    }

    // Goes through the icon's real world position, not iconPlaceInBag, so the tap doesn't depend
    // on the sum it is used to check.
    void tap(IconItem& icon) { player.tapAt(icon.toWorld({0, 0})); }

    UIShop* openshop() {
        // No goods for sale; the bag is the only part of the shop these tests need. Must be set
        // before the shop is opened.
        data->shopdata = Json::Value(Json::arrayValue);
        main->callshop();
        player.frames();
        for (const auto& child : main->children()) {
            if (auto* s = dynamic_cast<UIShop*>(child.get())) return s;
        }
        return nullptr;
    }

    // The hero screen's bag, opened by a tap on the empty weapon slot.
    UIBag* heroScreenBag() {
        ActorObj* leader = data->mainactor;
        if (leader->getWeapon()) leader->down(EQ_WEAPON);
        // Leaves only weapons, so the rows counted later can't include other equipment.
        data->equipvec.erase(std::remove_if(data->equipvec.begin(), data->equipvec.end(),
                                            [](const auto& p) { return p->gettype() != EQ_WEAPON; }),
                             data->equipvec.end());
        main->callstate();
        player.frames(2);
        UIHeroState* screen = nullptr;
        for (const auto& child : main->children()) {
            // Keeps the last match, so the newest screen wins if more than one hangs on the main
            // scene.
            if (auto* s = dynamic_cast<UIHeroState*>(child.get())) screen = s;
        }
        if (!screen || !screen->statetab()) return nullptr;
        MenuItem* slot = nullptr;
        // A std::function because the walk calls itself by name. The slot is recognised by its
        // tag, the equipment kind it holds.
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* item = dynamic_cast<MenuItem*>(n); item && item->tag() == EQ_WEAPON) slot = item;
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(screen->statetab());
        if (!slot) return nullptr;
        player.tapAt(Player::middle(*slot));
        // Asked for only after the tap, since the tap is what opens the bag.
        return screen->statetab()->bag();
    }

    // Taps icon (row, column) and checks that the pop-up opens in the bag at the icon's place less 80 in x
    // and lies wholly in the window.
    void expectBesideIcon(UIBag& bag, int row, int column, Size pixels) {
        IconItem* icon = iconAt(bag, row, column);
        // An ASSERT here leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(icon, nullptr);
        tap(*icon);
        EquipDetil* popup = bag.popup();
        ASSERT_NE(popup, nullptr);
        // The expected place is in the bag's space, so the comparison below means something only
        // if the bag is the parent.
        EXPECT_EQ(popup->parent(), &bag);
        const Vec2 place = iconPlaceInBag(row, column);
        EXPECT_FLOAT_EQ(popup->positionX(), place.x - UIBag::kPopupShiftX);
        EXPECT_FLOAT_EQ(popup->positionY(), place.y);
        expectInWindow(*popup, pixels);
    }

    void expectInWindow(EquipDetil& popup, Size pixels) {
        // World positions are compared with the director's visible size, not with the window's
        // pixels, which serve only to label a failure.
        const Size visible = Director::shared().visibleSize();
        const Vec2 low = popup.parent()->toWorld(popup.position());
        EXPECT_GE(low.x, 0) << pixels.width;
        EXPECT_LE(low.x + EquipDetil::kWidth, visible.width) << pixels.width;
        EXPECT_GE(low.y, 0) << pixels.width;
    }
};

TEST_F(BagPopupPlaceTest, ShopPopupOpensBesideTheTappedIconOfAMiddleRow) {
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        SCOPED_TRACE(pixels.width);
        resize(pixels);
        // Both sizes share one game; without this the second round would hold forty sabres in ten
        // rows.
        data->equipvec.clear();
        data->gainitem(kPlainSabre, UIBag::kPerRow * kRows);
        UIShop* shop = openshop();
        ASSERT_NE(shop, nullptr);
        UIBag* bag = shop->bag();
        bag->apendall();
        player.frames();
        // Checked first because a different row count would make the rows tapped below the wrong
        // ones to judge.
        ASSERT_EQ(bag->grid()->cellCount(), kRows);
        expectBesideIcon(*bag, kMiddle, kColumn, pixels);
        // The next row down: the pop-up follows it.
        expectBesideIcon(*bag, kMiddle + 1, kColumn, pixels);
        // openshop returns the first shop it finds, so one left behind would be tested again in
        // place of the new one.
        shop->removeFromParent();
        player.frames();
    }
}

TEST_F(BagPopupPlaceTest, ShopCostumePopupStandsBesideTheBagOnTheShopsHolderAndFollowsItsRow) {
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        SCOPED_TRACE(pixels.width);
        resize(pixels);
        data->shizhuangvec.clear();
        for (int i = 0; i < UIBag::kPerRow * kRows; ++i) data->gainitem(kCostume, 1);
        UIShop* shop = openshop();
        ASSERT_NE(shop, nullptr);
        UIBag* bag = shop->bag();
        bag->apendshizhuang();
        player.frames();
        std::vector<float> ys;
        for (int row : {kMiddle, kMiddle + 1}) {
            IconItem* icon = iconAt(*bag, row, kColumn);
            ASSERT_NE(icon, nullptr);
            tap(*icon);
            EquipDetil* popup = bag->popup();
            ASSERT_NE(popup, nullptr);
            // Unlike ordinary equipment, a costume's pop-up hangs on the shop's parent, so its
            // position is in that node's space and takes an extra shift in x.
            EXPECT_EQ(popup->parent(), shop->parent());
            const Vec2 place = iconPlaceInBag(row, kColumn);
            EXPECT_FLOAT_EQ(popup->positionX(), place.x - UIBag::kPopupShiftX + UIBag::kShopCostumeShiftX);
            EXPECT_FLOAT_EQ(popup->positionY(), place.y);
            expectInWindow(*popup, pixels);
            ys.push_back(popup->positionY());
        }
        // The lower row has the smaller y, so the difference is positive: exactly one row height.
        // A missing icon or pop-up ends the test earlier, so both values are present here.
        EXPECT_FLOAT_EQ(ys[0] - ys[1], UIBag::kRowSize.height);
        shop->removeFromParent();
        player.frames();
    }
}

TEST_F(BagPopupPlaceTest, HeroScreenPopupOpensBesideTheTappedIconOfAMiddleRow) {
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        SCOPED_TRACE(pixels.width);
        resize(pixels);
        data->equipvec.clear();
        // Given before the hero screen opens, because heroScreenBag filters this list and then
        // shows it.
        data->gainitem(kPlainSabre, UIBag::kPerRow * kRows);
        UIBag* bag = heroScreenBag();
        ASSERT_NE(bag, nullptr);
        ASSERT_TRUE(bag->visibleOnStage());
        ASSERT_EQ(bag->grid()->cellCount(), kRows);
        expectBesideIcon(*bag, kMiddle, kColumn, pixels);
        // Gathered first and removed afterwards, since removing a child while looping over main's
        // children would change the list under the loop.
        std::vector<Node*> screens;
        for (const auto& child : main->children()) {
            if (dynamic_cast<UIHeroState*>(child.get())) screens.push_back(child.get());
        }
        for (Node* screen : screens) screen->removeFromParent();
        player.frames();
    }
}

}  // namespace
