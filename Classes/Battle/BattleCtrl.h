#pragma once
#include <json/json.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/BattleTypes.h"

class DT_army;
class DT_Skill;
class MonsterObj;

// What one turn of a side answered (atk) and how a battle ended (start).
enum BattleResult : int {
    kBattleGoesOn = 0,   // atk: the fighter acted and both sides stand
    kBattleWin = 1,      // atk: the enemy side is empty; start: win
    kBattleLoss = 2,     // atk: the player's side is empty; start: loss
    kBattleTimeout = 3,  // atk: nobody of this side is left to act this round; start: time-out
};

// What one action answered: whether a side ran empty, seen from the acting side.
enum ActionResult : int {
    kActionGoesOn = 0,
    kActionOwnSideEmpty = 1,
    kActionOtherSideEmpty = 2,
};

// The battle simulator: fights a whole battle between the player's side and a stage army in one
// synchronous call and writes everything that happened into the battle record, which the battle
// screens replay. It owns the fighters and monsters of the last battle until the next one is set up.
class BattleCtrl {
  public:
    static constexpr int kLastRound = 20;         // past this round the battle is a time-out
    static constexpr int kShortBattleRounds = 4;  // won as soon as the round counter passes this
    // Nested actions deeper than this (counters of counters, combos) are not started.
    static constexpr int kMaxNesting = 16;

    BattleCtrl();
    ~BattleCtrl();
    BattleCtrl(const BattleCtrl&) = delete;
    BattleCtrl& operator=(const BattleCtrl&) = delete;

    // The one simulator of the run.
    static BattleCtrl* getIns();

    // Clears the previous battle and prepares one against this army (borrowed until start returns).
    void setarmy(DT_army* army);
    // Builds both sides and fights the whole battle; answers 1 win, 2 loss, 3 time-out.
    int start();
    // Builds both sides from the army and the player's formation (or the army's NPC line-up).
    void setplayers();
    // Fights the battle between the sides as they stand and writes its end; answers like start.
    int fight();
    // Puts a ready fighter into a cell of a side (own = the player's) and writes its start keys; the
    // simulator owns it from now on. The set-up uses it, and so can tests and tools.
    BattleObj* place(std::unique_ptr<BattleObj> fighter, int cell, bool own);
    // The battle-start buffs of a fighter's fruits.
    void giveFruitBuffs(BattleObj* fighter);
    // Each player fighter's talent passive, with its side-wide share.
    void giveTalentPassives();
    // Writes the entry of the current round.
    void dohuihe();
    // Lets the next fighter of a side act.
    int atk(bool own);
    BattleObj* findatker(bool own);
    // One action: a main action (no skill, no target), a combo (skill), a follow-up strike (a made
    // skill) or a counter-attack (skill 1 and the fighter struck back at). Answers an ActionResult.
    int doatk(BattleObj* attacker, BattleSide& acting, BattleSide& opposing, DT_Skill* skill,
              BattleObj* target);
    // The fighter's end-of-action buff tick with its record entry.
    void round(BattleObj* fighter);
    // Writes the hp and rage of every cell of both sides into the entry.
    void refreshhpmp(Json::Value& entry);
    // Removes the dead fighter at this record position from its side, running the death hooks.
    void deadwithpos(int pos);
    static bool hascunhuo(const BattleSide& side);
    // True when every bit of the mask is set in the hit's outcome.
    static bool isxxx(int mark, int bits) { return (mark & bits) == bits; }
    static bool isxxx(int mark, ATKMARK bit) { return isxxx(mark, markBits(bit)); }
    // Forgets the previous battle's record and dead list.
    void clearall();
    // Unloads the battle atlases the fighter views loaded, through the installed unloader.
    void clearframe();

    // The rating picture of a finished battle.
    static std::string pingjiaFor(int result, int rounds);

    // The screens install what unloads one atlas file's sprite frames; the rules draw nothing.
    void setAtlasUnloader(std::function<void(const std::string&)> unloader) {
        atlasUnloader_ = std::move(unloader);
    }
    // Tests may give the NPC line-ups instead of the file being read.
    void setNpcLineups(std::function<Json::Value()> reader) { npcReader_ = std::move(reader); }

    BattleSide& sideOf(const BattleObj* fighter) { return fighter->iswofang ? wofang : difang; }
    BattleSide& otherSideOf(const BattleObj* fighter) { return fighter->iswofang ? difang : wofang; }

    bool forcewin = false;             // an NPC line-up: the battle is reported as a win whatever happens
    bool winafter4 = false;            // the battle is won once the round counter passes 4
    DT_army* army = nullptr;           // borrowed
    int wofangidx = 0;                 // action cursor of the player's side (cell after the last to act)
    int difangidx = 0;                 // the same for the enemy side
    BattleSide wofang{};               // wofang: the player's side
    BattleSide difang{};               // difang: the enemy side
    std::vector<BattleObj*> deadlist;  // fighters removed by death, in order of death
    std::vector<std::unique_ptr<MonsterObj>> monsters;  // every monster made for this battle
    int huihe = 1;                                      // huihe: round counter
    int armyid = 0;
    bool isjianyu = false;  // jianyu: a prison-tower floor
    std::set<std::string> loadedplists;
    Json::Value record;  // the battle record of the last battle

  private:
    struct Action;
    friend struct Action;

    BattleObj* makeFighter(CobjBase* fighter, int cell, bool own);
    void buildNpcSide();
    void buildFormationSide();
    void buildEnemySide();
    void giveLoneMonsterImmunities();
    void writeStartKeys(bool own, int cell, const BattleObj* fighter);
    // Puts a set-up buff on a fighter (no admission test, nothing recorded); the held buff or null.
    BuffBase* putSetupBuff(BattleObj* fighter, const buffsruct& descriptor);
    void appendEntry(Json::Value entry);
    void freeFighters();

    std::vector<std::unique_ptr<BattleObj>> fighters_;  // owns every fighter of the battle
    std::function<void(const std::string&)> atlasUnloader_;
    std::function<Json::Value()> npcReader_;
    int nesting_ = 0;  // depth of nested actions in progress
    // The skills running in the chain in progress, by fighter, so that a combo list that leads back
    // to a running skill does not start it again.
    std::vector<std::pair<const BattleObj*, int>> runningSkills_;
    const DT_Skill* strikeInFlight_ = nullptr;  // the follow-up strike being resolved
};
