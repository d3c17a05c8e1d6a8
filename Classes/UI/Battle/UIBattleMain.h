#pragma once
// UIBattleMain: the full-screen layer on which a battle that is already decided is replayed from its
// record, entry by entry, until the result panel comes up. Skipping or speeding it up changes only what
// is shown; the outcome and the rewards were settled before it opened.
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/Battle/BattleSprite.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "engine/scene/Scene.h"

// battlespeed: the scheduler's time scale while a playback runs (1.5 or 2.0); it lasts until the program
// ends and is not saved.
inline float battlespeed = 1.5f;

// bufjdata: one buff result of an action, as the record's "addbuf" element gives it.
struct bufjdata {
    std::string eff;    // effect on the fighter
    std::string effew;  // second effect, above the fighter
    std::string icon;   // buff icon to add
    int hp = 0;         // hp change (positive damage, negative healing)
    int sp = 0;         // rage change (the bars take rage from the snapshot)
    int idx = 0;        // the fighter's grid index
    int addpos = 0;     // 1: the first effect at the fighter's height
    bool dead = false;  // the fighter dies of it
};

class UIBattleMain : public vorlan::Layer {
  public:
    static constexpr int kZBackground = -99999;
    static constexpr int kZEffects = 99999;
    static constexpr int kZResult = 999999;
    static constexpr int kSkipPrice = 10;
    static constexpr float kSlowSpeed = 1.5f, kFastSpeed = 2.0f;
    // The speed in use, shown beside the speed button.
    static constexpr const char* kSpeedState = "速度×%g";

    UIBattleMain();
    ~UIBattleMain() override;
    static vorlan::Ptr<UIBattleMain> create();

    // Builds the screen from the record and starts the per-frame tick.
    void setdata(const Json::Value& record);
    void update(float dt) override;
    // The playback covers the whole screen: the page beneath is not drawn while it is up.
    void onEnter() override;
    void onExit() override;
    // jiexi: starts the next entry unless busy or over.
    void jiexi();
    void upvec(std::vector<BattleSprite*>& side, float dt);
    BattleSprite* getBattleSpritebyidx(int idx) const;
    // Ends the current action with the record's hp and rage snapshot.
    void refreshbar();
    void talkover(vorlan::Node* sender);
    void cb_skip(vorlan::Node* sender);
    void cb_speed(vorlan::Node* sender);

    // The playback state.
    bool isover = false;
    int deadnum = 0;
    bool atkover = false;
    bool hitover = false;
    int hitleft = 0;
    vorlan::Label* huihelabel = nullptr;
    bool bufover = false;
    bool isplayani = true;
    int bufeffnum = 0;
    std::vector<AniSprite*> effvec;
    std::string hiteff;
    BattleSprite* atker = nullptr;
    std::vector<BattleSprite*> deadvec;
    std::vector<BattleSprite*> targetvec;
    std::vector<bufjdata> bufvec;
    std::vector<int> dmgvec;
    std::vector<BattleSprite*> wofang, difang;
    int duiliepos = 0;
    bool isbusy = false;
    int vtalk = 0;

    // Hits still owed to each entry of targetvec; hitleft is their sum.
    std::vector<int> owed;

  private:
    void skipNow();
    void showSpeed();
    void placeFighters(const Json::Value& names, const Json::Value& hps, const Json::Value* sps, bool enemy);
    void startAction(const Json::Value& e);
    void beginAction(const Json::Value& e);
    void readAddedBuffs(const Json::Value& e);
    void readTargets(const Json::Value& e);
    void readDead(const Json::Value& e);
    void countHits(const Json::Value& e);
    void moveAttacker(const Json::Value& e);
    void deliver(std::size_t target);
    void deliverRest();
    void placeAttackEffect(std::size_t target, bool animated);
    void shootProjectiles();
    void attackEnded(BattleSprite& f);
    void finishHits();
    void applyBuffs();
    // Squashes a dying fighter out of its cell; done runs when the squash has ended.
    void squash(BattleSprite& f, std::function<void()> done);
    void awaitBuffDeath(BattleSprite& f);
    void buffsShown();
    void letBuffDeadGo();
    void emptyCell(BattleSprite& f);
    void updateEffects(float dt);

    Json::Value record_;
    bool attacking_ = false;  // the attacker's animation of the current action still runs
    bool hitsdone_ = false;   // the deaths of the current action have begun
    int flying_ = 0;          // projectiles in the air
    int hitsPerTarget_ = 1;
    bool buffsshown_ = false;              // the buff results of the current action have shown
    std::vector<BattleSprite*> buffdead_;  // fighters that die of those results, still to fall
    vorlan::Label* speedstate_ = nullptr;
};
