// The gift house by touch: a piece chosen in the embedded bag is decomposed into favour gifts, refunding
// its soft currency and charging yueli, and the game is saved at once; refusals keep the piece; the
// one-click run takes the checked qualities only, skips what it cannot take, sums the yield by gift and
// saves.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/UI/Heroes/UIlipinwu.h"
#include "Classes/UI/Items/UIBag.h"
#include "engine/base/Random.h"
#include "tests/ui/ForgeFixture.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kBlueWeapon = 11301;   // quality 3
constexpr int kYellowRing = 11402;   // quality 4
constexpr int kRedHat = 11505;       // quality 5
constexpr int kPurpleCloak = 11606;  // quality 6
constexpr int kWeaponGem = 40011;

class GiftHouseTest : public GearTest {
  protected:
    UIlipinwu* open() {
        main->callgiftfenjie();
        player.frames(1);
        return panel<UIlipinwu>();
    }
    EquipObj* give(int id) {
        data->gainitem(id, 1);
        return data->equipvec.back().get();
    }
    bool inBag(const EquipObj* piece) const {
        for (const auto& p : data->equipvec)
            if (p.get() == piece) return true;
        return false;
    }
    // Every favour gift the player holds, by id.
    std::map<int, int> gifts() const {
        std::map<int, int> out;
        for (const auto& stack : data->haoganvec) out[stack->getId()] += stack->getCount();
        return out;
    }
    // The gift icons below a node: id and shown count.
    std::map<int, int> shownGifts(Node* root) const {
        std::map<int, int> out;
        walk(root, [&](Node& n) {
            auto* icon = dynamic_cast<IconItem*>(&n);
            if (!icon) return;
            if (auto* stack = shownAs<HaoganItem>(icon->item())) out[stack->getId()] += stack->getCount();
        });
        return out;
    }
    // Chooses the piece by touch: its icon in the bag, then the detail's button.
    void choose(EquipObj* piece) {
        ASSERT_TRUE(tapItem(piece));
        ASSERT_TRUE(player.tap("选择"));
    }
    std::string tip() const {
        Node* bar = main->childByTag(MainScene::kTipTag);
        if (!bar) return "";
        for (const auto& child : bar->children())
            if (auto* label = dynamic_cast<Label*>(child.get())) return label->text();
        return "";
    }
    bool saved() const { return std::filesystem::exists(saves / GameData::kSaveName); }
};

TEST_F(GiftHouseTest, ADecomposedPieceRefundsChargesYueliGivesGiftsAndIsSaved) {
    EquipObj* piece = give(kBlueWeapon);
    piece->setAllmoney(12'345);
    data->setMoney(1000);
    data->setYueli(10'000);
    UIlipinwu* ui = open();
    ASSERT_NE(ui, nullptr);
    choose(piece);
    ASSERT_EQ(ui->chosen(), piece);
    EXPECT_EQ(ui->lb_jingzhu->text(), "12345");
    EXPECT_EQ(ui->lb_yueli->text(), "6000");
    EXPECT_FALSE(saved());

    press("mi_duihuan");
    EXPECT_EQ(ui->chosen(), nullptr);
    EXPECT_FALSE(inBag(piece));
    EXPECT_EQ(data->getMoney(), 1000 + 12'345);
    EXPECT_EQ(data->getYueli(), 4000);
    EXPECT_EQ(ui->lb_jingzhu->text(), "0");
    const std::map<int, int> got = gifts();
    ASSERT_FALSE(got.empty());
    EXPECT_LE(got.size(), 5u);
    EXPECT_EQ(shownGifts(ui->holder()), got);
    for (const auto& [id, count] : got) {
        EXPECT_EQ(id % 1000 / 100, 1) << id;  // quality 3 yields tier 1
        EXPECT_TRUE(count >= 1 && count <= 3) << id;
    }
    EXPECT_TRUE(saved());
    EXPECT_EQ(ui->bag()->itemcount(), 0);

    // Decompose with nothing chosen: nothing happens.
    press("mi_duihuan");
    EXPECT_EQ(data->getYueli(), 4000);

    restart();
    EXPECT_EQ(gifts(), got);
    EXPECT_TRUE(data->equipvec.empty());
    EXPECT_EQ(data->getMoney(), 1000 + 12'345);
}

TEST_F(GiftHouseTest, RefusalsShowTheirTextAndKeepThePiece) {
    struct Case {
        std::string text;
        int money, yueli;
        bool gem;
        int spent;
    };
    const std::vector<Case> cases = {
        {"镶嵌宝石无法分解", 0, 10'000, true, 100},
        {"阅历不足", 0, 5999, false, 100},
        {"分解后晶铢会溢出取消操作", 2'000'000'000, 10'000, false, 100'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EquipObj* piece = give(kBlueWeapon);
        piece->setAllmoney(c.spent);
        if (c.gem) {
            data->gainitem(kWeaponGem, 1);
            piece->apendgem(data->gemvec.back().get());
            ASSERT_NE(piece->getgem(), nullptr);
        }
        data->setMoney(c.money);
        data->setYueli(c.yueli);
        UIlipinwu* ui = open();
        ASSERT_NE(ui, nullptr);
        choose(piece);
        press("mi_duihuan");
        EXPECT_EQ(tip(), c.text);
        EXPECT_EQ(ui->chosen(), piece);
        EXPECT_TRUE(inBag(piece));
        EXPECT_EQ(data->getMoney(), c.money);
        EXPECT_EQ(data->getYueli(), c.yueli);
        EXPECT_TRUE(gifts().empty());
        EXPECT_FALSE(saved());
        press("mi_close");
        EXPECT_EQ(panel<UIlipinwu>(), nullptr);
        data->popequip(piece);
    }
}

TEST_F(GiftHouseTest, OneClickTakesTheCheckedQualitiesSumsTheYieldAndSaves) {
    EquipObj* blue = give(kBlueWeapon);
    EquipObj* blueWithGem = give(kBlueWeapon);
    data->gainitem(kWeaponGem, 1);
    blueWithGem->apendgem(data->gemvec.back().get());
    EquipObj* yellow = give(kYellowRing);
    EquipObj* red = give(kRedHat);
    EquipObj* purple = give(kPurpleCloak);
    blue->setAllmoney(1000);
    yellow->setAllmoney(2000);
    data->setMoney(0);
    data->setYueli(100'000);
    UIlipinwu* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(player.visible("nd_yijian"));
    // A piece chosen before the run is taken by it, and the choice is cleared first.
    choose(blue);
    ASSERT_EQ(ui->chosen(), blue);

    press("mi_yijian");
    ASSERT_TRUE(player.visible("nd_yijian"));
    EXPECT_TRUE(player.visible("sp_c1"));
    EXPECT_TRUE(player.visible("sp_c2"));
    EXPECT_FALSE(player.visible("sp_c3"));
    press("mi_duihuan2");

    EXPECT_EQ(ui->chosen(), nullptr);
    EXPECT_FALSE(inBag(blue));
    EXPECT_FALSE(inBag(yellow));
    EXPECT_TRUE(inBag(blueWithGem));  // skipped without a word
    EXPECT_TRUE(inBag(red));
    EXPECT_TRUE(inBag(purple));
    EXPECT_EQ(tip(), "");
    EXPECT_EQ(data->getMoney(), 3000);
    EXPECT_EQ(data->getYueli(), 100'000 - 3 * 2000 - 4 * 2000);
    EXPECT_FALSE(player.visible("nd_yijian"));
    EXPECT_TRUE(saved());
    ASSERT_NE(ui->yieldOverlay(), nullptr);
    const std::map<int, int> got = gifts();
    EXPECT_EQ(shownGifts(ui->yieldOverlay()), got);
    // One icon per gift id, highest id first, five to a row from the top.
    std::vector<IconItem*> icons;
    walk(ui->yieldOverlay(), [&](Node& n) {
        if (auto* icon = dynamic_cast<IconItem*>(&n)) icons.push_back(icon);
    });
    ASSERT_EQ(icons.size(), got.size());
    EXPECT_EQ(shownAs<HaoganItem>(icons.front()->item())->getId(), got.rbegin()->first);
    EXPECT_EQ(icons.front()->position(), (Vec2{0, 600}));
    // The bag now holds the three pieces left.
    EXPECT_EQ(ui->bag()->itemcount(), 3);

    // The next touch takes the yield away.
    player.tapAt({20, 20});
    player.frames(1);
    EXPECT_EQ(ui->yieldOverlay(), nullptr);
    EXPECT_NE(panel<UIlipinwu>(), nullptr);
}

TEST_F(GiftHouseTest, TogglesChooseWhatOneClickTakesAndAnEmptyRunChangesNothing) {
    EquipObj* blue = give(kBlueWeapon);
    EquipObj* red = give(kRedHat);
    data->setYueli(100'000);
    UIlipinwu* ui = open();
    ASSERT_NE(ui, nullptr);
    press("mi_yijian");
    press("mi_quality1");
    press("mi_quality2");
    EXPECT_FALSE(player.visible("sp_c1"));
    EXPECT_FALSE(player.visible("sp_c2"));
    EXPECT_FALSE(ui->takes(3));
    // With every toggle off a run picks nothing: the panel stays open and nothing is saved.
    press("mi_duihuan2");
    EXPECT_TRUE(player.visible("nd_yijian"));
    EXPECT_TRUE(inBag(blue));
    EXPECT_FALSE(saved());
    EXPECT_EQ(ui->yieldOverlay(), nullptr);

    // Only quality 5.
    press("mi_quality3");
    EXPECT_TRUE(player.visible("sp_c3"));
    press("mi_duihuan2");
    EXPECT_TRUE(inBag(blue));
    EXPECT_FALSE(inBag(red));
    EXPECT_EQ(data->getYueli(), 100'000 - 5 * 2000);
    for (const auto& [id, count] : gifts()) {
        const int tier = id % 1000 / 100;
        EXPECT_TRUE(tier == 3 || tier == 4) << id;
    }
    EXPECT_TRUE(saved());
}

// The yield of a run is summed by gift: two pieces that drew the same five gifts show five icons of two
// each; two that drew ten different gifts fill a second row of five at y 500. Each quality-3 piece draws
// the number of gifts, then one index a gift among those left, then one count a gift.
TEST_F(GiftHouseTest, ARunSumsSharedGiftsAndWrapsAfterFiveKinds) {
    struct Case {
        const char* what;
        std::deque<int> secondPicks;  // the second piece's gift indexes
        std::size_t icons;
        int count;
    };
    const std::vector<Case> cases = {
        {"the same five gifts", {0, 0, 0, 0, 0}, 5, 2},
        {"ten different gifts", {5, 5, 5, 5, 5}, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        give(kBlueWeapon);
        give(kBlueWeapon);
        data->setYueli(100'000);
        UIlipinwu* ui = open();
        ASSERT_NE(ui, nullptr);
        std::deque<int> draws = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
        draws.insert(draws.end(), c.secondPicks.begin(), c.secondPicks.end());
        draws.insert(draws.end(), {0, 0, 0, 0, 0});
        Random::shared().script(draws);
        press("mi_yijian");
        press("mi_duihuan2");
        EXPECT_TRUE(Random::shared().scriptEmpty());
        Random::shared().clearScript();
        ASSERT_NE(ui->yieldOverlay(), nullptr);
        std::vector<IconItem*> icons;
        walk(ui->yieldOverlay(), [&](Node& n) {
            if (auto* icon = dynamic_cast<IconItem*>(&n)) icons.push_back(icon);
        });
        ASSERT_EQ(icons.size(), c.icons);
        int lastId = 1'000'000;
        for (IconItem* icon : icons) {
            const HaoganItem* stack = shownAs<HaoganItem>(icon->item());
            ASSERT_NE(stack, nullptr);
            EXPECT_EQ(stack->getCount(), c.count);
            EXPECT_LT(stack->getId(), lastId);  // highest id first
            lastId = stack->getId();
        }
        EXPECT_EQ(icons[4]->position(), (Vec2{400, 600}));
        if (c.icons > 5) {
            EXPECT_EQ(icons[5]->position(), (Vec2{0, 500}));
            EXPECT_EQ(icons[9]->position(), (Vec2{400, 500}));
        }
        player.tapAt({20, 20});
        ui->cb_close(nullptr);
        player.frames(1);
    }
}

// Every button of the gift house and of its bag lies wholly on the screen, narrow or wide.
TEST_F(GiftHouseTest, EveryButtonOfTheHouseAndItsBagIsOnScreen) {
    NarrowFitOnExit restore;
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        SCOPED_TRACE(pixels.width);
        window(pixels);
        MainScene::fitscreen(pixels);
        UIlipinwu* ui = open();
        ASSERT_NE(ui, nullptr);
        const Size screen = Director::shared().visibleSize();
        auto check = [&] {
            int buttons = 0;
            walk(ui, [&](Node& n) {
                auto* item = dynamic_cast<MenuItem*>(&n);
                if (!item || !item->visibleOnStage()) return;
                ++buttons;
                const Size size = item->contentSize();
                const Vec2 low = item->toWorld({0, 0}), high = item->toWorld({size.width, size.height});
                EXPECT_GE(low.x, 0) << item->name();
                EXPECT_GE(low.y, 0) << item->name();
                EXPECT_LE(high.x, screen.width) << item->name();
                EXPECT_LE(high.y, screen.height) << item->name();
            });
            EXPECT_GE(buttons, 3);
        };
        check();
        press("mi_yijian");
        check();
        ui->cb_close(nullptr);
        player.frames(1);
    }
}

// A run whose every pick is refused still shows the (empty) yield, closes the one-click panel and saves.
TEST_F(GiftHouseTest, ARunOfRefusedPiecesShowsAnEmptyYieldAndSaves) {
    EquipObj* withGem = give(kBlueWeapon);
    data->gainitem(kWeaponGem, 1);
    withGem->apendgem(data->gemvec.back().get());
    data->setYueli(100'000);
    UIlipinwu* ui = open();
    ASSERT_NE(ui, nullptr);
    press("mi_yijian");
    press("mi_duihuan2");
    EXPECT_TRUE(inBag(withGem));
    EXPECT_EQ(data->getYueli(), 100'000);
    EXPECT_EQ(tip(), "");
    EXPECT_FALSE(player.visible("nd_yijian"));
    ASSERT_NE(ui->yieldOverlay(), nullptr);
    EXPECT_TRUE(shownGifts(ui->yieldOverlay()).empty());
    EXPECT_TRUE(saved());
}

TEST_F(GiftHouseTest, TappingTheChosenPieceClearsTheChoice) {
    EquipObj* blue = give(kBlueWeapon);
    blue->setAllmoney(777);
    UIlipinwu* ui = open();
    ASSERT_NE(ui, nullptr);
    choose(blue);
    ASSERT_EQ(ui->chosen(), blue);
    ASSERT_EQ(ui->lb_jingzhu->text(), "777");
    IconItem* icon = iconOf(blue, ui->holder());
    ASSERT_NE(icon, nullptr);
    player.tapAt(icon->toWorld({0, 0}));
    player.frames(1);
    EXPECT_EQ(ui->chosen(), nullptr);
    EXPECT_EQ(ui->lb_jingzhu->text(), "0");
    EXPECT_EQ(ui->lb_yueli->text(), "0");
    EXPECT_TRUE(inBag(blue));
}

// A chosen piece that left the bag from elsewhere (put on a hero) is not decomposed: the choice is dropped.
TEST_F(GiftHouseTest, AChosenPieceThatLeftTheBagIsLeftAlone) {
    EquipObj* blue = give(kBlueWeapon);
    data->setYueli(100'000);
    UIlipinwu* ui = open();
    ASSERT_NE(ui, nullptr);
    choose(blue);
    ASSERT_EQ(ui->chosen(), blue);
    ASSERT_TRUE(data->mainactor->equip(blue));
    press("mi_duihuan");
    EXPECT_EQ(ui->chosen(), nullptr);
    EXPECT_EQ(data->mainactor->getWeapon(), blue);
    EXPECT_EQ(data->getYueli(), 100'000);
    EXPECT_TRUE(gifts().empty());
    EXPECT_EQ(ui->bag()->itemcount(), 0);
}

// Seeded taps through the gift house, its bag and its one-click panel, opening it again whenever a tap
// closed it: no item is ever in two places, and a piece leaves only by a decomposition that paid its
// yueli fee and refunded its soft currency.
TEST_F(GiftHouseTest, RandomTapsDecomposeOnlyWhatThePlayerPaysFor) {
    struct Piece {
        int fee, refund;
    };
    std::map<const void*, Piece> pieces;
    const int ids[] = {kBlueWeapon, kYellowRing, kRedHat, kPurpleCloak, 11203, 11304, 11405, 11501};
    for (int round = 0; round < 2; ++round) {
        for (int id : ids) {
            EquipObj* piece = give(id);
            piece->setAllmoney(1000 * (round + 1) + id % 100);
            pieces[piece] = {piece->getfenjiecostyueli(), piece->getAllmoney()};
        }
    }
    data->gainitem(kWeaponGem, 1);
    give(kBlueWeapon)->apendgem(data->gemvec.back().get());
    wear(kYellowRing, data->mainactor);  // a worn piece is never offered
    data->setMoney(0);
    data->setYueli(1'000'000);
    std::map<const void*, int> places = itemPlaces(*data);
    RandomTapper tapper(4242);
    for (int i = 0; i < 600; ++i) {
        if (!panel<UIlipinwu>()) {
            ASSERT_NE(open(), nullptr);
        }
        tapper.tap(player);
        const std::map<const void*, int> now = itemPlaces(*data);
        for (const auto& [item, count] : now) {
            ASSERT_EQ(count, 1) << "after tap " << i;
            ASSERT_TRUE(places.count(item)) << "after tap " << i;
        }
        places = now;
    }
    int fees = 0, refunds = 0, gone = 0;
    for (const auto& [piece, paid] : pieces) {
        if (places.count(piece)) continue;
        fees += paid.fee;
        refunds += paid.refund;
        ++gone;
    }
    EXPECT_GT(gone, 0);
    EXPECT_EQ(data->getYueli(), 1'000'000 - fees);
    EXPECT_EQ(data->getMoney(), refunds);
    EXPECT_NE(data->mainactor->getRing(), nullptr);
}

}  // namespace
