#pragma once
// UIGift (haogan: favour): the favour panel. For the hero chosen in the hero strip it shows the favour
// level and bar, the bonuses of the current and the next favour level, the liked and disliked gift kinds,
// the favour skill still to learn and the player's favour-gift stacks. A gift opens its detail pop-up,
// whose button opens the give-one dialog (UIsongli); a button opens the give-all dialog (UIsongliauto);
// another buys favour with gold. The favour rules belong to ActorObj; the panel presents them and saves
// when it is destroyed.
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;
class HaoganItem;
class IconItem;

class UIGift : public CCBLayerBase, public vorlan::TableSource {
  public:
    // Where the main scene places the panel: x = offwidth / 2 + kX.
    static constexpr float kX = 100;
    // The favour boost: jinbi (gold) bought favour.
    static constexpr int kBoostGold = 2000;
    static constexpr int kBoostFavour = 100000;
    // Gift table: two icons a row.
    static constexpr vorlan::Size kCellSize{220, 105};
    static constexpr int kIconTag = 1112;
    static constexpr int kIconsPerRow = 2;
    // The favour-gift kinds run 1..5; each has its icon.
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 5;

    static vorlan::LayoutTable<UIGift> layout();
    ~UIGift() override;
    void onEnter() override;

    // Redraws the panel for the hero (null draws nothing hero-specific). Also the handler of
    // "xuanzhongjuese" (chosen hero).
    void refresh(ActorObj* hero);
    // Reloads the gift table, keeping its scroll position.
    void reloadtable();
    // choseitem: a gift icon was tapped: marks it and opens its detail pop-up.
    void choseitem(HaoganItem* gift);
    // use: the detail pop-up's button: opens the give-one dialog for the stack.
    void use(HaoganItem* gift);

    void cb_close(vorlan::Node* sender);
    void cb_jinbi(vorlan::Node* sender);   // buy favour with gold
    void cb_yijian(vorlan::Node* sender);  // yijian: give all at once

    // The picture of a favour-gift kind, or "" for a kind outside 1..5.
    static std::string kindIcon(int kind);

    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;

    ActorObj* hero() const { return hero_; }
    vorlan::Node* holder() const { return holder_; }
    vorlan::TableView* table() const { return table_; }
    vorlan::ProgressBar* bar() const { return bar_; }

    vorlan::Node* nd_cur = nullptr;    // the current level's bonuses
    vorlan::Node* nd_next = nullptr;   // the next level's bonuses
    vorlan::Node* nd_exp = nullptr;    // holds the favour bar
    vorlan::Sprite* sp_exp = nullptr;  // the picture the bar is made from
    // Next level (1) and current level (2): hp, magic (mf), bisha (bf) and physical (wf) defence.
    vorlan::Label* lb_hp1 = nullptr;
    vorlan::Label* lb_mf1 = nullptr;
    vorlan::Label* lb_bf1 = nullptr;
    vorlan::Label* lb_wf1 = nullptr;
    vorlan::Label* lb_hp2 = nullptr;
    vorlan::Label* lb_mf2 = nullptr;
    vorlan::Label* lb_bf2 = nullptr;
    vorlan::Label* lb_wf2 = nullptr;
    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_exp = nullptr;
    vorlan::Node* nd_likes = nullptr;  // the plates of the liked and disliked kinds (not for the leader)

  private:
    // Puts a stack icon's count on its own plate in the picture's corner.
    static void badgecount(IconItem& icon);
    void drawLikes();
    void drawSkill();
    void drawBar();
    void drawBonuses();
    // Writes the bonuses of favour level `level` into the four labels.
    void fillBonuses(int level, vorlan::Label* hp, vorlan::Label* wf, vorlan::Label* bf, vorlan::Label* mf);
    void boost();

    ActorObj* hero_ = nullptr;
    vorlan::Node* holder_ = nullptr;
    vorlan::TableView* table_ = nullptr;
    vorlan::ProgressBar* bar_ = nullptr;
    bool entered_ = false;
};
