#pragma once
// UIxiangqian (xiangqian: inlay): the gem inlay screen. It shows the seven pieces of the hero chosen in the
// hero strip with the gem inlaid in each, and the gems of the bag, seven a row. The player inlays a bag
// gem into the hero's piece of the gem's slot, takes an inlaid gem out, levels a gem with gem experience
// (one level or as many as the balance allows), dismantles (fenjie) a gem for the gem experience it holds,
// and buys gem experience with gold or with the soft currency.
#include <array>
#include <memory>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/scene/Scene.h"

class ActorObj;
class EquipObj;
class GemObj;

class UIxiangqian : public CCBLayerBase {
  public:
    // Where the main scene places the screen: x = offwidth / 2 + kX.
    static constexpr float kX = 20;
    // The gem table: seven gems a row.
    static constexpr vorlan::Size kTableSize{700, 140};
    static constexpr vorlan::Vec2 kTableAt{30, 20};
    static constexpr vorlan::Size kRowSize{700, 90};
    static constexpr int kPerRow = 7;
    static constexpr int kIconTag = 1112;  // column i's icon: kIconTag + i
    // Where the detail pop-ups lie.
    static constexpr vorlan::Vec2 kDetailAt{740, 100};
    // Gem experience for sale.
    static constexpr int kGoldPrice = 50'000;
    static constexpr int kGoldExp = 1'000'000;
    static constexpr int kMoneyPrice = 1'000'000;
    static constexpr int kMoneyExp = 10'000;

    static vorlan::LayoutTable<UIxiangqian> layout();
    ~UIxiangqian() override;
    void onEnter() override;

    // Redraws the hero's pieces and gems and the bag's gems, and drops the chosen gem.
    void refresh(ActorObj* hero);

    void choseeq(EquipObj* piece);   // a tap on a piece: its detail, without a button
    void choseupgem(GemObj* gem);    // a tap on an inlaid gem
    void chosedowngem(GemObj* gem);  // a tap on a bag gem
    void xiexia(GemObj* gem);        // xiexia: take off (the inlaid gem's detail button)
    void zhuangbei(GemObj* gem);     // zhuangbei: put on (the bag gem's detail button)

    void cb_close(vorlan::Node* sender);
    void cb_buyexp(vorlan::Node* sender);
    void cb_buyexpgold(vorlan::Node* sender);
    void cb_lvup(vorlan::Node* sender);
    void cb_lvupauto(vorlan::Node* sender);
    void cb_fenjie(vorlan::Node* sender);

    ActorObj* hero() const { return hero_; }
    GemObj* chosen() const { return chosen_; }
    bool chosenFromBag() const { return fromBag_; }
    vorlan::TableView* table() const { return table_; }
    vorlan::Node* pieceHolder() const { return pieceHolder_; }
    vorlan::Node* popupHolder() const { return popups_; }

    vorlan::Node* nd_chose = nullptr;
    vorlan::Label* lb_exp = nullptr;

  private:
    void fillRow(vorlan::TableViewCell& cell, int row);
    void redraw();
    void reloadKeepingOffset();
    void showhint();
    // The hero's piece of a slot 1..7, or null.
    EquipObj* pieceOf(int slot) const;
    void markInlaid(GemObj* gem);
    void markBag(GemObj* gem);
    void showDetail(GemObj* gem, const char* caption, void (UIxiangqian::*action)(GemObj*));
    void levelUp(bool all);
    void dismantle(GemObj* gem, bool fromBag);
    void buy(int price, int exp, bool gold);

    ActorObj* hero_ = nullptr;
    vorlan::Node* pieceHolder_ = nullptr;
    std::array<EquipObj*, 7> pieces_{};
    bool fromBag_ = false;
    vorlan::Node* popups_ = nullptr;
    GemObj* chosen_ = nullptr;
    std::unique_ptr<kit::ListSource> source_;
    vorlan::TableView* table_ = nullptr;
    bool entered_ = false;
};
