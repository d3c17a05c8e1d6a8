#include "Classes/Battle/Buffs/BuffTalents.h"

#include "Classes/Battle/Buffs/BuffMath.h"
#include "engine/base/Random.h"

namespace {

// The own normal and rage-skill reduction of the duoxin, pengsa and dangsu passives.
constexpr LevelTable<float> kOwnReduction{0.05f, 0.06f, 0.08f, 0.10f};
constexpr LevelTable<int> kDuoxinRage{25, 50, 75, 100};
constexpr LevelTable<float> kBainiaoBonus{0.25f, 0.33f, 0.41f, 0.5f};
constexpr LevelTable<int> kGuanlieRage{80, 75, 70, 65};
constexpr LevelTable<float> kGuanlieBonus{0.25f, 0.32f, 0.40f, 0.5f};
constexpr LevelTable<int> kTiyueRage{50, 55, 65, 75};
constexpr LevelTable<float> kTiyueBonus{0.5f, 0.65f, 0.8f, 1.0f};
constexpr LevelTable<float> kPengsaBonus{0.10f, 0.13f, 0.16f, 0.20f};
constexpr LevelTable<int> kHemituChance{50, 58, 66, 75};
constexpr LevelTable<float> kHemituBonus{0.40f, 0.53f, 0.66f, 0.80f};
constexpr LevelTable<float> kZhaokeShare{0.35f, 0.46f, 0.58f, 0.70f};
constexpr LevelTable<float> kZhaokeReduction{0.25f, 0.33f, 0.41f, 0.5f};
constexpr LevelTable<float> kMenqiuReduction{0.10f, 0.13f, 0.16f, 0.20f};
constexpr LevelTable<float> kDangsuBonus{0.10f, 0.13f, 0.16f, 0.20f};

// Below this hp share a target gives the bainiao passive its bonus.
constexpr float kWoundedShare = 0.75f;
// The rage the guanlie passive gains after each own action.
constexpr int kGuanlieRageGain = 15;
// The rage a hit on a tiyue holder drains from the attacker.
constexpr int kTiyueDrain = 10;
// Targets with at most this rage give the xiemo passive its bonus.
constexpr int kXiemoRageLimit = 100;
// zhaoke: the step of the physical damage taken, in double precision.
constexpr double kZhaokePhysicalStep = -0.2;
// menqiu: the share of max hp healed after each damaging hit, in double precision.
constexpr double kMenqiuHealShare = 0.02;
// dangsu: the growth of the max-hp factor per damaging hit, in double precision.
constexpr double kDangsuGrowth = 0.1;

}  // namespace

std::optional<int> levelEntry(float level) {
    int whole = buffmath::trunc(level);
    if (whole < kFirstTableLevel) {
        return std::nullopt;
    }
    if (whole > kLastTableLevel) {
        whole = kLastTableLevel;
    }
    return whole - kFirstTableLevel;
}

void SideAuraBuff::shareWith(const BattleSide& side, float sign) {
    for (BattleObj* fighter : side) {
        if (fighter) {
            share(*fighter, sign);
        }
    }
}

HpSp Buffduoxinxl::doapend() {
    dengji = buffmath::trunc(canshu);
    int rage = 0;
    if (auto entry = levelEntry(canshu)) {
        buffmath::addReductions(*holder, kOwnReduction[*entry]);
        rage = kDuoxinRage[*entry];
    }
    holder->addnuqi(rage);
    return {0, rage};
}

HpSp Buffbainiaoxl::doapend() {
    if (auto entry = levelEntry(canshu)) {
        jiacheng = kBainiaoBonus[*entry];
    }
    return {};
}

void Buffbainiaoxl::doduiyoudead(BattleObj* /*dead*/) {
    buffmath::addBonuses(*holder, jiacheng);
}

bool Buffbainiaoxl::canshengxiao(BattleObj* /*attacker*/, BattleObj* target) {
    return buffmath::hpShare(*target) < kWoundedShare;
}

void Buffbainiaoxl::dodead() {
    if (!kefuhuo) {
        return;
    }
    holder->hp = holder->getmaxhp();
    kefuhuo = false;
}

HpSp ActionBonusBuff::dobeforeatk() {
    release();
    if (wanted()) {
        buffmath::addBonuses(*holder, bonus());
        yingyong = true;
    }
    return {};
}

HpSp ActionBonusBuff::doafteratk(bool /*isbisha*/) {
    release();
    return {};
}

HpSp ActionBonusBuff::doround() {
    release();
    return BuffBase::doround();
}

void ActionBonusBuff::release() {
    if (!yingyong) {
        return;
    }
    buffmath::addBonuses(*holder, -bonus());
    yingyong = false;
}

HpSp Buffguanliexl::doapend() {
    if (auto entry = levelEntry(canshu)) {
        nuqixian = kGuanlieRage[*entry];
        jiacheng = kGuanlieBonus[*entry];
    }
    return {};
}

HpSp Buffguanliexl::doafteratk(bool isbisha) {
    ActionBonusBuff::doafteratk(isbisha);
    holder->addnuqi(kGuanlieRageGain);
    return {0, kGuanlieRageGain};
}

HpSp Buffhemituxl::doapend() {
    auto entry = levelEntry(canshu);
    canshu = 0;
    if (entry) {
        gailv = kHemituChance[*entry];
        canshu = kHemituBonus[*entry];
    }
    return {};
}

bool Buffhemituxl::wanted() {
    return vorlan::Random::shared().percent(gailv);
}

HpSp Bufftiyuexl::doapend() {
    auto entry = levelEntry(canshu);
    canshu = 0;
    if (entry) {
        nuqixian = kTiyueRage[*entry];
        canshu = kTiyueBonus[*entry];
    }
    return {};
}

bool Bufftiyuexl::canshengxiao(BattleObj* /*attacker*/, BattleObj* target) {
    return target->nuqi <= nuqixian;
}

void Bufftiyuexl::dobeforehurt(bool isbisha) {
    if (!isbisha && caster) {
        caster->hurtsp(kTiyueDrain);
    }
}

HpSp Buffpengsaxl::doapend() {
    if (auto entry = levelEntry(canshu)) {
        jiacheng = kPengsaBonus[*entry];
        buffmath::addReductions(*holder, kOwnReduction[*entry]);
    }
    return {};
}

HpSp Buffzhaokexl::doapend() {
    auto entry = levelEntry(canshu);
    canshu = 0;
    if (entry) {
        xuexian = kZhaokeShare[*entry];
        canshu = kZhaokeReduction[*entry];
    }
    buffmath::stepDouble(holder->wulishoushang, kZhaokePhysicalStep);
    return {};
}

bool Buffzhaokexl::wanted(bool /*isbisha*/) {
    return buffmath::hpShare(*holder) < xuexian;
}

HpSp Buffmenqiuxl::doapend() {
    auto entry = levelEntry(canshu);
    canshu = 0;
    if (entry) {
        canshu = kMenqiuReduction[*entry];
    }
    return {};
}

HpSp Buffmenqiuxl::doafterbhurt(std::vector<buffsruct>& /*forattacker*/) {
    // A holder the hit has killed is not healed back.
    if (holder->isdead) {
        return {};
    }
    int heal = buffmath::trunc(static_cast<double>(holder->getmaxhp()) * kMenqiuHealShare);
    holder->addhp(heal);
    return {-heal, 0};
}

void Buffmenqiuxl::share(BattleObj& fighter, float sign) {
    buffmath::addReductions(fighter, sign * canshu);
}

HpSp Buffdangsu::doapend() {
    auto entry = levelEntry(canshu);
    canshu = 0;
    if (entry) {
        canshu = kDangsuBonus[*entry];
        buffmath::addReductions(*holder, kOwnReduction[*entry]);
    }
    return {};
}

HpSp Buffdangsu::doafterbhurt(std::vector<buffsruct>& /*forattacker*/) {
    if (cishu > 0) {
        --cishu;
        buffmath::stepDouble(holder->hpxishu, kDangsuGrowth);
    }
    return {};
}

bool Buffxiemoxl::canshengxiao(BattleObj* /*attacker*/, BattleObj* target) {
    return target->nuqi <= kXiemoRageLimit;
}
