#pragma once
// DT_Jinjie (jinjie: advancement): one row of the advancement table. An advancement turns an owned hero
// into the hero of another id, its advanced form, for souls and yueli. The row also names the hero
// nightmare copy that story advancements need cleared first. The checks and the payment are rules, so
// they live here; the confirmation panel shows their answer.
#include <json/json.h>

#include <string>

class GameData;

struct DT_Jinjie {
    // Reads each key as an int; a missing key or a value of another type reads 0 (a damaged table
    // never throws).
    void init(const Json::Value& row);

    int afterTransferTid = 0;  // the hero id after the advancement
    int costSoul = 0;          // souls paid
    int costYueLi = 0;         // yueli paid
    int needHeroLevel = 0;     // the lowest level allowed
    int needHeroRebirth = 0;   // the lowest rebirth count allowed
    int needHeroTid = 0;       // the hero id advanced; what the advanced-hero list records
    int needPastCopyid = 0;    // the nightmare copy to clear first; 0: none
    int preNeedHeroid = 0;     // kept, not used by any screen
    int soulType = 0;          // 1 blue souls (lanhun), 2 purple souls (zihun)
};

// What an advancement attempt answers: done, or the first check that refused, in the order checked.
enum class JinjieResult {
    Done,
    AlreadyDone,     // the hero was advanced already
    CopyNotCleared,  // the nightmare copy of the row is not cleared
    NoHero,          // no owned hero of the id (or the earlier advancement is missing)
    Rebirth,         // too few rebirths
    Level,           // too low a level
    Yueli,           // too little yueli
    Lanhun,          // too few blue souls
    Zihun,           // too few purple souls (every soul type but 1 pays in purple)
};

// The tip the player reads for a result, and whether it is shown in green (done, or done already).
std::string jinjietip(JinjieResult result);
bool jinjiegreen(JinjieResult result);

// Checks the row against the game in order and answers the first refusal, changing nothing.
JinjieResult checkjinjie(const GameData& data, const DT_Jinjie& row);
// Checks, then pays the yueli and souls, turns the hero into the new id and records the advancement.
// A refusal changes nothing. Neither posts nor saves: the caller does.
JinjieResult dojinjie(GameData& data, const DT_Jinjie& row);
