#pragma once
// UIBag: the game's one item grid. It shows one list of the player's unequipped items, four icons to a
// row, and turns a tap on an icon into the item detail pop-up with one action button. The list kind says
// which list it shows; the mode says what the button does: equip on the current hero (the hero screen's
// tabs and the element panel), choose a piece for the gift house, use an item (the bag of the town's
// menu), or sell (inside the shop). The bag never opens itself: its host builds it with
// createccb<UIBag>("UIBag"), adds it to its own panel, places it, writes the mode and calls one fill
// operation.
//
// The lists are copies of pointers into the game data, which owns every item. An item can leave its list
// while the bag still shows it (sold, used, decomposed or put on from another panel); before the bag draws,
// shows or acts on an item it checks that the item is still in its game-data list, and a stale item is
// neither shown nor acted on. An equip pop-up opened for one hero acts only while that hero is still the
// current one.
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Items/Property.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/scene/Scene.h"

class ActorObj;
class BaowuObj;
class EMGuoshiObj;
class EquipDetil;
class EquipObj;
class ShizhuangObj;
class UseItem;
class YuansuObj;

// Which list the bag shows.
enum class BagListKind : int {
    Equip = 0,      // equipment pieces
    UseItem = 1,    // usable-item stacks, with their counts
    Shizhuang = 2,  // shizhuang: costumes
    Baowu = 3,      // baowu: treasures
    Guoshi = 4,     // guoshi: demon fruits
    Yuansu = 5,     // yuansu: elements
};

// What the detail pop-up's button does, and what closing the bag does.
enum class BagMode : int {
    Equip = 0,   // put on the current hero; closing hides the bag and moves the hero screen back
    Choose = 1,  // choose a piece to decompose in the gift house; closing closes the gift house
    Use = 2,     // use one of a stack; closing removes the bag
    Sell = 3,    // sell for jingzhu inside the shop; closing closes the shop
};

class UIBag : public CCBLayerBase, public vorlan::TableSource {
  public:
    // The grid: a 400 x 400 table at (10, 40), rows of 400 x 100 holding four icons 100 apart.
    static constexpr vorlan::Size kGridSize{400, 400};
    static constexpr vorlan::Vec2 kGridPlace{10, 40};
    static constexpr vorlan::Size kRowSize{400, 100};
    static constexpr int kPerRow = 4;
    static constexpr float kIconStep = 100, kIconFirstX = 50, kIconY = 50;
    // Icons in a row carry the tags kIconTag + 0..3.
    static constexpr int kIconTag = 1112;
    // The pop-up stands this far left of the tapped icon, above the grid.
    static constexpr float kPopupShiftX = 80;
    static constexpr int kPopupZ = 999;
    // A costume's pop-up in the shop lies beside the bag, on the shop's holder.
    static constexpr float kShopCostumeShiftX = 500;
    static constexpr int kShopCostumeZ = 100;
    // Where a mode-0 host's hero screen returns when the bag closes.
    static constexpr float kHeroScreenRestX = 320;
    // Flat resale price in jingzhu of a costume, treasure, fruit or element.
    static constexpr int kFlatPrice = 100;
    // The coarse overflow guard on equipment sales: balance and price in units of 100,000,000 may not
    // add up past 20.
    static constexpr int kOverflowUnit = 100000000;
    static constexpr int kOverflowUnits = 20;

    static vorlan::LayoutTable<UIBag> layout() { return {{"cb_close", &UIBag::cb_close}}; }
    ~UIBag() override;
    void onEnter() override;

    // ---- Fill operations. Each sets the list kind, takes a fresh copy of one list from the game data,
    // closes an open pop-up and rebuilds the rows from the top with every icon unselected. Call them after
    // the bag is on the stage.
    void apendall();             // every piece of equipment
    void apend(Eqtype type);     // the pieces of one slot type 1..7; 8: every costume
    void apendgift();            // the pieces of quality 3 and higher (for the gift house)
    void apenduseitem();         // every usable-item stack
    void apendshizhuang();       // every costume
    void apendallbaowu();        // every treasure
    void apendbaowu(int type);   // the treasures of one type
    void apendguoshi();          // every fruit
    void apendallyuansu();       // every element
    void apendyuansu(int type);  // the elements of one type

    // ---- Taps on an icon: select it and open the detail pop-up for the mode.
    void choseeq(EquipObj* piece);
    void choseit(UseItem* stack);
    void choseshizhuang(ShizhuangObj* costume);
    void chosebw(BaowuObj* treasure);  // bw: baowu, treasure
    void chosegs(EMGuoshiObj* fruit);  // gs: guoshi, fruit
    void choseys(YuansuObj* element);  // ys: yuansu, element

    // ---- The pop-up's actions (the detail button hands them the shown item).
    void equip(EquipObj* piece);         // the current hero puts the piece on
    void dress(ShizhuangObj* costume);   // the leader wears the costume
    void equipbw(BaowuObj* treasure);    // the current hero takes the treasure
    void equipemgs(EMGuoshiObj* fruit);  // into the fruit slot the fruit tab chose
    void equipys(YuansuObj* element);    // the current hero takes the element
    void fenjie(EquipObj* piece);        // fenjie: decompose; hands the piece to the gift house
    void useitem(UseItem* stack);        // uses one of the stack and saves
    void sell(EquipObj* piece);          // sells for the jingzhu put into the piece
    void sellshizhuang(ShizhuangObj* costume);
    void sellbw(BaowuObj* treasure);
    void sellemgs(EMGuoshiObj* fruit);
    void sellys(YuansuObj* element);

    // The close button: by mode, hides the bag, or closes its host, or removes the bag.
    void cb_close(vorlan::Node* sender);
    // Has no effect.
    void cb_change(vorlan::Node* sender);

    // ---- The table's source.
    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;

    // ---- What the bag shows, for its hosts and tests.
    // The number of entries of the current list (stale ones included until the next fill).
    int itemcount() const;
    vorlan::TableView* grid() const { return grid_; }
    // The open detail pop-up, or null.
    EquipDetil* popup() const;
    vorlan::Vec2 popupanchor() const { return anchor_; }
    Eqtype slottype() const { return slottype_; }
    int baowutype() const { return baowutype_; }
    int yuansutype() const { return yuansutype_; }

    BagMode mode = BagMode::Equip;              // written by the opener right after creating the bag
    BagListKind listkind = BagListKind::Equip;  // written by every fill operation

  private:
    void showhint();
    // The common steps of every fill: set the kind, close the pop-up, reload from the top.
    void filled(BagListKind kind);
    // The last fill again, after an action or when a stale item was found.
    void refill();
    // Whether the item is still in the game data's list of its kind (unequipped, not sold).
    static bool owned(const ShownItem& item);
    // Selects the icon showing the item, anchors the pop-up beside it and opens it for the mode.
    template <class Item>
    void open(Item* item);
    // Finds the icon showing the item, selects it and deselects the others; answers its anchor.
    vorlan::Vec2 selecticon(const ShownItem& item);
    // Builds the pop-up, fills it for the mode; answers null when the mode offers no action for the kind.
    template <class Item>
    EquipDetil* buildpopup(Item* item);
    void closepopup();
    // Whether an action of the pop-up still fits: the bag is in the mode, the item is still owned and,
    // in equip mode, the hero is still the one the pop-up was opened for.
    bool canact(BagMode needed, const ShownItem& item) const;
    // The redraw after a successful equip action: the host tab and then the hero screen, in place.
    template <class Host>
    Host* host() const;
    void redrawheroscreen();
    // A sale: the checks, the confirmation and the sale itself.
    void offersale(const ShownItem& item, const std::string& name, int price, bool guarded);
    void dosale(const ShownItem& item, int price);
    void fillicon(IconItem& icon, int index);

    std::vector<EquipObj*> equips_;
    std::vector<UseItem*> useitems_;
    std::vector<ShizhuangObj*> costumes_;
    std::vector<BaowuObj*> treasures_;
    std::vector<YuansuObj*> elements_;
    std::vector<EMGuoshiObj*> fruits_;

    Eqtype slottype_ = EQ_NONE;
    int baowutype_ = 0;
    int yuansutype_ = 0;
    vorlan::Vec2 anchor_{0, 0};
    vorlan::TableView* grid_ = nullptr;
    std::weak_ptr<void> popup_;        // watches the open pop-up
    EquipDetil* popupNode_ = nullptr;  // valid while popup_ lives
    ActorObj* popupHero_ = nullptr;    // the current hero when the pop-up opened
    // The last fill, to run again after an action.
    enum class Fill { None, All, Slot, Gift, UseItem, Shizhuang, AllBaowu, Baowu, Guoshi, AllYuansu, Yuansu };
    Fill lastfill_ = Fill::None;
};
