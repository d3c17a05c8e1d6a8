/*
 * Sells the rows of the game data's shop table for two currencies and hosts a bag in sell mode. On
 * entering, the shop filters the rows into offers_, shows them through a table view as UIShopCell
 * rows, and adds the bag with tab buttons that choose its list. A buy button goes through a
 * confirmation to buyoffer, a free function that checks, charges, gives the item and posts a
 * notification. The shop observes that notification and refills the bag, so buyoffer needs no
 * pointer to the shop.
 */
#include "Classes/UI/Items/UIShop.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

namespace {

// Posted by buyoffer and observed by UIShop; both sides must use the same name.
constexpr const char* kRefreshShop = "refreshshop";
// The tab buttons' frames live in this atlas.
constexpr const char* kButtonAtlas = "shop/buttons.plist";
constexpr const char* kTabNormal = "blueBtn_normal.png";
constexpr const char* kTabPressed = "blueBtn_select.png";
// The order must match the cases of UIShop::chose, since a caption's index is the tab number
// handed to it.
constexpr const char* kTabCaptions[UIShop::kTabs] = {"装备", "时装", "宝物", "果实", "元素"};

void tip(const std::string& text, Color3B color) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, color);
}

// Reads a whole number from a table row; a row that is no object, a missing key or a value that is
// not an int gives 0.
int intField(const Json::Value& row, const char* key) {
    if (!row.isObject()) return 0;
    const Json::Value& v = row[key];
    return v.isInt() ? v.asInt() : 0;
}

// Whether giving the item would give nothing because the player owns it already (mounts and ornaments
// do not stack).
bool ownedAlready(int id) {
    GameData* data = GameData::getIns();
    switch (GameData::itemkind(id)) {
        case ItemKind::Zuoqi:
            return std::any_of(data->zuoqivec.begin(), data->zuoqivec.end(),
                               [id](const auto& m) { return m->getId() == id; });
        case ItemKind::Zhuangshi:
            return std::any_of(data->zhuangshivec.begin(), data->zhuangshivec.end(),
                               [id](const auto& o) { return o->getId() == id; });
        default:
            return false;
    }
}

void showRefusal(BuyResult result, int id) {
    switch (result) {
        case BuyResult::ShortOfJingzhu:
            tip("晶铢不足", kit::kRed);
            return;
        case BuyResult::ShortOfGold:
            tip("金币不足", kit::kRed);
            return;
        case BuyResult::AlreadyOwned:
            // ownedAlready answers true for mounts and ornaments alone, so whatever is not a mount
            // here is an ornament.
            tip(GameData::itemkind(id) == ItemKind::Zuoqi ? "已经拥有该坐骑了，相同坐骑不可叠加"
                                                          : "已经拥有该装饰了，相同装饰不可叠加",
                kit::kRed);
            return;
        case BuyResult::NotForSale:
            tip("该物品无法购买", kit::kRed);
            return;
        case BuyResult::Bought:
            return;
    }
}

}  // namespace

// ---------------------------------------------------------------- the offer and the purchase

ShopOffer ShopOffer::fromRow(const Json::Value& row) {
    ShopOffer offer;
    offer.item = intField(row, "geitem");
    offer.cost = intField(row, "cost");
    // A cost that is present but not an int would come out of intField as 0, which buyoffer would
    // accept as free; kNoPrice replaces it.
    if (row.isObject() && row.isMember("cost") && !row["cost"].isInt()) offer.cost = kNoPrice;
    offer.buytype = intField(row, "buytype");
    return offer;
}

const char* ShopOffer::currency() const {
    return buytype == kJingzhu ? "晶铢" : "金币";
}

// Finds the first reason to refuse before anything changes, then charges, gives and announces. The
// order of the checks decides the message: an owned mount the player also cannot afford is
// reported as owned. It makes no save call itself; the shop saves when it is destroyed.
BuyResult buyoffer(const ShopOffer& offer) {
    GameData* data = GameData::getIns();
    BuyResult result = BuyResult::Bought;
    // Ornament ids run up to 1999; an id of 0 or below names none. A negative price is no offer either.
    const bool givesKind = offer.item > 0 && GameData::itemkind(offer.item) != ItemKind::None;
    if (offer.buytype != ShopOffer::kJingzhu && offer.buytype != ShopOffer::kGold) {
        // A row of another currency cannot be bought; nothing happens, as for any such row.
        return BuyResult::NotForSale;
    }
    if (!givesKind || offer.cost < 0) {
        result = BuyResult::NotForSale;
    } else if (ownedAlready(offer.item)) {
        result = BuyResult::AlreadyOwned;
    } else if (offer.buytype == ShopOffer::kJingzhu && data->getMoney() < offer.cost) {
        // A balance equal to the cost passes: 500 jingzhu buys an offer of 500.
        result = BuyResult::ShortOfJingzhu;
    } else if (offer.buytype == ShopOffer::kGold && data->getRmbMoney() < offer.cost) {
        result = BuyResult::ShortOfGold;
    }
    if (result != BuyResult::Bought) {
        showRefusal(result, offer.item);
        return result;
    }
    // The cost is known to be zero or more here, so its negation can only lower the balance. The
    // currency is one of the two accepted ones, so the else branch means gold.
    if (offer.buytype == ShopOffer::kJingzhu) {
        data->addmoney(-offer.cost);
    } else {
        data->addrmbmoney(-offer.cost);
    }
    data->gainitem(offer.item, 1);
    tip("购买成功", kit::kGreen);
    // Posted after the item is given, because the observer copies the item lists anew and would
    // otherwise miss it.
    Notifications::shared().post(kRefreshShop, {});
    return result;
}

// ---------------------------------------------------------------- a row

void UIShopCell::setdata(const Json::Value& row) {
    // Kept for cb_buy, which builds its text and its purchase from this offer. Each call adds an
    // icon without removing an earlier one, so a row is meant to be filled once, as cellAt does
    // with a new one.
    offer_ = ShopOffer::fromRow(row);
    char price[64];
    std::snprintf(price, sizeof price, "%s:%d", offer_.currency(), offer_.cost);
    if (lb_prize) lb_prize->setText(price);
    GameData* data = GameData::getIns();
    if (lb_name) lb_name->setText(data->getitemname(offer_.item));
    auto icon = createItemIcon(data->getitemicon(offer_.item));
    icon->setPosition(kIconPlace);
    addChild(icon);
}

void UIShopCell::cb_buy(Node*) {
    char text[256];
    const std::string name = lb_name ? lb_name->text() : GameData::getIns()->getitemname(offer_.item);
    std::snprintf(text, sizeof text, "花费%d%s\n购买%s", offer_.cost, offer_.currency(), name.c_str());
    // The confirmation keeps its own copy of the offer: the row may be rebuilt or gone when it is answered.
    const ShopOffer offer = offer_;
    kit::confirmOrRun([offer] { buyoffer(offer); }, text, "购买");
}

// ---------------------------------------------------------------- the shop

UIShop::~UIShop() {
    // The observer's handler uses this shop, so it is removed before the rest of the shop goes.
    stopObserving(kRefreshShop);
    GameData::getIns()->save(false);
}

// Rows outside the costume id range are shown to everyone. A costume row is shown when the id's
// last digit equals the leader's offset from kLeaderBase: a leader at offset 2 sees costume ids
// ending in 2.
bool UIShop::showsrow(const Json::Value& row, int leaderId) {
    const int id = intField(row, "geitem");
    if (id < kCostumeFirst || id > kCostumeLast) return true;
    return id % 10 == leaderId - kLeaderBase;
}

// Copies the fitting rows into offers_, so a table index refers to this filtered list and not to
// shopdata. If the game data holds no array, the list stays empty and the table has no rows.
void UIShop::chooseoffers() {
    offers_ = Json::Value(Json::arrayValue);
    GameData* data = GameData::getIns();
    const Json::Value& table = data->shopdata;
    if (!table.isArray()) return;
    const int leader = data->mainactor ? data->mainactor->getId() : 0;
    for (const auto& row : table) {
        if (row.isObject() && showsrow(row, leader)) offers_.append(row);
    }
}

void UIShop::onEnter() {
    CCBLayerBase::onEnter();
    if (entered_) return;
    entered_ = true;
    // Must come before reloadData below, which asks cellCount and cellAt for these rows.
    chooseoffers();
    if (mu_colose) mu_colose->setLocalZOrder(1);
    kit::addDimmer(*this, -1);

    auto table = TableView::create(this, kTableSize);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTablePlace);
    table_ = addChild(table);
    table_->reloadData();

    auto bag = createccb<UIBag>("UIBag");
    // Above the close menu, so that the pop-ups of the bag cover it.
    bag_ = addChild(bag, 1);
    bag_->setPosition(kBagPlace);
    bag_->mode = BagMode::Sell;
    // The shop's own close button serves; the bag's would be a second one beside it.
    if (Node* close = bag_->childByName("mu_close")) close->setVisible(false);
    // The fill comes after the bag has been added and its mode set, as the bag's fill operations
    // expect to run on the stage. The shop opens on the equipment list.
    chose(0);
    addtabs();

    observe(kRefreshShop, [this](const std::any& posted) { refresh(posted); });
    kit::makeModal(*this);
}

void UIShop::addtabs() {
    // Loaded first, because the tab buttons below name their frames from this atlas.
    SpriteFrameCache::shared().addAtlas(kButtonAtlas);
    auto menu = Menu::create();
    menu->setAnchor({0, 0});
    menu->setPosition(0, 0);
    for (int i = 0; i < kTabs; ++i) {
        const Vec2 at{kTabX + kTabStep * static_cast<float>(i), kTabY};
        auto item = MenuItem::create(kTabNormal, kTabPressed, {}, {}, true);
        // The handler captures a raw pointer to the shop; this weak pointer tells it whether the
        // shop still exists when the tap arrives.
        std::weak_ptr<void> alive = watch();
        item->setHandler([this, alive, i](Node*) {
            if (!alive.expired()) chose(i);
        });
        item->setScaleX(kTabScaleX);
        item->setPosition(at);
        item->setName("mi_tab" + std::to_string(i));
        menu->addChild(item);
        auto caption = Label::create(kTabCaptions[i], "Arial", kTabFontSize);
        caption->setPosition(at);
        // The caption is a child of the bag and not of the button, so kTabScaleX does not stretch
        // its text. Order 1 keeps it above the menu.
        bag_->addChild(caption, 1);
    }
    bag_->addChild(menu);
}

// Each fill also closes an open pop-up and starts the list from the top. A number outside 0 to 4
// leaves the bag as it is.
void UIShop::chose(int tab) {
    if (!bag_) return;
    switch (tab) {
        case 0:
            bag_->apendall();
            break;
        case 1:
            bag_->apendshizhuang();
            break;
        case 2:
            bag_->apendallbaowu();
            break;
        case 3:
            bag_->apendguoshi();
            break;
        case 4:
            bag_->apendallyuansu();
            break;
        default:
            break;
    }
}

// Goes back to the equipment list whichever tab was showing; the posted value is not used.
void UIShop::refresh(const std::any&) {
    if (bag_) bag_->apendall();
}

void UIShop::cb_close(Node*) {
    removeFromParent();
}

int UIShop::cellCount(TableView&) {
    return static_cast<int>(offers_.size());
}

Size UIShop::cellSize(TableView&) {
    return kRowSize;
}

// The cell may have held another row before, so its children are removed and a new UIShopCell is
// built for the index. A purchase already awaiting confirmation is unaffected, as it holds its own
// offer.
TableViewCell* UIShop::cellAt(TableView& table, int index) {
    TableViewCell* cell = table.freshCell();
    cell->removeAllChildren();
    auto row = createccb<UIShopCell>("UIShopCell");
    row->setdata(offers_[static_cast<Json::ArrayIndex>(index)]);
    cell->addChild(row);
    return cell;
}

// The main scene's opener of the shop.
void MainScene::callshop() {
    addChild(createccb<UIShop>("UIShop"), kZPanel);
}
