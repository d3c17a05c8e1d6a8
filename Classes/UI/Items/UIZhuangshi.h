#pragma once
// UIZhuangshi (zhuangshi: ornament): the ornament screen, opened inside the mount screen. Six positions
// each hold at most one owned ornament and carry their own enhancement level (0 to 50, 1000 gold a level,
// +2.5 % of the ornament's base values a level); sixteen suits count their bonuses by the pieces owned;
// an ornament's potentials are re-rolled for 10 or 1000 gold and accepted row by row. Three tabs: the
// warehouse (cangku: suits and the six positions), enhancement (qianghua) and refining (jinglian).
#include <memory>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/scene/Scene.h"

class ZhuangshiObj;
struct zsqianneng;

class UIZhuangshi : public CCBLayerBase {
  public:
    // The open tab.
    enum Mode : int { kWarehouse = 1, kEnhance = 2, kRefine = 3 };
    // Refine prices.
    static constexpr int kCheapPrice = 10;
    static constexpr int kDearPrice = 1000;
    // The suit table.
    static constexpr vorlan::Size kTableSize{800, 440};
    static constexpr vorlan::Vec2 kTableAt{575, 50};
    static constexpr vorlan::Size kRowSize{280, 245};
    // Where a detail pop-up of a suit piece lies, and its z-order.
    static constexpr vorlan::Vec2 kPieceDetailAt{400, 100};
    static constexpr int kDetailZ = 999;
    // Where a position's detail pop-up lies in the warehouse tab.
    static constexpr vorlan::Vec2 kSlotDetailAt{200, 100};

    // The point of a position's icon in the level rows (1..6); (0, 0) outside.
    static vorlan::Vec2 slotPoint(int position);

    static vorlan::LayoutTable<UIZhuangshi> layout();
    ~UIZhuangshi() override;
    void onEnter() override;

    // Redraws the six level labels and the equipped ornaments' icons.
    void refreshl1();
    // Shows the enhance panel for a position 1..6.
    void refreshqianghua(int position);
    // Redraws the chosen ornament's current and pending potentials with their accept buttons.
    void refreshxilian();
    // The enhancement level of a position 1..6.
    int getlv(int position) const;
    // Action of an ornament's detail pop-up: wear it (warehouse) or choose it for refining (refine tab).
    void equip(ZhuangshiObj* ornament);

    void cb_close(vorlan::Node* sender);
    void cb_gocangku(vorlan::Node* sender);
    void cb_goqianghua(vorlan::Node* sender);
    void cb_gojinglian(vorlan::Node* sender);
    void cb_qianghua(vorlan::Node* sender);
    void cb_qianghuaauto(vorlan::Node* sender);
    void cb_jinglian(vorlan::Node* sender);
    void cb_jinglianmax(vorlan::Node* sender);
    void cb_choseqiang(vorlan::Node* sender);  // the sender's tag is the position

    Mode mode() const { return mode_; }
    int position() const { return position_; }
    ZhuangshiObj* chosen() const { return chosen_; }
    vorlan::TableView* table() const { return table_; }
    vorlan::Node* levelHolder() const { return levels_; }
    vorlan::Node* refineHolder() const { return refine_; }
    vorlan::Node* enhanceHolder() const { return enhance_; }

    vorlan::Node* nd_l1 = nullptr;        // the level rows; labels tagged 1..6
    vorlan::Node* nd_qianghua = nullptr;  // the enhance panel
    vorlan::Node* nd_jinglian = nullptr;  // the refine panel
    vorlan::Node* nd_mu = nullptr;        // the tab menu
    vorlan::Node* nd_suits = nullptr;     // the suit list's backdrop and hint, shown with the list
    vorlan::Label* lb_qh1 = nullptr;
    vorlan::Label* lb_qh2 = nullptr;
    vorlan::Label* lb_jc1 = nullptr;  // jiacheng: bonus
    vorlan::Label* lb_jc2 = nullptr;

  private:
    void openTab(Mode mode);
    void refine(bool max);
    void addPotentialRow(const zsqianneng& potential, float x, float y, bool pending);

    std::unique_ptr<kit::ListSource> source_;
    vorlan::TableView* table_ = nullptr;
    ZhuangshiObj* chosen_ = nullptr;
    vorlan::Node* levels_ = nullptr;
    vorlan::Node* refine_ = nullptr;
    vorlan::Node* enhance_ = nullptr;
    int position_ = 1;
    Mode mode_ = kWarehouse;
    bool entered_ = false;
};
