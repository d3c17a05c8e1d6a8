/*
 * Sets up a battle and plays it to its end, leaving the whole course in a JSON record. setarmy
 * wipes the last battle's state and stores the army; start then fills both sides' cells and hands
 * over to the round loop, where own and enemy fighters act in turn through doatk. A cell holds a
 * fighter or null, and a side has lost when its cells are all null, so the dead must be taken out
 * through deadwithpos. Fighters are owned by one list, while cells and the dead list just point
 * into it.
 */
#include "Classes/Battle/BattleCtrl.h"

#include <algorithm>
#include <limits>

#include "Classes/Battle/BattleMath.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Heroes/MonsterObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/Data/Records/DT_zhenxing.h"

namespace {

constexpr const char* kNpcLineupFile = "Data/Data_NpcBattle";
constexpr int kNpcMainActor = 1;  // an NPC line-up cell holding the player's main character
constexpr int kSetupChance = 10;
constexpr int kWholeBattle = 999;
// The lone monster is immune to these control kinds (confusion to stun; not silence).
constexpr int kFirstLoneImmunity = BT_MIANYIHUNLUAN;
// giveLoneMonsterImmunities steps through all values from the first to the last, so these buff
// types must stay next to each other in their enum.
constexpr int kLastLoneImmunity = BT_MIANYIXUANYUN;

// A buff given as the battle is set up: sure, and for the whole battle.
buffsruct setupDescriptor(int type, int canshu = 0) {
    buffsruct d;
    d.type = type;
    d.gailv = kSetupChance;
    d.huihe = kWholeBattle;
    d.canshu = canshu;
    return d;
}

// Reads an int from a document that may be damaged: anything but a number reads 0.
int readInt(const Json::Value& v) {
    if (v.isInt()) return v.asInt();
    // Reached by values too large for an int: 3000000000 is cut to 2147483647 instead of turning
    // negative.
    if (v.isUInt()) return battlemath::clamp(static_cast<std::int64_t>(v.asUInt()));
    if (v.isInt64()) return battlemath::clamp(v.asInt64());
    if (v.isUInt64()) return std::numeric_limits<int>::max();
    if (v.isDouble()) return battlemath::toInt(v.asDouble());
    return 0;
}

Json::Value readNpcLineups() {
    Json::Value root;
    // An unreadable file gives a null value, which buildNpcSide treats as a line-up of empty
    // cells.
    if (!readJsonFrompath(kNpcLineupFile, root, false)) return Json::Value();
    return root;
}

}  // namespace

BattleCtrl::BattleCtrl() = default;
BattleCtrl::~BattleCtrl() = default;

BattleCtrl* BattleCtrl::getIns() {
    static BattleCtrl instance;
    return &instance;
}

bool BattleCtrl::hascunhuo(const BattleSide& side) {
    // Asks whether a cell is filled, not whether the fighter lives. One with isdead set keeps its
    // side standing until deadwithpos empties the cell.
    return std::any_of(side.begin(), side.end(), [](const BattleObj* f) { return f != nullptr; });
}

void BattleCtrl::appendEntry(Json::Value entry) {
    record["duilie"].append(std::move(entry));
}

// ---- Preparing and building a battle ----

void BattleCtrl::clearall() {
    forcewin = false;
    winafter4 = false;
    army = nullptr;
    isjianyu = false;
    if (!record.isNull()) record = Json::Value(Json::objectValue);
    huihe = 1;
    // Dead fighters are freed here and not when they fall, because running actions and buff
    // casters may still point at them.
    for (auto it = deadlist.rbegin(); it != deadlist.rend(); ++it) {
        BattleObj* dead = *it;
        std::erase_if(fighters_, [dead](const auto& owned) { return owned.get() == dead; });
    }
    deadlist.clear();
}

void BattleCtrl::setarmy(DT_army* a) {
    // The wipe has to come first, since it resets the army, the record and both flags set below.
    clearall();
    army = a;
    if (!army) return;
    record["bg"] = army->getbattleBG();
    if (army->getnpcFormID() != 0) forcewin = true;
    if (army->getnpcFormID() != 0 || army->getIseffect() != 0) winafter4 = true;
}

void BattleCtrl::freeFighters() {
    monsters.clear();
    // The dead of the last battle stay with the dead list until clearall forgets them.
    std::erase_if(fighters_, [this](const auto& owned) {
        return std::find(deadlist.begin(), deadlist.end(), owned.get()) == deadlist.end();
    });
    // The cells would otherwise point at fighters that were just freed.
    wofang.fill(nullptr);
    difang.fill(nullptr);
}

// A fighter built from its record; enemies are marked before init so that it strengthens them.
BattleObj* BattleCtrl::makeFighter(CobjBase* source, int cell, bool own) {
    auto fighter = std::make_unique<BattleObj>();
    fighter->iswofang = own;
    fighter->init(source, isjianyu, GameData::getIns()->nandu);
    fighter->pos = cell;
    // The list may grow and move its owning pointers, but the fighters stay where they are, so
    // pointers held by cells remain valid.
    fighters_.push_back(std::move(fighter));
    return fighters_.back().get();
}

BattleObj* BattleCtrl::place(std::unique_ptr<BattleObj> fighter, int cell, bool own) {
    // A refused fighter is destroyed on return, because the caller has already given up ownership.
    if (!fighter || cell < 0 || cell >= kSideCells) return nullptr;
    fighter->iswofang = own;
    fighter->pos = cell;
    fighters_.push_back(std::move(fighter));
    BattleObj* placed = fighters_.back().get();
    (own ? wofang : difang)[cell] = placed;
    // Cells nobody was placed in read as empty.
    for (int c = 0; c < kSideCells; ++c)
        if (record[own ? "initwofang" : "initdifang"][c].isNull()) writeStartKeys(own, c, nullptr);
    writeStartKeys(own, cell, placed);
    return placed;
}

// A merged fruit buff runs no take-hold hook.
void BattleCtrl::giveFruitBuffs(BattleObj* fighter) {
    for (EMGuoshiObj* fruit : fighter->guoshis)
        for (const buffsruct& d : fruit->getbfuffs()) putSetupBuff(fighter, d);
}

BuffBase* BattleCtrl::putSetupBuff(BattleObj* fighter, const buffsruct& descriptor) {
    BuffBase* held = fighter->apendbuff(BuffBase::create(descriptor));
    // The take-hold hook is run just when apendbuff hands a buff back; otherwise the caller gets
    // null.
    if (held) held->doapend();
    return held;
}

// The start keys of one cell; the enemy side has no start rage.
void BattleCtrl::writeStartKeys(bool own, int cell, const BattleObj* fighter) {
    // An empty cell is the text "null" and not a JSON null. That difference lets place tell a cell
    // already written from one never written.
    record[own ? "initwofang" : "initdifang"][cell] = fighter ? fighter->acionid : std::string("null");
    record[own ? "initwofanghp" : "initdifanghp"][cell] = fighter ? fighter->hp : 0;
    if (own) record["initwofangsp"][cell] = fighter ? fighter->nuqi : 0;
}

void BattleCtrl::buildNpcSide() {
    const Json::Value root = npcReader_ ? npcReader_() : readNpcLineups();
    Json::Value lineup;
    if (root.isObject()) lineup = root.get(itoa(army->getnpcFormID()), Json::Value());
    for (int c = 0; c < kSideCells; ++c) {
        // A missing line-up, a short one or a damaged cell all read as 0, which leaves the cell
        // empty.
        const int v = lineup.isArray() && c < static_cast<int>(lineup.size()) ? readInt(lineup[c]) : 0;
        BattleObj* fighter = nullptr;
        if (v == kNpcMainActor) {
            if (CobjBase* leader = GameData::getIns()->mainactor) fighter = makeFighter(leader, c, true);
        } else if (v != 0) {
            monsters.push_back(std::make_unique<MonsterObj>());
            monsters.back()->init(v, army->getLv());
            fighter = makeFighter(monsters.back().get(), c, true);
        }
        wofang[c] = fighter;
        writeStartKeys(true, c, fighter);
    }
}

void BattleCtrl::buildFormationSide() {
    DT_zhenxing* formation = GameData::getIns()->getcurrentzhenzheng();
    for (int c = 0; c < kSideCells; ++c) {
        // Without a formation all cells stay empty, and the battle is lost at the first turn.
        ActorObj* hero = formation ? formation->findactorbypos(c) : nullptr;
        BattleObj* fighter = nullptr;
        if (hero) {
            fighter = makeFighter(hero, c, true);
            giveFruitBuffs(fighter);
        }
        wofang[c] = fighter;
        writeStartKeys(true, c, fighter);
    }
    // Comes after all cells are filled, because doapendteam is given the whole side. The start
    // values were written before, so they do not include what the talents change.
    giveTalentPassives();
}

// Each formation hero's talent passive, lasting the whole battle at the talent's level.
void BattleCtrl::giveTalentPassives() {
    for (BattleObj* fighter : wofang) {
        if (!fighter || !fighter->tianfu) continue;
        const buffsruct d = setupDescriptor(fighter->tianfu->apend, fighter->tianfu->lv);
        if (BuffBase* held = putSetupBuff(fighter, d)) held->doapendteam(wofang);
    }
}

void BattleCtrl::buildEnemySide() {
    for (int c = 0; c < kSideCells; ++c) {
        // An army listing fewer than nine monsters leaves the missing cells empty.
        const int id = army && c < static_cast<int>(army->monsterids.size()) ? army->monsterids[c] : 0;
        BattleObj* fighter = nullptr;
        if (id != 0) {
            monsters.push_back(std::make_unique<MonsterObj>());
            monsters.back()->init(id, army->getLv());
            fighter = makeFighter(monsters.back().get(), c, false);
        }
        difang[c] = fighter;
        writeStartKeys(false, c, fighter);
    }
}

void BattleCtrl::giveLoneMonsterImmunities() {
    // Monsters on both sides are counted, so a single enemy facing an NPC line-up with monsters in
    // it gets no immunities.
    if (monsters.size() != 1) return;
    for (BattleObj* fighter : difang) {
        if (!fighter) continue;
        for (int type = kFirstLoneImmunity; type <= kLastLoneImmunity; ++type)
            putSetupBuff(fighter, setupDescriptor(type));
    }
}

void BattleCtrl::setplayers() {
    wofangidx = 0;
    difangidx = 0;
    // Must come before building: it empties the cells and the monster list that the steps below
    // fill.
    freeFighters();
    if (army && army->getnpcFormID() != 0) {
        buildNpcSide();
    } else {
        buildFormationSide();
    }
    buildEnemySide();
    giveLoneMonsterImmunities();
}

// ---- The round loop ----

std::string BattleCtrl::pingjiaFor(int result, int rounds) {
    if (result == kBattleLoss) return "ccbResources/battle/F.png";
    if (result != kBattleWin) return "ccbResources/battle/E.png";
    static const char* const byRounds[] = {"SSS", "SSS", "SSS", "SSS", "SSS", "SS", "SS", "S",
                                           "S",   "A",   "A",   "B",   "B",   "C",  "C"};
    // Rounds 0 to 4 give SSS and round 7 gives S; from 15 on the grade is D, which also keeps the
    // index inside the table.
    const int index = std::clamp(rounds, 0, 15);
    const std::string grade = index >= 15 ? "D" : byRounds[index];
    return "ccbResources/battle/" + grade + ".png";
}

int BattleCtrl::start() {
    setplayers();
    return fight();
}

// Own and enemy fighters take turns cell by cell; a round ends when neither side has anyone left
// to act in it.
int BattleCtrl::fight() {
    int result = 0;
    dohuihe();
    while (true) {
        const int own = atk(true);
        if (own == kBattleWin || own == kBattleLoss) {
            result = own;
            break;
        }
        const int enemy = atk(false);
        if (enemy == kBattleWin || enemy == kBattleLoss) {
            result = enemy;
            break;
        }
        // A side that has run out of fighters waits while the other goes on: with 3 against 5, the
        // last two of the larger side act one after the other. The round moves on when both have
        // nobody left in the same pass.
        if (own == kBattleTimeout && enemy == kBattleTimeout) {
            ++huihe;
            wofangidx = 0;
            difangidx = 0;
            dohuihe();
        }
        if (winafter4 && huihe > kShortBattleRounds) {
            result = kBattleWin;
            break;
        }
        if (huihe > kLastRound) {
            result = kBattleTimeout;
            break;
        }
    }
    // Overrides the outcome before the grade is worked out, so even a lost fight is recorded and
    // graded as a win.
    if (forcewin) result = kBattleWin;
    record["result"] = result;
    // A battle stopped by the round limit records kLastRound + 1, because huihe has been raised
    // before the check.
    record["sumhuihe"] = huihe;
    record["pingjia"] = pingjiaFor(result, huihe);
    return result;
}

void BattleCtrl::dohuihe() {
    Json::Value entry(Json::objectValue);
    entry["huihe"] = huihe;
    if (army) {
        auto talk = army->battletalk.find(huihe);
        if (talk != army->battletalk.end()) entry["talk"] = talk->second;
    }
    appendEntry(std::move(entry));
}

BattleObj* BattleCtrl::findatker(bool own) {
    BattleSide& side = own ? wofang : difang;
    int& cursor = own ? wofangidx : difangidx;
    for (int c = std::max(cursor, 0); c < kSideCells; ++c) {
        if (side[c] && !side[c]->isdead) {
            // Moves past the chosen cell, so a fighter acts once per round. When nobody is found
            // the cursor stays, and the answer remains null until the next round resets it.
            cursor = c + 1;
            return side[c];
        }
    }
    return nullptr;
}

int BattleCtrl::atk(bool own) {
    // The own side is checked first, so with both sides empty the result is a loss.
    if (!hascunhuo(wofang)) return kBattleLoss;
    if (!hascunhuo(difang)) return kBattleWin;
    BattleObj* attacker = findatker(own);
    if (!attacker) return kBattleTimeout;
    const int a = own ? doatk(attacker, wofang, difang, nullptr, nullptr)
                      : doatk(attacker, difang, wofang, nullptr, nullptr);
    // doatk speaks of the acting side, while the result is told from the player's: an enemy turn
    // that empties the enemy's own side is a win.
    if (a == kActionOwnSideEmpty) return own ? kBattleLoss : kBattleWin;
    if (a == kActionOtherSideEmpty) return own ? kBattleWin : kBattleLoss;
    return kBattleGoesOn;
}

void BattleCtrl::round(BattleObj* fighter) {
    // Without buffs there is nothing to tick and no entry is written.
    if (!fighter || fighter->isdead || fighter->buffs.empty()) return;
    const HpSp sum = fighter->round();
    Json::Value entry(Json::objectValue);
    if (!fighter->removeicons.empty()) {
        Json::Value icons(Json::arrayValue);
        for (const std::string& icon : fighter->removeicons) icons.append(icon);
        entry["removebuf"] = icons;
    }
    Json::Value element(Json::objectValue);
    element["icon"] = "";
    element["idx"] = fighter->getpos();
    element["hp"] = sum.hp;
    element["sp"] = sum.sp;
    entry["addbuf"].append(element);
    entry["idx"] = fighter->getpos();
    entry["playani"] = false;
    // Taken before the fallen fighter leaves its cell, so the snapshot still shows its own values.
    refreshhpmp(entry);
    // A fighter a tick killed leaves its cell, so that it neither acts nor is struck again.
    if (fighter->isdead && sideOf(fighter)[fighter->pos] == fighter) {
        entry["dead"].append(fighter->getpos());
        deadwithpos(fighter->getpos());
    }
    appendEntry(std::move(entry));
}

void BattleCtrl::refreshhpmp(Json::Value& entry) {
    auto snapshot = [&entry](const BattleSide& side, const char* hpKey, const char* mpKey) {
        Json::Value hps(Json::arrayValue);
        Json::Value mps(Json::arrayValue);
        for (const BattleObj* f : side) {
            // Empty cells are written as 0, so the position in the array is always the cell
            // number.
            hps.append(f ? f->hp : 0);
            mps.append(f ? f->nuqi : 0);
        }
        entry[hpKey] = hps;
        entry[mpKey] = mps;
    };
    snapshot(wofang, "wofanghp", "wofangmp");
    snapshot(difang, "difanghp", "difangmp");
}

void BattleCtrl::deadwithpos(int position) {
    BattleSide& side = position < 10 ? wofang : difang;
    // Own cells start at 0 and enemy cells at 10, so position 13 is cell 3 of difang. Position 9
    // belongs to no cell and is turned away below.
    const int cell = position < 10 ? position : position - 10;
    if (cell < 0 || cell >= kSideCells) return;
    BattleObj* dead = side[cell];
    if (!dead) return;
    // Runs while the fighter is still in its cell, so the hook sees the side as it stood with it.
    dead->dodead(side);
    deadlist.push_back(dead);
    side[cell] = nullptr;
}

void BattleCtrl::clearframe() {
    // Without an unloader the names are just forgotten.
    for (const std::string& atlas : loadedplists)
        if (atlasUnloader_) atlasUnloader_(atlas);
    loadedplists.clear();
}
