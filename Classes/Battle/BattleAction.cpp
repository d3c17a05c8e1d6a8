// One action of one fighter: skill choice, targets, hits, buffs, kills, combos, follow-up strike,
// drains and heals, the buff tick and the counter-attacks, each written into the battle record.
#include <algorithm>
#include <optional>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Battle/BattleMath.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Battle/Targeting.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "engine/base/Random.h"

namespace {

constexpr int kBasicSkill = 1;       // skill 1: the plain strike of the confused and of counters
constexpr int kRageSkillBonus = 25;  // rage for using a physical, magic or bisha normal skill
constexpr double kCriticalFactor = 1.2;
constexpr int kCounterTalent = 1003;  // the talent whose counters stun and chain a strike
constexpr int kCounterTalentSkill = 1503266;
constexpr int kRustyRounds = 2;  // the rusty blade a counter of that talent leaves
constexpr int kRustyTenths = 4;
constexpr int kSureChance = 10;  // a descriptor chance that always takes hold
constexpr int kOneRound = 1;
constexpr int kBossId = 30254;  // the boss that heals fully every third round
constexpr int kBossHealEvery = 3;
constexpr int kBossHeal = 99999999;
constexpr int kPercent = 100;

// Fruit trigger types.
constexpr int kFruitDrain = 1;
constexpr int kFruitCounterRage = 2;
constexpr int kFruitPetrify = 3;
constexpr int kFruitNormalOnly = 1;
constexpr int kFruitBishaOnly = 2;

// Skill types that earn the attacker rage, and the follow-up strike kinds.
constexpr int kFirstRageType = 1;
constexpr int kLastRageType = 3;
constexpr int kAgiStrike = 20;
constexpr int kStrStrike = 21;
constexpr int kRageStrike = 23;
constexpr int kFixedStrike = 24;
constexpr int kRageStrikeScope = 40;
constexpr int kRageStrikeRange = 5000;
constexpr int kRageStrikeSkills[] = {1301470, 1301550, 1500990};

// Move position types of a skill and the record's "pos" for them.
constexpr int kPosInPlace = -1;
constexpr int kPosCentre = -2;

// Takes one draw from the shared random source at every call, even for a chance of 0 or 100, so
// adding, dropping or reordering calls shifts all later draws of a seeded run.
bool roll(int chance) {
    return vorlan::Random::shared().below(kPercent) < chance;
}

// Here gailv is on a scale where 10 is already certain (kSureChance), unlike the percentages that
// roll takes.
buffsruct descriptor(int type, int gailv, int huihe, int canshu = 0) {
    buffsruct d;
    d.type = type;
    d.gailv = gailv;
    d.huihe = huihe;
    d.canshu = canshu;
    return d;
}

bool alive(const BattleObj* f) {
    return f && !f->isdead;
}

// An element of an effect entry.
Json::Value effectElement(const char* eff, int idx, int hp, int sp) {
    Json::Value e(Json::objectValue);
    e["eff"] = eff;
    e["icon"] = "";
    e["idx"] = idx;
    // Written as a loss: a heal of 50 goes in as -50, which is why the healing steps negate the
    // amount they gave to addhp.
    e["hp"] = hp;
    e["sp"] = sp;
    return e;
}

Json::Value rageElement(int idx, int hp, int sp) {
    Json::Value e = effectElement("meffect_13", idx, hp, sp);
    e["effew"] = "meffect_37";
    return e;
}

// The one skill record a fighter without a skill strikes with.
DT_Skill* orEmpty(DT_Skill* skill) {
    // Static, so the pointer stays good after the call. It is shared by all strikes without a
    // skill, and a write through it would carry over into later ones.
    static DT_Skill empty;
    return skill ? skill : &empty;
}

}  // namespace

// The working state of one action and its steps, in the order they run.
struct BattleCtrl::Action {
    BattleCtrl& ctrl;
    BattleObj* attacker;
    BattleSide& acting;
    BattleSide& opposing;
    DT_Skill* forcedSkill;
    BattleObj* forcedTarget;
    bool isMain;     // no forced skill: the fighter's own turn
    bool isCounter;  // struck back at a forced target
    bool rageFlag = false;
    // What is used for targets, hits and buffs. It differs from baseSkill just when a fruit's
    // skill replaces the normal attack; the follow-up strike and the skill's own drain still read
    // baseSkill then.
    DT_Skill* skill = nullptr;
    DT_Skill* baseSkill = nullptr;
    Json::Value entry{Json::objectValue};
    std::vector<BattleObj*> targets;
    // Runs parallel to targets, with a 0 for a dodge, because lifeSteal pairs damages[i] with
    // targets[i].
    std::vector<int> damages;
    std::int64_t totalDamage = 0;
    // Targets killed by hits. They keep their cells until closeActionEntry, so buffs and the
    // snapshot still come while they stand there.
    std::vector<int> deadPositions;
    std::vector<BattleObj*> counters;
    std::vector<buffsruct> received;
    // These three entries are filled along the way but appended later than the action's own entry,
    // so the record shows the strike first and its consequences after it.
    Json::Value reactionEntry{Json::objectValue};
    Json::Value turnedBackEntry{Json::objectValue};
    Json::Value receivedEntry{Json::objectValue};
    int buffKills = 0;

    Action(BattleCtrl& c, BattleObj* a, BattleSide& own, BattleSide& other, DT_Skill* s, BattleObj* t)
        : ctrl(c),
          attacker(a),
          acting(own),
          opposing(other),
          forcedSkill(s),
          forcedTarget(t),
          isMain(s == nullptr),
          isCounter(t != nullptr) {}

    // A step answers a result when the action ends there.
    using Outcome = std::optional<int>;

    // The order matters: applyBuffs reads the dodge marks the hits leave, closeActionEntry moves
    // entry into the record, and nested strikes start after that, so their entries follow this
    // one. Steps under isMain are skipped for combos, follow-up strikes and counters.
    int run() {
        if (auto r = opening()) return *r;
        if (forcedSkill) entry["playani"] = false;
        if (isMain) beforeAttack();
        // Must be read before chooseSkill, which sets nuqi to 0 for a rage attack; later steps
        // rely on this flag and not on the rage that is left.
        rageFlag = attacker->canbisha();
        chooseSkill();
        // Puts this skill on the chain that running() searches. The Nesting guard in doatk takes
        // it off again, whichever way the action ends.
        ctrl.runningSkills_.emplace_back(attacker, skill->getId());
        entry["idx"] = attacker->getpos();
        if (auto r = chooseTargets()) return *r;
        writeMovePosition();
        // A skill that does not strike leaves damages empty and totalDamage at 0, yet its targets
        // still get its buffs below.
        if (isgongji()) resolveHits();
        applyBuffs(collectDescriptors());
        closeActionEntry();
        killHooks();
        if (auto r = combos()) return *r;
        if (auto r = followUpStrike()) return *r;
        appendIfFilled(turnedBackEntry);
        if (isMain) lifeSteal();
        skillHeal();
        if (isMain) bossHeal();
        if (isMain) afterAttack();
        // The tick comes once per own turn, so a fighter with several combos or counters does not
        // run through its buffs faster.
        if (isMain) ctrl.round(attacker);
        if (auto r = counterAttacks()) return *r;
        if (isMain) buffsFromTargets();
        return result();
    }

    // The opposing side is looked at first: if both sides are empty, the acting side counts as the
    // one that emptied the other.
    int result() const {
        if (!hascunhuo(opposing)) return kActionOtherSideEmpty;
        if (!hascunhuo(acting)) return kActionOwnSideEmpty;
        return kActionGoesOn;
    }

    void appendIfFilled(Json::Value& e) {
        if (!e.empty()) ctrl.appendEntry(std::move(e));
    }

    // An effect entry of the acting fighter with one element and a snapshot.
    void effectEntry(Json::Value element, int idx) {
        Json::Value e(Json::objectValue);
        e["addbuf"].append(std::move(element));
        e["idx"] = idx;
        e["playani"] = false;
        ctrl.refreshhpmp(e);
        ctrl.appendEntry(std::move(e));
    }

    // Compares the cell with the fighter itself, so one already taken off is left alone and no
    // other occupant is removed in its place.
    void removeIfStillStanding(BattleObj* f) {
        if (ctrl.sideOf(f)[f->pos] == f) ctrl.deadwithpos(f->getpos());
    }

    // Nothing to hit, a fresh start of marks, and the turns lost to stun or paralysis.
    Outcome opening() {
        if (!hascunhuo(opposing)) return kActionOtherSideEmpty;
        // Marks are wiped for nested actions too, so atkmark describes the latest action alone.
        // The outer action has read its marks by then, and it keeps its blockers in counters.
        for (BattleSide* side : {&ctrl.wofang, &ctrl.difang}) {
            for (BattleObj* f : *side)
                if (f) f->atkmark = 0;
        }
        if (isMain) {
            for (BattleSide* side : {&ctrl.wofang, &ctrl.difang}) {
                for (BattleObj* f : *side)
                    if (f) f->ready();
            }
        }
        // A stunned fighter still ticks its buffs on its own turn. A forced strike ends here
        // without a tick, and in both cases entry is dropped unwritten.
        if (attacker->xuanyun != 0) {
            if (isMain) ctrl.round(attacker);
            return kActionGoesOn;
        }
        if (attacker->mabi != 0) {
            // A paralysed fighter whose rage skill is ready neither acts nor ticks.
            if (isMain && !attacker->canbisha()) ctrl.round(attacker);
            return kActionGoesOn;
        }
        return std::nullopt;
    }

    void beforeAttack() {
        // Runs before the rage check in run(), so a change the hook makes to the fighter is
        // already in place when canbisha is asked.
        const HpSp p = attacker->beforeatk();
        if (p.isZero()) return;
        effectEntry(effectElement("meffect_38", attacker->getpos(), p.hp, p.sp), attacker->getpos());
    }

    // The first matching case wins: forced skill, confusion or charm, rage, normal attack. A
    // confused fighter with full rage therefore strikes with skill 1 and its nuqi is not spent.
    void chooseSkill() {
        GameData* data = GameData::getIns();
        if (forcedSkill) {
            skill = baseSkill = forcedSkill;
        } else if (attacker->hunluan != 0 || attacker->meihuo != 0) {
            skill = baseSkill = orEmpty(data->getSkillbyIdx(kBasicSkill));
        } else if (rageFlag) {
            skill = baseSkill = orEmpty(attacker->bishaskill);
            attacker->nuqi = 0;
            entry["skill"] = true;
        } else {
            skill = chooseNormalSkill();
            baseSkill = orEmpty(attacker->normalskill);
            const int type = skill->getTpye();
            // The type is that of the skill really used, so a fruit's skill of type 1 to 3 earns
            // the 25 rage even if the fighter's own normal skill would not.
            if (type >= kFirstRageType && type <= kLastRageType) attacker->addnuqi(kRageSkillBonus);
            entry["skill"] = false;
        }
        if (isMain) entry["playani"] = true;
    }

    // A fruit's own skill may replace the normal attack, each with its chance, tried in order.
    DT_Skill* chooseNormalSkill() {
        GameData* data = GameData::getIns();
        int fruitChances = 0;
        // Later fruits get a turn just when the earlier ones missed. With chances of 20 and 30 the
        // second fruit's skill comes up in 80% x 30% = 24% of attacks, and the normal skill in the
        // remaining 56%.
        for (EMGuoshiObj* fruit : attacker->guoshis) {
            if (fruit->getskill() == 0) continue;
            fruitChances = battlemath::add(fruitChances, fruit->getskillgl());
            if (roll(fruit->getskillgl())) return orEmpty(data->getSkillbyIdx(fruit->getskill()));
        }
        roll(battlemath::sub(kPercent, fruitChances));  // the normal skill's own draw; it is used either way
        return orEmpty(attacker->normalskill);
    }

    Outcome chooseTargets() {
        TargetChoice choice = choosetargets(skill->getScope(), attacker, acting, opposing, forcedTarget);
        // Without a usable choice the turn is spent: buffs tick on the fighter's own turn, and no
        // action entry reaches the record.
        if (choice.ends) {
            if (isMain) ctrl.round(attacker);
            return kActionGoesOn;
        }
        // Can turn playani back on for a forced skill, for which run() had set it to false.
        if (choice.playani) entry["playani"] = true;
        if (choice.fanji) entry["fanji"] = true;
        targets = std::move(choice.targets);
        return std::nullopt;
    }

    void writeMovePosition() {
        switch (skill->getMpostionType()) {
            case 1:
            case 6:
                // With no targets "pos" stays unset, since front() on an empty list is undefined.
                if (!targets.empty()) entry["pos"] = targets.front()->getpos();
                break;
            case 2:
            case 4:
            case 7:
            case 9:
                entry["pos"] = kPosInPlace;
                break;
            case 3:
            case 10:
                entry["pos"] = kPosCentre;
                break;
            default:
                break;
        }
        // Comes after the switch because it overrides it: a counter is struck from the fighter's
        // own place, whatever the skill's type says.
        if (isCounter) entry["pos"] = kPosInPlace;
    }

    // The follow-up strike of fixed damage hits like the other strikes.
    bool isgongji() const {
        // The strike is recognised by address, so a skill from the tables that has type 24 is not
        // taken for the strike that followUpStrike built.
        return skill->isgongji() || (skill == ctrl.strikeInFlight_ && skill->getTpye() == kFixedStrike);
    }

    void resolveHits() {
        // The full number of targets goes into every getdamage call, so a target that dodges or
        // dies along the way does not change what the others take.
        const int count = static_cast<int>(targets.size());
        for (int i = 0; i < count; ++i) resolveHit(targets[i], i, count);
    }

    // One target's hit from start to end: dodge or damage, rage, the [position, damage, mark]
    // triple for the record, the loss of hp, then the after-hurt hook. beforehurt comes first, so
    // what it changes can still affect the dodge and the block.
    void resolveHit(BattleObj* t, int index, int count) {
        t->beforehurt(attacker, rageFlag);
        const bool dodged = skill->getKeshanbi() && t->ismiss();
        // Asked even when the skill cannot be blocked, while ismiss is skipped for a skill that
        // cannot be dodged. The answer is masked on the next line.
        const bool blockRoll = t->isgedang();
        const bool blocked = skill->getKegedang() && blockRoll;
        int mark = 0;
        int damage = 0;
        if (dodged) {
            mark = markBits(ATKMARK::shanbi);
        } else {
            damage = attacker->getdamage(t, skill, count);
            if (attacker->isbaoji()) {
                // The critical factor comes before the halving for a block: 100 becomes 120, then
                // 60, and mark carries both bits.
                damage = battlemath::toInt(damage * kCriticalFactor);
                mark |= markBits(ATKMARK::baoji);
            }
            if (blocked) {
                mark |= markBits(ATKMARK::gedang);
                damage /= 2;
            }
            // A hit that lands costs at least 1, also when halving turns 1 into 0. A damage of 0
            // therefore means a dodge, which is how the afterHurt call below leaves dodges out.
            damage = std::max(damage, 1);
            if (skill->getdantiqi()) {
                // With getdantiqi set the rage is given once per action, to the first target,
                // instead of once per target hit.
                if (index == 0) targets.front()->addnuqi(skill->getnuqi());
            } else {
                t->addnuqi(skill->getnuqi());
            }
        }
        totalDamage += damage;
        // Also pushed for a dodge, or the indexes of targets and damages would drift apart.
        damages.push_back(damage);
        t->atkmark = mark;
        Json::Value hit(Json::arrayValue);
        hit.append(t->getpos());
        hit.append(damage);
        hit.append(mark);
        entry["target"].append(hit);

        const bool died = t->hurthp(damage);
        bool turnedBackDeath = false;
        // Nested strikes skip the hook, so damage is turned back just for the fighter's own turn
        // and cannot bounce along a chain of combos and counters.
        if (damage > 0 && isMain) turnedBackDeath = afterHurt(t, damage);
        if (died) deadPositions.push_back(t->getpos());
        // To counter, the target must survive and the attacker must not have died of this hit. The
        // block is rolled apart from the dodge, so a target that did both is listed although its
        // mark shows the dodge alone.
        if (!died && !turnedBackDeath && blocked) counters.push_back(t);
    }

    // The target's after-hurt hooks: damage turned back on the attacker, or a heal of the target.
    // Answers whether the attacker died of it in this hit.
    bool afterHurt(BattleObj* t, int damage) {
        // Remembered before the hook so that a death is credited to the hit that caused it, not to
        // a later one in the same action.
        const bool attackerWasAlive = !attacker->isdead;
        const HpSp p = t->afterhurt(attacker, damage, received);
        // The dead flag is looked at after every hook run: a heal in the same sum can hide a
        // reflection that killed the attacker.
        const bool attackerDied = attackerWasAlive && attacker->isdead;
        if (p.hp >= 1 || p.sp != 0 || attackerDied) {
            Json::Value element = effectElement("heffect_9", attacker->getpos(), p.hp, p.sp);
            if (attacker->isdead) {
                element["dead"] = true;
                // The attacker leaves its cell at once, unlike targets killed by hits. The
                // snapshot below is taken afterwards and so shows 0 for that cell.
                removeIfStillStanding(attacker);
            }
            turnedBackEntry["idx"] = attacker->getpos();
            turnedBackEntry["playani"] = false;
            ctrl.refreshhpmp(turnedBackEntry);
            turnedBackEntry["addbuf"].append(std::move(element));
            return attacker->isdead;
        }
        // Reached when nothing was written for the attacker. A negative hp is a heal of the
        // target, already in the record's sign, so it is passed on unchanged.
        if (alive(t) && p.hp < 0) {
            reactionEntry["addbuf"].append(effectElement("meffect_12", t->getpos(), p.hp, p.sp));
            reactionEntry["idx"] = t->getpos();
            reactionEntry["playani"] = false;
        }
        return false;
    }

    std::vector<buffsruct> collectDescriptors() const {
        // A copy, because the additions below belong to this action and must not end up in the
        // shared skill record.
        std::vector<buffsruct> list = skill->buffvec;
        Tianfu* talent = attacker->tianfu;
        if (isCounter) {
            // The rage loss a fruit adds to a counter lasts the one round of the strike.
            for (EMGuoshiObj* fruit : attacker->guoshis) {
                if (fruit->getgstp() == kFruitCounterRage)
                    list.push_back(descriptor(BT_JIANNU, kSureChance, kOneRound, fruit->getgsv()));
            }
            if (talent && talent->getId() == kCounterTalent)
                list.push_back(descriptor(BT_XIUREN, kSureChance, kRustyRounds, kRustyTenths));
        }
        if (isMain) {
            for (EMGuoshiObj* fruit : attacker->guoshis) {
                for (const buffsruct& d : fruit->getplbfuffs()) list.push_back(d);
                if (fruit->getgstp() == kFruitPetrify)
                    list.push_back(descriptor(BT_SHIHUA, kSureChance, kOneRound, fruit->getgsv()));
            }
            // These extra effects go with normal attacks, not rage attacks. With both buffs
            // present BT_PENGSAXL wins and the paralysis is not added.
            if (!rageFlag) {
                if (attacker->includebuf(BT_PENGSAXL)) {
                    list.push_back(descriptor(BT_PENGSAYUN, kSureChance, kOneRound));
                } else if (attacker->includebuf(BT_KESUXIUXUO)) {
                    list.push_back(descriptor(BT_MABI, kSureChance, kOneRound));
                }
            }
            if (talent)
                for (const buffsruct& d : talent->getplbfuffs()) list.push_back(d);
        }
        return list;
    }

    void applyBuffs(const std::vector<buffsruct>& list) {
        if (list.empty()) return;
        for (BattleObj* t : targets) {
            // A dodge keeps off the whole list, including a cleanse.
            if (isxxx(t->atkmark, ATKMARK::shanbi)) continue;
            // List order counts: a cleanse can strip what an earlier descriptor of the same list
            // has just put on, while later ones are added after it.
            for (const buffsruct& d : list) applyBuff(t, d);
        }
    }

    void applyBuff(BattleObj* t, const buffsruct& d) {
        // The cleanse is done here; the factory still draws its chance for it and makes nothing.
        if (d.type == BT_QINGCHU) cleanse(t);
        std::unique_ptr<BuffBase> buff = BuffBase::create(d);
        if (!buff) return;
        // A target the hits or an earlier buff killed takes no more buffs, which also keeps it
        // from being counted twice in killHooks.
        if (t->isdead || !buff->canapend(t, attacker)) return;
        std::string icon = buff->geticon();
        // Must be checked before apendbuff, since afterwards the fighter would already hold this
        // icon. An icon that is already showing is not written a second time.
        if (!icon.empty() && t->includebuficon(icon)) icon.clear();
        // Ownership moves to the fighter and buff is empty from here on, so the code below works
        // through held. A null answer leaves nothing to run or to record.
        BuffBase* held = t->apendbuff(std::move(buff));
        if (!held) return;
        // Set before doapend, so the take-hold hook can already see who cast the buff.
        held->caster = attacker;
        const HpSp p = held->doapend();
        Json::Value element(Json::objectValue);
        element["eff"] = held->getaddeff();
        element["addpos"] = held->addpos;
        if (!held->getpluseff().empty()) element["effew"] = held->getpluseff();
        if (!icon.empty()) element["icon"] = icon;
        element["idx"] = t->getpos();
        element["hp"] = p.hp;
        element["sp"] = p.sp;
        if (t->isdead) {
            element["dead"] = true;
            // A buff can kill as it takes hold. The target leaves its cell right here and is
            // counted in buffKills, not in deadPositions.
            removeIfStillStanding(t);
            ++buffKills;
        }
        entry["addbuf"].append(std::move(element));
    }

    // One cleanse entry per vanished icon, the icon at its own index of "removebuf".
    void cleanse(BattleObj* t) {
        t->removeallbadbuff();
        for (std::size_t k = 0; k < t->removeicons.size(); ++k) {
            Json::Value e(Json::objectValue);
            Json::Value icons(Json::arrayValue);
            // The slots before the icon stay null: the third icon is written as [null, null,
            // icon].
            icons.resize(static_cast<Json::ArrayIndex>(k + 1));
            icons[static_cast<Json::ArrayIndex>(k)] = t->removeicons[k];
            e["removebuf"] = icons;
            e["idx"] = t->getpos();
            // Goes straight into the record, so the cleanse stands before the action's own entry,
            // which is appended in closeActionEntry.
            ctrl.appendEntry(std::move(e));
        }
    }

    void closeActionEntry() {
        // Taken before the loop below empties cells, so targets killed by hits still appear with
        // their own hp and rage. Fighters already removed show 0.
        ctrl.refreshhpmp(entry);
        if (!skill->getDistancePath().empty()) entry["fly"] = skill->getDistancePath();
        if (!skill->getHitEffct().empty()) entry["hiteff"] = skill->getHitEffct();
        if (!skill->getAttackEffct().empty()) {
            entry["atkeff"] = skill->getAttackEffct();
            entry["atkeffpos"] = skill->getAttackEffctPosition();
        }
        for (int position : deadPositions) {
            entry["dead"].append(position);
            ctrl.deadwithpos(position);
        }
        // entry is moved away here; a later step that needs to record something must use an entry
        // of its own.
        ctrl.appendEntry(std::move(entry));
        appendIfFilled(reactionEntry);
    }

    void killHooks() {
        // One dokill call covers the whole action: two deaths from hits and one from a buff give
        // 3. No fighter is in both counts, because applyBuff skips the dead.
        const int kills = static_cast<int>(deadPositions.size()) + buffKills;
        if (kills <= 0 || !alive(attacker)) return;
        const HpSp p = attacker->dokill(kills);
        const int pos = attacker->getpos();
        if (p.sp != 0) effectEntry(rageElement(pos, 0, p.sp), pos);
        // dokill's hp is negated for the record, so a gain of 30 is shown as -30. Rage and hp get
        // separate entries because their effects differ.
        if (p.hp != 0) effectEntry(effectElement("meffect_12", pos, -p.hp, 0), pos);
    }

    // A nested action is not started past the nesting cap.
    bool mayNest() const { return ctrl.nesting_ < kMaxNesting; }

    // Looks for the same fighter with the same skill anywhere in the open chain. This stops loops
    // such as skill A calling B and B calling A, while another fighter may still use the same
    // skill.
    bool running(int skillId) const {
        const std::pair<const BattleObj*, int> key{attacker, skillId};
        return std::find(ctrl.runningSkills_.begin(), ctrl.runningSkills_.end(), key) !=
               ctrl.runningSkills_.end();
    }

    std::vector<int> comboList() const {
        // A fruit's skill that lists no combos of its own still sets off those of the normal skill
        // it replaced.
        std::vector<int> list =
            !skill->getComplexSkill().empty() ? skill->getComplexSkill() : baseSkill->getComplexSkill();
        Tianfu* talent = attacker->tianfu;
        if (isCounter && talent && talent->getId() == kCounterTalent) list.push_back(kCounterTalentSkill);
        if (isMain && !rageFlag) {
            for (EMGuoshiObj* fruit : attacker->guoshis)
                if (fruit->getpluspg() != 0 && roll(fruit->getskillgl())) list.push_back(fruit->getpluspg());
            if (talent && talent->getnormalskill() != 0) list.push_back(talent->getnormalskill());
        }
        if (isMain && rageFlag) {
            const bool ownCombos = !skill->getComplexSkill().empty();
            for (EMGuoshiObj* fruit : attacker->guoshis) {
                if (fruit->getplusbg() == 0) continue;
                // The chance used depends on the skill: getskillgl when it has combos of its own,
                // getplbggailv when it has none. Fruits without such a skill were passed over
                // above and take no draw.
                if (roll(ownCombos ? fruit->getskillgl() : fruit->getplbggailv()))
                    list.push_back(fruit->getplusbg());
            }
            if (talent && talent->getbishaskill() != 0) list.push_back(talent->getbishaskill());
        }
        return list;
    }

    Outcome combos() {
        GameData* data = GameData::getIns();
        // The list is built once, so all fruit rolls are done before the first combo starts.
        for (int id : comboList()) {
            // A counter to an earlier combo can kill the attacker, and the rest of the list is
            // then dropped.
            if (!alive(attacker)) break;
            if (!mayNest() || running(id)) continue;
            // Without a forced target the combo picks its own targets. The sides are passed in the
            // same order, so its result can be returned unchanged.
            const int r = ctrl.doatk(attacker, acting, opposing, orEmpty(data->getSkillbyIdx(id)), nullptr);
            if (r != kActionGoesOn) return r;
        }
        return std::nullopt;
    }

    Outcome followUpStrike() {
        if (!alive(attacker) || !mayNest()) return std::nullopt;
        DT_Skill strike;
        strike.setspatk(baseSkill);
        // The first kind that applies wins: a skill with both agility and strength damage gets the
        // agility strike alone.
        if (baseSkill->getagidmg() != 0) {
            strike.setTpye(kAgiStrike);
            strike.setRange(baseSkill->getagidmg());
        } else if (baseSkill->getstrdmg() != 0) {
            strike.setTpye(kStrStrike);
            strike.setRange(baseSkill->getstrdmg());
        } else if (std::find(std::begin(kRageStrikeSkills), std::end(kRageStrikeSkills),
                             baseSkill->getId()) != std::end(kRageStrikeSkills)) {
            strike.setScope(kRageStrikeScope);
            strike.setTpye(kRageStrike);
            strike.setRange(kRageStrikeRange);
        } else if (baseSkill->getplusdmg() != 0) {
            strike.setTpye(kFixedStrike);
            strike.setRange(baseSkill->getplusdmg());
        } else {
            return std::nullopt;
        }
        // The strike can lead to further actions with follow-ups of their own, so the outer
        // pointer is saved and put back. It must not keep pointing at strike, which ends with this
        // method.
        const DT_Skill* outer = ctrl.strikeInFlight_;
        ctrl.strikeInFlight_ = &strike;
        const int r = ctrl.doatk(attacker, acting, opposing, &strike, nullptr);
        ctrl.strikeInFlight_ = outer;
        if (r != kActionGoesOn) return r;
        return std::nullopt;
    }

    // The attacker drains hp from the damage it dealt: fruits, the skill and the talent.
    void lifeSteal() {
        if (totalDamage == 0 || !alive(attacker)) return;
        using battlemath::muldiv;
        std::int64_t heal = 0;
        for (EMGuoshiObj* fruit : attacker->guoshis) {
            const int fanwei = fruit->getgspw();
            // A value of 1 limits the fruit to normal attacks and 2 to rage attacks; other values
            // let it drain on both.
            if ((fanwei == kFruitNormalOnly && rageFlag) || (fanwei == kFruitBishaOnly && !rageFlag))
                continue;
            if (fruit->getgstp() != kFruitDrain) continue;
            for (std::size_t i = 0; i < damages.size(); ++i) {
                // The condition is tested per target. With a gsv of 10, hits of 200 and 100 heal
                // 20 + 10 = 30, or just 20 if the second target does not meet it.
                if (targets[i]->manzugstj(fruit->getgstj()))
                    heal += muldiv(damages[i], fruit->getgsv(), kPercent);
            }
        }
        for (int damage : damages) heal += muldiv(damage, baseSkill->getXixueself(), kPercent);
        Tianfu* talent = attacker->tianfu;
        if (!rageFlag && talent && talent->getxixue() != 0)
            for (int damage : damages) heal += muldiv(talent->getxixue(), damage, kPercent);
        if (heal <= 0) return;
        // The sum is kept in 64 bits, since many large hits could exceed an int, and is cut to int
        // range once at the end.
        const int amount = battlemath::clamp(heal);
        attacker->addhp(amount);
        effectEntry(effectElement("meffect_12", attacker->getpos(), -amount, 0), attacker->getpos());
    }

    // A healing skill heals the weakest living ally other than the attacker from its damage.
    void skillHeal() {
        if (skill->getXixue() == 0) return;
        std::vector<BattleObj*> allies;
        for (BattleObj* f : acting)
            if (alive(f)) allies.push_back(f);
        // Stable, so among allies with equal hp the one in the lower cell is healed.
        std::stable_sort(allies.begin(), allies.end(),
                         [](BattleObj* a, BattleObj* b) { return a->hp < b->hp; });
        // The attacker is healed when no other ally is alive.
        BattleObj* healed = attacker;
        for (BattleObj* f : allies) {
            if (f != attacker) {
                healed = f;
                break;
            }
        }
        // An attacker that fell in its own action, with nobody left beside it, is not healed.
        if (!alive(healed)) return;
        // Damage of 300 at 50 percent gives 15000, then a heal of 150. The product is capped to
        // int range before the division, so the heal tops out near 21.5 million.
        const int product = battlemath::clamp(static_cast<std::int64_t>(skill->getXixue()) * totalDamage);
        const int heal = battlemath::toInt(static_cast<float>(product) / 100.0f);
        healed->addhp(heal);
        effectEntry(effectElement("meffect_12", healed->getpos(), -heal, 0), healed->getpos());
    }

    void bossHeal() {
        // Heals in rounds 3, 6, 9 and so on. The record carries the full constant, not the hp that
        // was really missing.
        if (!alive(attacker) || attacker->id != kBossId || ctrl.huihe % kBossHealEvery != 0) return;
        attacker->addhp(kBossHeal);
        effectEntry(effectElement("meffect_12", attacker->getpos(), -kBossHeal, 0), attacker->getpos());
    }

    void afterAttack() {
        if (!alive(attacker)) return;
        const HpSp p = attacker->afteratk(rageFlag);
        if (p.isZero()) return;
        const int pos = attacker->getpos();
        // The rage effect is for a change of rage alone; as soon as hp changes too, one element
        // with the hp effect carries both.
        effectEntry(p.hp == 0 ? rageElement(pos, p.hp, p.sp) : effectElement("meffect_12", pos, p.hp, p.sp),
                    pos);
    }

    // Targets that blocked strike back at the attacker, each from its own side.
    Outcome counterAttacks() {
        GameData* data = GameData::getIns();
        for (BattleObj* f : counters) {
            if (!alive(attacker)) break;
            // Combos, follow-ups and earlier counters have run since the block, so the fighter may
            // be dead or gone from its cell by now.
            if (!alive(f) || ctrl.sideOf(f)[f->pos] != f || !mayNest()) continue;
            const bool enemy = &ctrl.sideOf(f) == &opposing;
            const int r = ctrl.doatk(f, ctrl.sideOf(f), ctrl.otherSideOf(f),
                                     orEmpty(data->getSkillbyIdx(kBasicSkill)), attacker);
            if (r == kActionGoesOn) continue;
            if (!enemy) return r;  // an ally of the attacker struck back: the sides are the same
            // The counter's result is told from the striker's side and has to be turned round: if
            // the enemy striker's own side is empty, that is the attacker's other side.
            return r == kActionOwnSideEmpty ? kActionOtherSideEmpty : kActionOwnSideEmpty;
        }
        return std::nullopt;
    }

    // Buffs the targets' after-hurt hooks handed back, put on the attacker at the end.
    void buffsFromTargets() {
        if (!alive(attacker)) return;
        const int pos = attacker->getpos();
        // Runs after the turn's buff tick, so a buff received in this turn does not lose a round
        // at once.
        for (const buffsruct& d : received) {
            BuffBase* held = attacker->apendbuff(BuffBase::create(d));
            if (!held) continue;
            held->doapend();
            Json::Value element = effectElement("", pos, 0, 0);
            element["icon"] = held->geticon();
            receivedEntry["addbuf"].append(element);
            receivedEntry["idx"] = pos;
            receivedEntry["playani"] = false;
        }
        // A buff may kill the attacker as it takes hold; the death is recorded in the same entry
        // and the cell is emptied.
        if (attacker->isdead && !receivedEntry.empty()) {
            receivedEntry["dead"].append(pos);
            removeIfStillStanding(attacker);
        }
        appendIfFilled(receivedEntry);
    }
};

// A null skill means the fighter's own turn, and a null target lets the skill choose. The result
// is told from the side passed as acting.
int BattleCtrl::doatk(BattleObj* attacker, BattleSide& acting, BattleSide& opposing, DT_Skill* skill,
                      BattleObj* target) {
    if (!attacker) return kActionGoesOn;
    struct Nesting {
        BattleCtrl& c;
        std::size_t chainSize;
        explicit Nesting(BattleCtrl& ctrl) : c(ctrl), chainSize(ctrl.runningSkills_.size()) { ++c.nesting_; }
        // Undoes both changes on every way out of run(), early returns included. Cutting the chain
        // back to its old length also drops what this action put on it.
        ~Nesting() {
            --c.nesting_;
            c.runningSkills_.resize(chainSize);
        }
    } nesting(*this);
    Action action(*this, attacker, acting, opposing, skill, target);
    return action.run();
}
