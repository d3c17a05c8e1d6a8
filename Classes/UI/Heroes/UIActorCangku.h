#pragma once
// UIActorCangku (actor cangku: the hero storage; the tavern): who sails in the roster and who waits in
// the warehouse, and the heroes a player unlocks with prestige. The roster table is on the left, one of
// two grids in the middle (the warehouse or the prestige heroes, switched by two tabs) and the details of
// the hero last touched on the right, with the one button that fits that hero. Closing saves the game.
#include <memory>
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"

class ActorObj;
class DT_Actor;
class UIActorCangku;

// The two grids: four heroes a row, in a table inside their holder node. A grid answers touches only
// while its holder shows.
class CangkuGrid : public vorlan::Node {
  public:
    static constexpr vorlan::Size kTableSize{400, 430};
    static constexpr vorlan::Vec2 kTablePos{320, 120};
    static constexpr vorlan::Size kCellSize{400, 100};
    static constexpr int kPerRow = 4;
    static constexpr float kStep = 100;

    CangkuGrid();
    void onEnter() override;
    // Rebuilds the rows; with keepOffset the table does not jump.
    void refresh(bool keepOffset = true);
    vorlan::TableView* table() const { return table_; }

  protected:
    virtual int count() const = 0;
    virtual void fillSlot(vorlan::TableViewCell& cell, int element, int column) = 0;
    // The panel above the holder, or null.
    UIActorCangku* panel() const;
    // Whether the holder node shows (the grid is the one in use).
    bool holderShown() const;

  private:
    kit::ListSource source_;
    vorlan::TableView* table_ = nullptr;
};

// ACangkuCellNode (cangku: storage): the warehouse grid.
class ACangkuCellNode : public CangkuGrid {
  public:
    static vorlan::Ptr<ACangkuCellNode> create();

  protected:
    int count() const override;
    void fillSlot(vorlan::TableViewCell& cell, int element, int column) override;
};

// SWCellNode (sw, shengwang: prestige): every hero of the prestige table; unlocked ones say "已激活".
class SWCellNode : public CangkuGrid {
  public:
    static constexpr float kMarkSize = 20;
    static constexpr vorlan::Vec2 kMarkPos{30, 10};
    static vorlan::Ptr<SWCellNode> create();

  protected:
    int count() const override;
    void fillSlot(vorlan::TableViewCell& cell, int element, int column) override;
};

class UIActorCangku : public CCBLayerBase {
  public:
    static constexpr vorlan::Size kRosterSize{250, 430};
    static constexpr vorlan::Vec2 kRosterPos{20, 120};
    static constexpr vorlan::Size kRosterCell{250, 100};
    static constexpr int kRosterPerRow = 2;
    static constexpr float kRosterX = 50, kRosterStep = 100;
    static constexpr int kPortraitTag = 1112;
    static constexpr int kDetailTag = 112233;
    static constexpr vorlan::Vec2 kDetailPos{850, 470};

    // The button states: which hero the details show.
    enum Mode : int {
        kRosterHero = 1,   // leave the roster enabled
        kLockedHero = 2,   // activate enabled, prestige shown
        kStoredHero = 3,   // invite enabled
        kUnlockedHero = 4  // nothing enabled, prestige shown
    };

    static vorlan::LayoutTable<UIActorCangku> layout();
    UIActorCangku();
    void onEnter() override;

    // Details of an owned hero (roster or warehouse); it becomes the current hero.
    void refreshright(ActorObj* hero);
    // Details of a prestige hero from its record and the prestige it needs.
    void refreshright(DT_Actor* record, int needPrestige);
    // The button states; any other value changes nothing.
    void setmod(int mode);

    void cb_close(vorlan::Node* sender);
    void cb_qieyaoqing(vorlan::Node* sender);    // qie yaoqing: to the warehouse tab
    void cb_qieshengwang(vorlan::Node* sender);  // qie shengwang: to the prestige tab
    void cb_lidui(vorlan::Node* sender);         // lidui: leave the roster
    void cb_yaoqing(vorlan::Node* sender);       // yaoqing: invite into the roster
    void cb_jihuo(vorlan::Node* sender);         // jihuo: activate with prestige

    ActorObj* currentHero() const { return current_; }
    vorlan::TableView* roster() const { return roster_; }
    SWCellNode* prestigeGrid() const { return sw_; }
    ACangkuCellNode* storageGrid() const { return cangku_; }

    vorlan::MenuItem* mi_lidui = nullptr;
    vorlan::MenuItem* mi_yaoqing = nullptr;
    vorlan::MenuItem* mi_jihuo = nullptr;
    vorlan::Sprite* sp_selete = nullptr;
    vorlan::Node* nd_sw = nullptr;
    vorlan::Node* nd_yaoqing = nullptr;
    vorlan::Label* lb_sw = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_zizhi = nullptr;  // zizhi: the star grade
    vorlan::Label* lb_str1 = nullptr;
    vorlan::Label* lb_agi1 = nullptr;
    vorlan::Label* lb_int1 = nullptr;
    vorlan::Label* lb_wugong1 = nullptr;  // wugong: physical attack
    vorlan::Label* lb_bigong1 = nullptr;  // bigong: bisha attack
    vorlan::Label* lb_mogong1 = nullptr;  // mogong: magic attack
    vorlan::Label* lb_wufang1 = nullptr;  // wufang: physical defence
    vorlan::Label* lb_bifang1 = nullptr;  // bifang: bisha defence
    vorlan::Label* lb_mofang1 = nullptr;  // mofang: magic defence
    vorlan::Label* lb_putongname = nullptr;
    vorlan::Label* lb_bishaname = nullptr;
    vorlan::Label* lb_lidui = nullptr;

  private:
    void fillRoster(vorlan::TableViewCell& cell, int row);
    void showPortrait(const std::string& picture);
    void showFirst();
    void selectTab(vorlan::Node* sender, bool storage);

    kit::ListSource rosterSource_;
    vorlan::TableView* roster_ = nullptr;
    SWCellNode* sw_ = nullptr;
    ACangkuCellNode* cangku_ = nullptr;
    ActorObj* current_ = nullptr;
    int needPrestige_ = 0;
    int prestigeHero_ = 0;
    bool entered_ = false;
};
