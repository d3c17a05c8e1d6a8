// The shop by touches: buying each kind of item, the refusals that take nothing, the confirmation that
// keeps its offer, selling through the embedded bag with the overflow guard and the flat prices, the save
// on closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <filesystem>
#include <functional>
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
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIShop.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "engine/base/Notifications.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Table ids the tests buy, sell or wear. Each item id below stands for a different kind and lands
// in its own list of GameData; the case table of BuysEachKindByTouches shows which.
constexpr int kLeader = 11001;
constexpr int kSabre = 11101;
constexpr int kCostume = 2100001;  // the first leader's costume
constexpr int kTreasure = 2200011;
constexpr int kElement = 2300011;
constexpr int kFruit = 80001;
constexpr int kMount = 3000002;
constexpr int kOrnament = 11;
constexpr int kChest = 110001;
constexpr int kGift = 151101;
constexpr int kWeaponGem = 40011;

// Builds a shop row with the keys the shop reads. In these tests buytype 1 is paid from getMoney()
// and 2 from getRmbMoney(); 3 stands for a currency the shop does not accept.
Json::Value row(int id, int cost, int buytype) {
    Json::Value r;
    r["geitem"] = id;
    r["cost"] = cost;
    r["buytype"] = buytype;
    return r;
}

// A sabre row whose price is text.
Json::Value damagedprice() {
    Json::Value r = row(kSabre, 0, 1);
    // Replaces the number by a string of digits. The text looks like a valid price, so a refusal
    // must come from the type of the value and not from its content.
    r["cost"] = "1500";
    return r;
}

// Opens the shop over a table chosen by the test, in a new game with an emptied bag, and works it
// through touches. The helpers find the shop and its icons again from the scene.
class ShopTest : public CampaignTest {
  protected:
    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("shop", kLeader);
        // With the confirmation off, one touch on buy or sell completes the deal. Tests about the
        // confirmation switch it on themselves.
        data->secondConfirm = false;
        clearbag();
    }

    // Empties the lists so that counts and icon positions do not depend on what a new game hands
    // out. Mounts and ornaments stay as they are, so tests on those compare with a count taken
    // beforehand.
    void clearbag() {
        data->equipvec.clear();
        data->shizhuangvec.clear();
        data->baowuvec.clear();
        data->guoshivec.clear();
        data->yuansuvec.clear();
        data->useitemvec.clear();
        data->haoganvec.clear();
        data->gemvec.clear();
    }

    // Opens the shop over a table of these rows.
    UIShop* openshop(std::vector<Json::Value> rows) {
        // The table must be in place before callshop(), since the shop is built from it. The rows
        // loaded with the game data are dropped for the rest of the test.
        data->shopdata = Json::Value(Json::arrayValue);
        for (auto& r : rows) data->shopdata.append(r);
        main->callshop();
        player.frames();
        return findshop();
    }
    UIShop* findshop() const {
        UIShop* shop = nullptr;
        // Returns the last match among the scene's children, or null when no shop is open, which
        // is how a test sees that closing worked.
        for (const auto& child : main->children()) {
            if (auto* s = dynamic_cast<UIShop*>(child.get())) shop = s;
        }
        return shop;
    }
    static std::vector<IconItem*> icons(UIBag& bag) {
        std::vector<TableViewCell*> cells = bag.grid()->visibleCells();
        // The order of the visible cells is not relied on: sorting by row index and then walking
        // the slots gives the icons in reading order. Rows scrolled out of view are not included.
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
        std::vector<IconItem*> out;
        for (TableViewCell* cell : cells) {
            for (int j = 0; j < UIBag::kPerRow; ++j) {
                // A slot of a row without an item yields no icon and is skipped, so the size of
                // the result is the number of items on show.
                if (auto* icon = cell->childByTag<IconItem>(UIBag::kIconTag + j)) out.push_back(icon);
            }
        }
        return out;
    }
    void tapicon(IconItem& icon) { player.tapAt(icon.toWorld({0, 0})); }

    // The number of owned things in the bag's lists, stacks by their counts.
    long long owned() const {
        // Counting stacks by their amount matters because a use item or gift bought twice may only
        // raise a count and leave the list's length alone. Unlike clearbag(), this includes mounts
        // and ornaments.
        long long n =
            static_cast<long long>(data->equipvec.size() + data->gemvec.size() + data->shizhuangvec.size() +
                                   data->baowuvec.size() + data->guoshivec.size() + data->yuansuvec.size() +
                                   data->zuoqivec.size() + data->zhuangshivec.size());
        for (auto& p : data->useitemvec) n += p->getCount();
        for (auto& p : data->haoganvec) n += p->getCount();
        return n;
    }
};

TEST_F(ShopTest, BuysEachKindByTouches) {
    struct Case {
        int id, cost, buytype;
        // Picks the list the item must land in, so a purchase filed under the wrong kind fails its
        // case.
        std::function<std::size_t(GameData&)> count;
    };
    const std::vector<Case> cases = {
        {kSabre, 1500, 1, [](GameData& d) { return d.equipvec.size(); }},
        {kWeaponGem, 5000, 1, [](GameData& d) { return d.gemvec.size(); }},
        {kFruit, 5000, 1, [](GameData& d) { return d.guoshivec.size(); }},
        {kChest, 3000, 1, [](GameData& d) { return d.useitemvec.size(); }},
        {kGift, 2000, 1, [](GameData& d) { return d.haoganvec.size(); }},
        {kCostume, 500, 2, [](GameData& d) { return d.shizhuangvec.size(); }},
        {kTreasure, 60, 2, [](GameData& d) { return d.baowuvec.size(); }},
        {kElement, 60, 2, [](GameData& d) { return d.yuansuvec.size(); }},
        {kMount, 800, 2, [](GameData& d) { return d.zuoqivec.size(); }},
        {kOrnament, 50000, 1, [](GameData& d) { return d.zhuangshivec.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A balance equal to the price buys and leaves nothing.
        data->setMoney(c.buytype == 1 ? c.cost : 0);
        data->setRmbMoney(c.buytype == 2 ? c.cost : 0);
        const std::size_t before = c.count(*data);
        int posts = 0;
        // A new observer and counter serve each round, so the expected value is one post per
        // purchase and not a running total.
        auto watch = Notifications::shared().observe("refreshshop", this, [&](const std::any&) { ++posts; });
        UIShop* shop = openshop({row(c.id, c.cost, c.buytype)});
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(player.shows(data->getitemname(c.id)));
        EXPECT_TRUE(player.shows(c.buytype == 1 ? "晶铢:" : "金币:"));
        ASSERT_TRUE(player.tap("购买"));
        EXPECT_EQ(c.count(*data), before + 1);
        EXPECT_EQ(data->getMoney(), 0);
        EXPECT_EQ(data->getRmbMoney(), 0);
        EXPECT_TRUE(player.shows("购买成功"));
        EXPECT_EQ(posts, 1);
        // The old shop has to go before the next round; otherwise two buy buttons would be on the
        // screen at once.
        shop->removeFromParent();
        // Lets the success tip run out, so the next round cannot pass on the text left by this
        // one.
        player.wait(2);
    }
}

TEST_F(ShopTest, RefusalsShowTheirTextAndTakeNothing) {
    // Owning both beforehand makes their rows below fail as duplicates. The balances in those
    // cases cover the price, so lack of money cannot be the cause.
    data->gainitem(kMount, 1);
    data->gainitem(kOrnament, 1);
    player.wait(2);
    struct Case {
        Json::Value offer;
        int money, gold;
        const char* refusal;  // nullptr: nothing is shown
    };
    // The first two cases are one unit short (1499 of 1500, 499 of 500) while the other currency
    // is plentiful, which shows that one balance never pays for the other.
    const std::vector<Case> cases = {
        {row(kSabre, 1500, 1), 1499, 9999, "晶铢不足"},
        {row(kCostume, 500, 2), 999999, 499, "金币不足"},
        {row(kMount, 800, 2), 0, 5000, "已经拥有该坐骑了"},
        {row(kOrnament, 50000, 1), 90000, 0, "已经拥有该装饰了"},
        {row(30000, 10, 1), 90000, 0, "该物品无法购买"},
        {damagedprice(), 90000, 0, "该物品无法购买"},  // a damaged price is no free item
        {row(kSabre, 10, 3), 90000, 5000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer.toStyledString());
        data->setMoney(c.money);
        data->setRmbMoney(c.gold);
        // Taken before the shop opens and compared after the touch: a refusal must leave both
        // balances and the number of owned things unchanged.
        const long long items = owned();
        UIShop* shop = openshop({c.offer});
        ASSERT_TRUE(player.tap("购买"));
        EXPECT_EQ(data->getMoney(), c.money);
        EXPECT_EQ(data->getRmbMoney(), c.gold);
        EXPECT_EQ(owned(), items);
        EXPECT_FALSE(player.shows("购买成功"));
        if (c.refusal) {
            EXPECT_TRUE(player.shows(c.refusal));
        }
        shop->removeFromParent();
        player.wait(2);
    }
}

TEST_F(ShopTest, ConfirmationAsksAndKeepsItsOffer) {
    // Switched on again after SetUp turned it off, so the buy button now opens a box that names
    // price and currency.
    data->secondConfirm = true;
    data->setMoney(10000);
    UIShop* shop = openshop({row(kSabre, 1500, 1)});
    ASSERT_TRUE(player.tap("购买"));
    EXPECT_TRUE(player.shows("花费1500晶铢"));
    ASSERT_TRUE(player.tap("取消"));
    // Cancelling charges nothing, so the second attempt starts again from 10000 and ends at 10000
    // - 1500 = 8500.
    EXPECT_EQ(data->getMoney(), 10000);
    EXPECT_TRUE(data->equipvec.empty());

    // The shop and its rows are gone before the answer; the box still buys what it offered.
    ASSERT_TRUE(player.tap("购买"));
    shop->removeFromParent();
    player.frames();
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->getMoney(), 8500);
    ASSERT_EQ(data->equipvec.size(), 1u);
    EXPECT_EQ(data->equipvec.front()->getId(), kSabre);
}

TEST_F(ShopTest, ShowsOnlyTheLeadersCostumes) {
    // The leader is 11001. Of these rows 2100002 alone is left out; the remaining ones keep their
    // table order, and the sabre, which is no costume, passes the filter.
    UIShop* shop = openshop({row(2100001, 1, 2), row(2100002, 1, 2), row(2100000, 1, 2), row(2100137, 1, 2),
                             row(2100011, 1, 2), row(kSabre, 1, 1)});
    std::vector<int> shown;
    for (const auto& r : shop->offers()) shown.push_back(r["geitem"].asInt());
    EXPECT_EQ(shown, (std::vector<int>{2100001, 2100000, 2100137, 2100011, kSabre}));
    EXPECT_FALSE(UIShop::showsrow(row(2100003, 1, 2), 11010));  // 10 is no single digit
}

TEST_F(ShopTest, SellsEachKindThroughItsTab) {
    data->gainitem(kSabre, 1);
    // Equipment sells for the worth stored in the piece itself, so an unusual figure such as 1234
    // can be told from the flat 100 of the other kinds.
    data->equipvec.front()->setAllmoney(1234);
    data->gainitem(kCostume, 1);
    data->gainitem(kTreasure, 1);
    data->gainitem(kFruit, 1);
    data->gainitem(kElement, 1);
    struct Case {
        const char* tab;
        int price;
        std::function<std::size_t(GameData&)> count;
    };
    const std::vector<Case> cases = {
        {"装备", 1234, [](GameData& d) { return d.equipvec.size(); }},
        {"时装", 100, [](GameData& d) { return d.shizhuangvec.size(); }},
        {"宝物", 100, [](GameData& d) { return d.baowuvec.size(); }},
        {"果实", 100, [](GameData& d) { return d.guoshivec.size(); }},
        {"元素", 100, [](GameData& d) { return d.yuansuvec.size(); }},
    };
    UIShop* shop = openshop({row(kSabre, 1500, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Flat prices apply even at the highest balance; equipment sells below the guard.
        data->setMoney(c.price == 100 ? GameData::kStoredMax : 0);
        const int before = data->getMoney();
        ASSERT_TRUE(player.tap(c.tab));
        auto shown = icons(*shop->bag());
        ASSERT_EQ(shown.size(), 1u);
        tapicon(*shown[0]);
        ASSERT_TRUE(player.tap("卖出"));
        EXPECT_EQ(c.count(*data), 0u);
        // The sabre takes the balance from 0 to 1234. The flat sales start at the limit, where the
        // extra 100 is cut off, so the balance stays put while the item still leaves the bag.
        EXPECT_EQ(data->getMoney(), std::min<long long>(before + c.price, GameData::kStoredMax));
        EXPECT_TRUE(player.shows("卖出成功"));
        EXPECT_TRUE(icons(*shop->bag()).empty());
        player.wait(2);
    }
}

TEST_F(ShopTest, EquipmentSalesKeepTheOverflowGuardAndRefuseGems) {
    struct Case {
        int balance, worth;
        bool sold;
    };
    // The guard counts whole hundreds of millions in balance and worth separately and allows a
    // total of 20. In the second case 19 + 1 passes although the full sum, 2189000000, is beyond a
    // 32-bit int, so the sum must be capped before it is stored. In the last, 99999999 counts as
    // 0.
    const std::vector<Case> cases = {
        {1999999999, 100000000, true},  // 19 + 1: sold, stored at the limit
        {1990000000, 199000000, true},
        {2000000000, 100000000, false},  // 20 + 1: refused
        {2000000000, 99999999, true},
    };
    UIShop* shop = openshop({row(kSabre, 1500, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worth);
        data->equipvec.clear();
        data->gainitem(kSabre, 1);
        data->equipvec.front()->setAllmoney(c.worth);
        data->setMoney(c.balance);
        // The list was changed behind the shop's back. Choosing the equipment tab again builds the
        // icons from the new piece before one is touched.
        shop->chose(0);
        // Using at() turns a missing icon into an exception that fails the test, where plain
        // indexing would read past the end.
        tapicon(*icons(*shop->bag()).at(0));
        ASSERT_TRUE(player.tap("卖出"));
        EXPECT_EQ(data->equipvec.empty(), c.sold);
        EXPECT_EQ(data->getMoney(), c.sold ? GameData::kStoredMax : c.balance);
        EXPECT_TRUE(player.shows(c.sold ? "卖出成功" : "卖出后晶铢会溢出取消操作"));
        player.wait(2);
    }

    // A piece with a gem is refused before the guard and before any confirmation.
    data->secondConfirm = true;
    data->equipvec.clear();
    data->gainitem(kSabre, 1);
    data->gainitem(kWeaponGem, 1);
    data->equipvec.front()->apendgem(data->gemvec.front().get());
    ASSERT_NE(data->equipvec.front()->getgem(), nullptr);
    data->setMoney(GameData::kStoredMax);
    shop->chose(0);
    tapicon(*icons(*shop->bag()).at(0));
    ASSERT_TRUE(player.tap("卖出"));
    EXPECT_TRUE(player.shows("镶嵌宝石无法卖出"));
    EXPECT_FALSE(player.shows("获得晶铢"));
    EXPECT_EQ(data->equipvec.size(), 1u);
}

TEST_F(ShopTest, ShowsOneCloseButtonAndSavesWhenClosed) {
    // Starting a game may already have written a save. Without it, the file's existence later
    // proves that closing the shop wrote one.
    std::filesystem::remove(saves / GameData::kSaveName);
    data->setMoney(5000);
    UIShop* shop = openshop({row(kSabre, 1500, 1)});
    ASSERT_TRUE(player.tap("购买"));
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));
    // The shop's own close button lies at the right; the bag's is hidden, not a second one beside it.
    Node* bagclose = simulate::findByName(shop->bag(), "mi_close");
    ASSERT_NE(bagclose, nullptr);
    EXPECT_FALSE(bagclose->visibleOnStage());
    player.tapAt(Player::middle(*shop->mu_colose->children().front()));
    player.frames();
    EXPECT_EQ(findshop(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(saves / GameData::kSaveName));
    // Money and equipment are overwritten in memory, so the values checked after loading can come
    // from nowhere but the file: 5000 - 1500 = 3500 and one sabre.
    data->setMoney(1);
    data->equipvec.clear();
    // The scene's chosen hero is cleared first, so no pointer to a hero from before the load is
    // kept.
    main->choseactor = nullptr;
    ASSERT_TRUE(data->load(false));
    EXPECT_EQ(data->getMoney(), 3500);
    EXPECT_EQ(data->equipvec.size(), 1u);
}

TEST_F(ShopTest, APurchaseOnAnotherTabShowsTheEquipmentAgain) {
    data->gainitem(kCostume, 1);
    data->setRmbMoney(500);
    UIShop* shop = openshop({row(kCostume, 500, 2)});
    ASSERT_TRUE(player.tap("时装"));
    ASSERT_EQ(shop->bag()->listkind, BagListKind::Shizhuang);
    ASSERT_EQ(icons(*shop->bag()).size(), 1u);
    ASSERT_TRUE(player.tap("购买"));
    EXPECT_EQ(data->shizhuangvec.size(), 2u);
    // The purchase went into the costume list, which now holds two, yet the bag turns back to the
    // equipment list. That list is empty here, so no icon is left on show.
    EXPECT_EQ(shop->bag()->listkind, BagListKind::Equip);
    EXPECT_TRUE(icons(*shop->bag()).empty());
}

TEST_F(ShopTest, PurchasesAndSalesSurviveTheWindowClosingWithTheShopOpen) {
    data->gainitem(kTreasure, 1);
    data->setMoney(5000);
    UIShop* shop = openshop({row(kSabre, 1500, 1)});
    ASSERT_TRUE(player.tap("购买"));
    player.wait(2);
    ASSERT_TRUE(player.tap("宝物"));
    tapicon(*icons(*shop->bag()).at(0));
    ASSERT_TRUE(player.tap("卖出"));
    ASSERT_TRUE(data->baowuvec.empty());
    // Neither the purchase nor the sale has written anything yet; the save is left to the closing
    // of the shop.
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));
    // The window closes: the scene goes with the shop still open.
    scene.reset();
    Director::shared().shutdown();

    GameData::resetForTests();
    // The reset replaced the instance, so the fixture's pointer is fetched anew. The tables are
    // then read before the save, as in a real start.
    data = GameData::getIns();
    std::atomic<int> counter{0};
    data->loaddata(counter);
    ASSERT_TRUE(data->load(false));
    // 5000 - 1500 for the sabre + 100 for the treasure = 3600, so both the purchase and the sale
    // reached the file.
    EXPECT_EQ(data->getMoney(), 3600);
    ASSERT_EQ(data->equipvec.size(), 1u);
    EXPECT_EQ(data->equipvec.front()->getId(), kSabre);
    EXPECT_TRUE(data->baowuvec.empty());
}

TEST_F(ShopTest, SampleShopSellsRealItemsAtAPrice) {
    // This is the table loaded with the game data, untouched because openshop() is not called
    // here.
    const Json::Value& table = data->shopdata;
    ASSERT_TRUE(table.isArray());
    // An empty table would let the loop below pass without checking anything.
    ASSERT_GT(table.size(), 0u);
    for (const auto& r : table) {
        // Reads the row through the shop's own parser, so a row with a bad key or value type shows
        // up here as an unusable item, price or currency.
        const ShopOffer offer = ShopOffer::fromRow(r);
        SCOPED_TRACE(offer.item);
        EXPECT_NE(GameData::itemkind(offer.item), ItemKind::None);
        EXPECT_FALSE(data->getitemname(offer.item).empty());
        EXPECT_GT(offer.cost, 0);
        EXPECT_TRUE(offer.buytype == ShopOffer::kJingzhu || offer.buytype == ShopOffer::kGold);
    }
}

}  // namespace
