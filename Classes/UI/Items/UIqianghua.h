#pragma once
// UIqianghua (qianghua: strengthening): the panel on which the player raises the items one hero wears.
// Six tabs choose the kind: equipment levels, treasures, the leader's costume, gilding (dujin) of
// top-quality equipment, fruits (guoshi) and elements (yuansu). The left side lists the hero's items of
// the tab, two rows a line; the right side shows one item with the price of its next level and two
// buttons, one step and one click (as many levels as the item allows). The item objects hold the rules
// and take the payment; only the costume is gated and paid by the panel. Closing the panel saves.
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;
class BaowuObj;
class EMGuoshiObj;
class EquipObj;
class ShizhuangObj;
class YuansuObj;

class UIqianghua : public CCBLayerBase {
  public:
    // The tabs, numbered as their buttons.
    enum Tab : int {
        kEquip = 0,     // zhuangbei: equipment strengthening levels
        kTreasure = 1,  // baowu: treasures
        kCostume = 2,   // shizhuang: the leader's costume
        kGilding = 3,   // dujin: gilding, quality 7 and up
        kFruit = 4,     // guoshi: fruits
        kElement = 5,   // yuansu: elements
    };
    // Where the main scene places the panel: x = offwidth / 2 + kX.
    static constexpr float kX = 100;
    // The tag of the node that holds the detail's drawn parts.
    static constexpr int kHolderTag = 123042;
    // Gilding takes pieces above this quality.
    static constexpr int kGildingQuality = 6;
    // The costume: gold per level, and the leader must reach its level times kCostumeLevelFactor.
    static constexpr int kCostumePrice = 100;
    static constexpr int kCostumeLevelFactor = 3;
    // The treasure level stays below the leader's level divided by this.
    static constexpr int kTreasureLevelDivisor = 3;
    static constexpr const char* kSuccessEffect = "animation/other/reinforce_win";

    static vorlan::LayoutTable<UIqianghua> layout();
    ~UIqianghua() override;
    void onEnter() override;

    // Lists the hero's items of the current tab and shows the first; the hero strip's choice calls it.
    void refresh(ActorObj* hero);
    // Draw one item's detail; all but the costume view make it the tab's current item.
    void showright(EquipObj* piece);
    void showrightdj(EquipObj* piece);  // the gilding view of a piece
    void showright(BaowuObj* treasure);
    void showright(ShizhuangObj* costume);
    void showright(EMGuoshiObj* fruit);
    void showright(YuansuObj* element);

    void cb_close(vorlan::Node* sender);
    void cb_zhuangbei(vorlan::Node* sender);
    void cb_baowu(vorlan::Node* sender);
    void cb_shizhuang(vorlan::Node* sender);
    void cb_dujin(vorlan::Node* sender);
    void cb_guoshi(vorlan::Node* sender);
    void cb_yuansu(vorlan::Node* sender);
    void cb_zbqianghua(vorlan::Node* sender);      // one step on the current item
    void cb_zbqianghuaauto(vorlan::Node* sender);  // one click (auto) on the current item

    Tab tab() const { return tab_; }
    ActorObj* hero() const { return hero_; }
    EquipObj* currentEquip() const { return equip_; }
    BaowuObj* currentTreasure() const { return treasure_; }
    EMGuoshiObj* currentFruit() const { return fruit_; }
    YuansuObj* currentElement() const { return element_; }
    // The node that holds the rows and the detail's holder.
    vorlan::Node* listNode() const { return list_; }
    // The detail's holder, or null before the first detail.
    vorlan::Node* detailHolder() const;
    // Whether the item is one of the panel's current rows; a row acts only on such an item.
    bool lists(const void* item) const;

    vorlan::Node* nd_zbright = nullptr;  // the right-hand detail, with the upgrade buttons
    vorlan::Node* nd_zhuangbei = nullptr;
    vorlan::Sprite* sp_selete = nullptr;  // the marker on the pressed tab button
    vorlan::Label* lb_rname = nullptr;
    vorlan::Label* lb_rlv = nullptr;
    vorlan::Label* lb_rvname1 = nullptr;
    vorlan::Label* lb_rvvaule1 = nullptr;
    vorlan::Label* lb_rvname2 = nullptr;
    vorlan::Label* lb_rvvaule2 = nullptr;
    vorlan::Label* lb_rcost = nullptr;
    vorlan::Label* lb_qh = nullptr;
    vorlan::Label* lb_yjqh = nullptr;

  private:
    void showhint(bool empty);
    // The hero's items of the current tab, in row order, gathered afresh from the hero's slots.
    struct Items {
        std::vector<EquipObj*> equips;
        std::vector<BaowuObj*> treasures;
        std::vector<EMGuoshiObj*> fruits;
        std::vector<YuansuObj*> elements;
        ShizhuangObj* costume = nullptr;
        bool empty() const;
    };
    Items gather(ActorObj* hero) const;
    // Whether the hero is still one the player owns.
    static bool owned(const ActorObj* hero);
    // Whether the tab's current item is still worn by the shown hero; when it is not (or the tab lists
    // nothing) the panel redraws and the buttons do nothing.
    bool currentStillWorn();
    void switchTab(Tab tab, vorlan::Node* sender);
    void addRows(const Items& items);
    void showFirst(const Items& items);
    void showCurrent();
    // One step or one click on the current item.
    void upgrade(bool all);
    bool upgradeEquip(bool all);
    bool upgradeTreasure(bool all);
    bool upgradeGilding(bool all);
    bool upgradeFruit(bool all);
    bool upgradeElement(bool all);
    void upgradeCostume(bool all);
    // After a success: redraws the rows, keeps the strengthened item shown and plays the effect.
    void redrawAfterSuccess();

    // The detail's shared steps.
    vorlan::Node* newHolder();
    void addItemPicture(vorlan::Node& holder, int quality, const std::string& icon, vorlan::Vec2 at);
    void showPrice(const std::string& text, bool affordable);
    void showValueLabels(bool shown);
    void showEquipLines(EquipObj& piece, bool gilding);

    Tab tab_ = kEquip;
    ActorObj* hero_ = nullptr;
    vorlan::Node* list_ = nullptr;
    EquipObj* equip_ = nullptr;
    EMGuoshiObj* fruit_ = nullptr;
    YuansuObj* element_ = nullptr;
    BaowuObj* treasure_ = nullptr;
    std::vector<EquipObj*> equips_;
    std::vector<BaowuObj*> treasures_;
    std::vector<EMGuoshiObj*> fruits_;
    std::vector<YuansuObj*> elements_;
    bool entered_ = false;
    bool saved_ = false;  // closed by its button, which saved
};

// The line drawers of the costume view: a yellow name and a green value (as "%d", "%.3f" or "%.1f") at
// height y, in the right column when `right`; with `advance` y moves up by size + 2.
void addshizhuang2(const std::string& name, int value, int size, int& y, bool right, bool advance,
                   vorlan::Node* parent);
void addshizhuangfloat2(const std::string& name, float value, int size, int& y, bool right, bool advance,
                        vorlan::Node* parent);
void addshizhuangfloatone2(const std::string& name, float value, int size, int& y, bool right, bool advance,
                           vorlan::Node* parent);
