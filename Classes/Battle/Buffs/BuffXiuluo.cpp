#include "Classes/Battle/Buffs/BuffXiuluo.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Battle/Buffs/BuffMath.h"
#include "Classes/Battle/Buffs/BuffTalents.h"
#include "engine/base/Random.h"

namespace {

constexpr LevelTable<float> kKesuRevivePercent{70, 80, 90, 100};
constexpr LevelTable<float> kLowHpPercent{20, 35, 50, 70};
constexpr LevelTable<int> kLowHpChance{10, 13, 16, 20};
// The chance in percent that a damaging hit on a sheyun xiuluo holder petrifies the attacker.
constexpr int kPetrifyChance = 20;
// The rounds of the opening immunity of mubai xiuluo.
constexpr int kOpeningImmunityRounds = 3;
// Descriptors handed out by the passives: sure, for the whole battle or for one round.
constexpr int kSure = 10;
constexpr int kWholeBattle = 999;

// The holder's hp in whole percent of its max hp (the division truncates on purpose), as a float for
// the comparison with the threshold.
float hpPercent(const BattleObj& fighter) {
    int maxhp = std::max(1, fighter.getmaxhp());
    std::int64_t percent = static_cast<std::int64_t>(fighter.hp) * 100 / maxhp;
    return static_cast<float>(percent);
}

buffsruct descriptor(int type, int rounds, int canshu = 0) {
    buffsruct d;
    d.type = type;
    d.gailv = kSure;
    d.huihe = rounds;
    d.canshu = canshu;
    return d;
}

// Sets canshu and gailv of the two low-hp passives from the talent level.
void readLowHpTable(BuffBase& buff, int& gailv) {
    auto entry = levelEntry(buff.canshu);
    buff.canshu = 0;
    if (entry) {
        buff.canshu = kLowHpPercent[*entry];
        gailv = kLowHpChance[*entry];
    }
}

// The low-hp roll of both passives: only in an action without the rage flag; the draw comes before
// the hp test.
bool lowHpRoll(const BattleObj& holder, bool isbisha, int gailv, float threshold) {
    if (isbisha) {
        return false;
    }
    if (!vorlan::Random::shared().percent(gailv)) {
        return false;
    }
    return hpPercent(holder) < threshold;
}

}  // namespace

HpSp Buffkesuxiuxuo::doapend() {
    auto entry = levelEntry(canshu);
    canshu = 0;
    if (entry) {
        canshu = kKesuRevivePercent[*entry];
    }
    return {};
}

void Buffkesuxiuxuo::doapendteam(const BattleSide& side) {
    if (canshu == 0) {
        return;
    }
    std::vector<BattleObj*> allies;
    for (BattleObj* fighter : side) {
        if (fighter && fighter != holder) {
            allies.push_back(fighter);
        }
    }
    if (allies.empty()) {
        return;
    }
    std::stable_sort(allies.begin(), allies.end(),
                     [](const BattleObj* a, const BattleObj* b) { return a->getmaxhp() < b->getmaxhp(); });
    auto revive = BuffBase::create(descriptor(BT_FUHUO, kWholeBattle, buffmath::trunc(canshu)));
    if (!revive) {
        return;
    }
    if (BuffBase* held = allies.front()->apendbuff(std::move(revive))) {
        held->doapend();
    }
}

HpSp Buffsheyunxiuluo::doapend() {
    readLowHpTable(*this, gailv);
    return {};
}

bool Buffsheyunxiuluo::wanted(bool isbisha) {
    return lowHpRoll(*holder, isbisha, gailv, canshu);
}

void Buffsheyunxiuluo::apply(float sign) {
    holder->wudi += sign > 0 ? 1 : -1;
}

HpSp Buffsheyunxiuluo::doafterbhurt(std::vector<buffsruct>& forattacker) {
    release();
    if (vorlan::Random::shared().percent(kPetrifyChance)) {
        forattacker.push_back(descriptor(BT_SHIHUA, 1));
    }
    return {};
}

HpSp Buffyaotanxiuluo::doapend() {
    readLowHpTable(*this, gailv);
    return {};
}

bool Buffyaotanxiuluo::wanted(bool isbisha) {
    return lowHpRoll(*holder, isbisha, gailv, canshu);
}

HpSp Buffyaotanxiuluo::doafterbhurt(std::vector<buffsruct>& forattacker) {
    if (release()) {
        forattacker.push_back(descriptor(BT_MEIHUO, 1));
    }
    return {};
}

bool Buffyaotanxiuluo::canshengxiao(BattleObj* /*attacker*/, BattleObj* target) {
    return target->includebuf(BT_MEIHUO);
}

HpSp Buffmubaixiuluo::doapend() {
    auto immunity = BuffBase::make(BT_MIANYIALL);
    immunity->type = BT_MIANYIALL;
    immunity->huihe = kOpeningImmunityRounds;
    if (BuffBase* held = holder->apendbuff(std::move(immunity))) {
        held->doapend();
    }
    return {};
}

void BuffFuhuo::dodead() {
    if (!kefuhuo) {
        return;
    }
    holder->hp = buffmath::trunc(static_cast<float>(holder->getmaxhp()) * canshu / 100);
    kefuhuo = false;
}
