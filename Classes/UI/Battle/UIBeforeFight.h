#pragma once
// UIBeforeFight: the modal panel between a map and a fight. It previews one enemy army (both line-ups,
// the rewards, the victory condition and the possible drops); its fight button fights the whole battle
// through the simulator, settles a win into the game data, saves, and only then hands the record to the
// playback. The maps that offer fights (the campaign copy map, the nightmare copy map and the prison
// tower) open it when the player touches an enemy figure.
#include <string>
#include <vector>

#include "Classes/Data/Records/DT_army.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

// The battle kinds the opener passes.
enum BattleKind : int {
    kKindCopy = 0,       // a campaign copy: copy id, number of army figures on its map
    kKindNightmare = 1,  // a nightmare copy: its id, -1
    kKindJianyu = 2,     // jianyu: a prison-tower floor, global floor index (0-based), -1
};

// The talks a page has shown during one visit: a copy map page derives from it, so that an army's click
// talk plays only on the first touch of that army while the page stands.
struct ShownTalks {
    virtual ~ShownTalks() = default;
    std::vector<int> talkvec;
};

class UIBeforeFight : public CCBLayerBase {
  public:
    // The cells of one preview grid; the enemy grid's children are tagged from kCells on.
    static constexpr int kCells = 9;
    // A preview cell's side in the layout.
    static constexpr float kCellSide = 80;
    static constexpr float kCellWell = 66;  // the frame's inside, where a portrait fits
    // The first drop icon's place and the step between icons.
    static constexpr float kDropX = 180, kDropStep = 90, kDropY = 25;
    // The progress number that has no copy: a win completing the copy before it moves on past it.
    static constexpr int kSkippedCopy = 111;
    // A tower floor's yueli reward per army level.
    static constexpr int kJianyuYueliPerLevel = 100;
    static constexpr int kPlaybackZ = 999;
    static constexpr const char* kCompleteEffect = "animation/other/gongxiguoguan";
    static constexpr const char* kNpcLineups = "Data/Data_NpcBattle";

    // guaji: auto-battle. A fight every half second, each paid with gold; the latest result panel stays on
    // the panel, under this tag, without its confirm button.
    static constexpr float kGuajiInterval = 0.5f;
    static constexpr int kGuajiCost = 100;
    static constexpr int kGuajiResultTag = 123849;
    static constexpr int kGuajiResultZ = 99;
    static constexpr const char* kGuajiCount = "战斗次数：%d";
    static constexpr const char* kGuajiStopped = "挂机";
    static constexpr const char* kGuajiRunning = "停止挂机";
    static constexpr const char* kNoGold = "金币不足";
    // The line under the rewards that says what auto-battle and the playback's skip take, against the
    // player's gold: auto-battle cost, skip price, gold, fights the gold pays for.
    static constexpr const char* kCostLine = "挂机每场扣%d金币，跳过战斗扣%d金币（现有金币%d，够挂机%d场）";

    static vorlan::LayoutTable<UIBeforeFight> layout();
    void onEnter() override;
    // Auto-battle's clock: scheduled only while it runs.
    void update(float dt) override;

    // Stores the battle kind; the opener calls it before setdata.
    void settype(int kind) { kind_ = kind; }
    int type() const { return kind_; }
    // Fills the panel for this army; copy and count as the kind says.
    void setdata(int armyId, int copy, int count);
    // Fights one battle and settles a win (rewards, progress, task, save).
    void battlechek();
    // Settles a win of a campaign copy or a tower floor into the game data, then saves.
    void settle();

    void cb_battle(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);
    // Starts or stops auto-battle.
    void cb_guaji(vorlan::Node* sender);
    bool guajiOn() const { return guaji_; }
    int guajiFights() const { return guajicount_; }
    // The click talk ended: the panel shows again.
    void talkover(vorlan::Node* sender);

    const DT_army& army() const { return army_; }

    vorlan::Label* lb_name1 = nullptr;  // the player's name and the main hero's level
    vorlan::Label* lb_name2 = nullptr;  // the army's name and level
    vorlan::Label* lb_name3 = nullptr;  // the army's name
    vorlan::Label* lb_exp = nullptr;
    vorlan::Label* lb_yueli = nullptr;
    vorlan::Label* lb_jingzhu = nullptr;
    vorlan::Label* lb_des = nullptr;       // des: the army's description
    vorlan::Label* lb_tiaojian = nullptr;  // tiaojian: the victory condition
    vorlan::Label* lb_huitan = nullptr;    // huitan: a partner is won for the talks
    vorlan::Node* nd_gezi = nullptr;       // gezi: the two preview grids
    vorlan::Node* nd_mu = nullptr;         // mu: the menu holder
    vorlan::MenuItem* mi_startbattle = nullptr;
    vorlan::MenuItem* mi_guaji = nullptr;
    vorlan::Label* lb_guaji = nullptr;       // the auto-battle button's caption
    vorlan::Label* lb_guajicount = nullptr;  // the automatic fights since the start

  private:
    // Filling, step by step.
    void showOwnSide();
    void showEnemySide();
    void showTexts();
    void showClickTalk();
    void showDrops();
    void showCosts();
    // Puts a picture into a grid cell, anchored at its lower left; a missing picture leaves it empty.
    void putInCell(int tag, const std::string& picture, bool flip);

    // The steps of the settlement.
    void rollDrops();
    int grantMoney();
    int grantExperience();
    void grantSmallRewards();
    void advanceCopy();
    void advanceJianyu();
    void markTask();
    // Auto-battle.
    void startGuaji();
    void stopGuaji();
    void guajiFight();

    int copy_ = 0;
    DT_army army_;
    int count_ = -1;
    float guajitimer_ = 0;
    int guajicount_ = 0;
    int kind_ = kKindCopy;
    bool guaji_ = false;
    bool modal_ = false;
};
