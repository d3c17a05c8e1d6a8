#pragma once
// UIShop: the shop, where the player buys items for jingzhu or gold and sells unequipped items. The left
// side lists the offers of the shop table, one UIShopCell per row with the item's icon, name, price and a
// buy button; the right side is an item bag in sell mode with five category tabs above it. Leaders see
// only their own costumes. Purchases and sales are stored when the shop is destroyed, which saves the game.
#include <json/json.h>

#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class UIBag;

// One offer of the shop: what the row sells, for how much and in which currency. The shop's buttons and
// confirmations hold their offer by value, so nothing they do depends on the table row they came from.
struct ShopOffer {
    // buytype: 1 jingzhu, 2 gold; any other value cannot be bought.
    static constexpr int kJingzhu = 1;
    static constexpr int kGold = 2;
    // The price read from a row whose price is damaged; no negative price is ever sold.
    static constexpr int kNoPrice = -1;

    int item = 0;  // geitem: the id of the item sold
    int cost = 0;
    int buytype = kJingzhu;

    // Reads a row of the shop table; a damaged field reads 0 (the buy type: none that can be bought),
    // except a price that is there but is no int, which reads as no price at all, so that the row cannot
    // be bought rather than given away.
    static ShopOffer fromRow(const Json::Value& row);
    // "晶铢" for jingzhu, "金币" for any other buy type.
    const char* currency() const;
};

// What buying an offer came to; every refusal takes nothing.
enum class BuyResult {
    Bought,
    ShortOfJingzhu,  // jingzhu below the price
    ShortOfGold,     // gold below the price
    AlreadyOwned,    // a mount or an ornament the player already has
    NotForSale,      // an id of no kind, or a buy type that cannot be bought
};

// Buys one of the offer: checks that it gives something and that the balance covers the price, pays,
// gives the item and tells the player ("购买成功", or the refusal's red tip); posts "refreshshop" after a
// purchase. Nothing is paid for a purchase that would give nothing.
BuyResult buyoffer(const ShopOffer& offer);

// UIShopCell: one row of the offer table.
class UIShopCell : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<UIShopCell> layout() {
        return {{"lb_name", &UIShopCell::lb_name},
                {"lb_prize", &UIShopCell::lb_prize},
                {"cb_buy", &UIShopCell::cb_buy}};
    }
    // Where the item's icon stands in the row.
    static constexpr vorlan::Vec2 kIconPlace{12, 12};

    // Fills the row from a row of the shop table: name, "currency:price" and the item's icon.
    void setdata(const Json::Value& row);
    // The buy button: asks first while the second confirmation is on, then buys the offer.
    void cb_buy(vorlan::Node* sender);

    int getcost() const { return offer_.cost; }
    void setcost(int cost) { offer_.cost = cost; }
    const ShopOffer& offer() const { return offer_; }

    vorlan::Label* lb_name = nullptr;   // layout member: the item's name
    vorlan::Label* lb_prize = nullptr;  // layout member: currency and price

  private:
    ShopOffer offer_;
};

class UIShop : public CCBLayerBase, public vorlan::TableSource {
  public:
    static vorlan::LayoutTable<UIShop> layout() {
        return {{"mu_colose", &UIShop::mu_colose}, {"cb_close", &UIShop::cb_close}};
    }
    // Costume ids; a costume row is shown only to the leader whose id less kLeaderBase is the id's last
    // digit.
    static constexpr int kCostumeFirst = 2100001, kCostumeLast = 2100136;
    static constexpr int kLeaderBase = 11000;
    // The offer table and the bag.
    static constexpr vorlan::Size kTableSize{400, 400};
    static constexpr vorlan::Vec2 kTablePlace{80, 80};
    static constexpr vorlan::Size kRowSize{400, 100};
    static constexpr vorlan::Vec2 kBagPlace{520, 57.3f};
    // The category tabs above the bag: equipment, costumes, treasures, fruits, elements.
    static constexpr int kTabs = 5;
    static constexpr float kTabX = 40, kTabStep = 70, kTabY = 475, kTabScaleX = 0.25f;
    static constexpr int kTabFontSize = 24;

    ~UIShop() override;
    void onEnter() override;

    // Fills the bag with a category: 0 equipment, 1 costumes, 2 treasures, 3 fruits, 4 elements; any other
    // value does nothing.
    void chose(int tab);
    // After a purchase ("refreshshop"): the bag shows the equipment again.
    void refresh(const std::any& posted);
    void cb_close(vorlan::Node* sender);

    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;

    UIBag* bag() const { return bag_; }
    vorlan::TableView* table() const { return table_; }
    const Json::Value& offers() const { return offers_; }
    // Whether a row of the shop table is shown to a leader of this id.
    static bool showsrow(const Json::Value& row, int leaderId);

    vorlan::Node* mu_colose = nullptr;  // layout member: the close menu

  private:
    void chooseoffers();
    void addtabs();

    Json::Value offers_{Json::arrayValue};
    UIBag* bag_ = nullptr;
    vorlan::TableView* table_ = nullptr;
    bool entered_ = false;
};
