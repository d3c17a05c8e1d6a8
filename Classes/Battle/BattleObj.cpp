#include "Classes/Battle/BattleObj.h"

#include <algorithm>
#include <optional>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Battle/BattleMath.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/CobjBase.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "engine/base/Random.h"

namespace {

// Skill types of the damage formula.
enum SkillType : int {
    kPhysical = 1,         // wuli
    kMagic = 2,            // mofa
    kBisha = 3,            // bisha: the rage kind
    kBishaWounded = 6,     // bisha, plus a fifth of the attacker's missing hp
    kBishaFew = 7,         // bisha, stronger against one or two targets
    kPercentHp = 8,        // a share of the target's current hp
    kAgiFixed = 20,        // agility times range
    kStrFixed = 21,        // strength times range
    kIntFixed = 22,        // intelligence-scaled magic
    kBishaRage = 23,       // bisha scaled by the target's missing rage
    kFixed = 24,           // the range itself
    kBishaDesperate = 25,  // bisha, stronger the lower the attacker's hp
};

constexpr float kTenThousand = 10000.0f;
constexpr float kFloorDivisor = 10000000.0f;
constexpr float kBaseDivisor = 1000000.0f;
constexpr double kMinBonusFactor = 0.01;
constexpr float kDesperateCap = 3.0f;
constexpr int kChanceRoll = 100;

// Fruit trigger types and ranges.
constexpr int kFruitMagicBonus = 4;
constexpr int kFruitBishaBonus = 5;
constexpr int kFruitNormalOnly = 1;
constexpr int kFruitBishaOnly = 2;

// Fruit trigger conditions asked of the target.
constexpr int kAlways = 100;
constexpr int kPoisoned = 1;
constexpr int kExhausted = 4;
constexpr int kHighRage = 5;
constexpr int kBurning = 6;
constexpr int kLowRage = 7;
constexpr int kRageLine = 74;

bool roll(int chance) {
    return vorlan::Random::shared().below(kChanceRoll) < chance;
}

float ratio(CobjBase* f, PROPERTY kind) {
    return static_cast<float>(f->getvaule(kind)) / kTenThousand;
}

// A worn fruit fights followed by its own sub-fruits; theirs in turn do not.
void appendFruit(std::vector<EMGuoshiObj*>& list, EMGuoshiObj* fruit) {
    if (!fruit) return;
    list.push_back(fruit);
    for (auto& sub : fruit->zuhevec)
        if (sub) list.push_back(sub.get());
}

// The three ingredients of a base formula: attack value, defence value and the two ratios.
struct FormulaSide {
    float defence;       // the target's defence times its stat and its defence factor
    float attack;        // the attacker's attack times its stat
    float defenceScale;  // the attacker's factor on the defence its hits face
    float attackScale;   // the attacker's factor on its attack
    float attackRatio;
    float defenceRatio;
};

// The base damage of a hit and the floor the finished damage never falls below.
struct BaseDamage {
    int damage = 0;
    int floor = 0;
};

// The damage of the skill types that ignore every factor, shield and immunity; none for the others.
std::optional<int> fixedDamage(const BattleObj& A, const BattleObj& T, int type, int range) {
    using namespace battlemath;
    switch (type) {
        case kFixed:
            return range;
        case kAgiFixed:
            return toInt(A.agiall * static_cast<float>(range));
        case kStrFixed:
            return toInt((A.strplus + A.strall) * static_cast<float>(range));
        case kIntFixed:
            return toInt(A.intall * static_cast<float>(A.matk) * A.matktf * static_cast<float>(range) /
                         kTenThousand);
        case kBishaRage: {
            int x = toInt(static_cast<float>(A.batk) * A.agiall);
            x = toInt(static_cast<float>(x) * A.bgongxishu);
            return toInt(static_cast<float>(x) * A.batktf * static_cast<float>(sub(100, T.nuqi)) / 20000.0f);
        }
        case kPercentHp:
            return muldiv(range, T.hp, 100);
        default:
            return std::nullopt;
    }
}

// Attack against defence on one side of the formula (physical, rage or magic).
BaseDamage sideDamage(const BattleObj& A, const BattleObj& T, const FormulaSide& s, int range,
                      bool physical) {
    using namespace battlemath;
    int D = toInt(s.defence);
    if (A.wushifangyu > 0) D = 0;
    int P = toInt(s.attack);
    D = toInt(static_cast<float>(D) * s.defenceScale);
    P = toInt(static_cast<float>(P) * s.attackScale);
    if (A.fushi > 0) P = 0;
    BaseDamage out;
    out.floor =
        toInt((static_cast<float>(P) * s.attackRatio * static_cast<float>(range) - static_cast<float>(D)) /
              kFloorDivisor);
    const std::int64_t gap = static_cast<std::int64_t>(P) - D;
    const float ratioGap = s.attackRatio - s.defenceRatio;
    // Two negatives would multiply into damage that grows with defence: no base damage then.
    if (gap < 0 && ratioGap < 0.0f) {
        out.damage = 0;
    } else {
        out.damage = toInt(static_cast<float>(gap) * ratioGap * static_cast<float>(range) / kBaseDivisor);
    }
    if (physical) out.damage = toInt(static_cast<float>(out.damage) * T.wulishoushang);
    out.damage = std::max(out.floor, out.damage);
    return out;
}

// The base damage and its floor by the kind of attack; nothing for the other skill types.
BaseDamage baseDamage(const BattleObj& A, const BattleObj& T, int type, int range) {
    switch (type) {
        case kPhysical:
            return sideDamage(A, T,
                              {static_cast<float>(T.pdef) * (T.strplus + T.strall) * T.fangyuxishu,
                               static_cast<float>(A.patk) * (A.strall + A.strplus), A.pfangxishu,
                               A.pgongxishu, A.patktf, T.pdeftf},
                              range, true);
        case kBisha:
        case kBishaWounded:
        case kBishaFew:
        case kBishaDesperate:
            return sideDamage(
                A, T,
                {static_cast<float>(T.bdef) * T.agiall * T.fangyuxishu, static_cast<float>(A.batk) * A.agiall,
                 A.bfangxishu, A.bgongxishu, A.batktf, T.bdeftf},
                range, false);
        case kMagic:
            return sideDamage(
                A, T,
                {static_cast<float>(T.mdef) * T.intall * T.fangyuxishu, static_cast<float>(A.matk) * A.intall,
                 A.mfangxishu, A.mgongxishu, A.matktf, T.mdeftf},
                range, false);
        default:
            return {};
    }
}

// The bonus factor: the rage or normal bonus against the target's reduction, plus the attacker's
// conditional passives that hold against this target.
float bonusFactor(BattleObj& A, BattleObj& T, bool bisha) {
    float h = bisha ? 1.0f + A.nuqishanghai - T.nuqijianshang : 1.0f + A.putongshanghai - T.putongjianshang;
    if (static_cast<double>(h) < kMinBonusFactor) h = static_cast<float>(kMinBonusFactor);
    for (std::size_t i = 0; i < A.buffs.size(); ++i) {
        BuffBase& b = *A.buffs[i];
        switch (b.type) {
            case BT_XIONGYING:
            case BT_TIYUEXL:
                if (b.canshengxiao(&A, &T)) h += b.canshu;
                break;
            case BT_BAINIAOXL:
                if (b.canshengxiao(&A, &T)) h += 0.25f;
                break;
            case BT_XIEMOXL:
            case BT_YAOTANXIULUO:
                if (b.canshengxiao(&A, &T)) h += 1.0f;
                break;
            default:
                break;
        }
    }
    return h;
}

// The extra of the rage kinds that depend on the attacker's hp or on the number of targets.
int withKindBonus(const BattleObj& A, int type, int targetCount, int d) {
    using namespace battlemath;
    if (type == kBishaDesperate) {
        // The lower the attacker's hp the harder it hits, in whole multiples (the division truncates), at
        // most three times.
        const float r = std::min(static_cast<float>(A.getmaxhp() / std::max(1, A.hp)), kDesperateCap);
        d = toInt(static_cast<float>(d) * r);
    }
    if (type == kBishaWounded) d = add(d, sub(A.getmaxhp(), A.hp) / 5);
    if (type == kBishaFew) {
        if (targetCount == 1) {
            d = toInt(d * 1.2);
        } else if (targetCount == 2) {
            d = toInt(d * 1.1);
        }
    }
    return d;
}

// Fruit bonuses against a target that meets the fruit's condition.
int withFruitBonus(BattleObj& A, BattleObj& T, bool bisha, int d) {
    using namespace battlemath;
    for (EMGuoshiObj* fruit : A.guoshis) {
        const int fanwei = fruit->getgspw();
        if ((fanwei == kFruitNormalOnly && bisha) || (fanwei == kFruitBishaOnly && !bisha)) continue;
        const int kind = fruit->getgstp();
        if (kind != kFruitMagicBonus && kind != kFruitBishaBonus) continue;
        if (!T.manzugstj(fruit->getgstj())) continue;
        const int base = kind == kFruitMagicBonus ? A.matk : A.batk;
        d = add(d, muldiv(base, fruit->getgsv(), 100));
    }
    return d;
}

}  // namespace

BattleObj::BattleObj() = default;
BattleObj::~BattleObj() {
    // Buffs go from the last to the first, without their removal hooks.
    while (!buffs.empty()) buffs.pop_back();
}

void BattleObj::init(CobjBase* fighter) {
    init(fighter, BattleCtrl::getIns()->isjianyu, GameData::getIns()->nandu);
}

void BattleObj::init(CobjBase* f, bool jianyu, int nandu) {
    using namespace battlemath;
    tianfu = f->getTianfu();
    id = f->getId();
    normalskill = f->getNormalskill();
    bishaskill = f->getBishaskill();
    appendFruit(guoshis, f->getEmo1());
    appendFruit(guoshis, f->getEmo2());
    appendFruit(guoshis, f->getEmo3());
    strall = static_cast<float>(f->getstrall()) / 100.0f;
    agiall = static_cast<float>(f->getagiall()) / 100.0f;
    intall = static_cast<float>(f->getintall()) / 100.0f;
    basehp = f->gethp();
    hp = basehp;
    nuqi = f->getvaule(PRO_INITIAL_RAGE);
    patk = f->getpatk();
    batk = f->getbatk();
    matk = f->getmatk();
    pdef = f->getpdef();
    bdef = f->getbdef();
    mdef = f->getmdef();
    patktf = ratio(f, PRO_PHYATT_RATIO);
    batktf = ratio(f, PRO_KILATT_RATIO);
    matktf = ratio(f, PRO_MAGATT_RATIO);
    pdeftf = ratio(f, PRO_PHYDEF_RATIO);
    bdeftf = ratio(f, PRO_KILDEF_RATIO);
    mdeftf = ratio(f, PRO_MAGDEF_RATIO);
    zuizhongshanghai = f->getvaule(PRO_FINAL_DAMAGE);
    zuizhongmianshang = f->getvaule(PRO_FINAL_REDUCTION);
    baoji = f->getvaule(PRO_CRIT) / 100 + 5;
    gedang = f->getvaule(PRO_BLOCK) / 100 + 1;
    shanbi = f->getvaule(PRO_DODGE) / 100 + 1;
    acionid = f->getAcionId();
    nuqishanghai = ratio(f, PRO_RAGE_DAMAGE);
    putongshanghai = ratio(f, PRO_NORMAL_DAMAGE);
    nuqijianshang = ratio(f, PRO_RAGE_REDUCTION);
    putongjianshang = ratio(f, PRO_NORMAL_REDUCTION);
    zhiliaolv = ratio(f, PRO_HEAL_RATE);
    beizhiliaolv = ratio(f, PRO_HEALED_RATE);
    const PROPERTY elements[] = {PRO_WIND_ATT, PRO_THUNDER_ATT, PRO_WATER_ATT, PRO_FIRE_ATT};
    for (PROPERTY e : elements) patk = add(patk, f->getvaule(e));
    for (PROPERTY e : elements) batk = add(batk, f->getvaule(e));
    for (PROPERTY e : elements) matk = add(matk, f->getvaule(e));
    if (!iswofang) strengthenEnemy(jianyu, nandu);
}

// Enemies grow on a prison-tower floor and with the difficulty; each step truncates on its own.
void BattleObj::strengthenEnemy(bool jianyu, int nandu) {
    using battlemath::mul;
    using battlemath::toInt;
    auto scale = [](int& v, double factor) { v = toInt(v * factor); };
    auto scaleAttacks = [&](double factor) {
        scale(patk, factor);
        scale(batk, factor);
        scale(matk, factor);
    };
    auto scaleDefences = [&](double factor) {
        scale(pdef, factor);
        scale(bdef, factor);
        scale(mdef, factor);
    };
    auto scaleHp = [&](int times) {
        hp = mul(hp, times);
        basehp = mul(basehp, times);
    };
    if (jianyu) {
        scaleHp(2);
        scaleAttacks(1.3);
        scaleDefences(1.2);
    }
    if (nandu == 2) {
        scaleHp(2);
        scaleAttacks(1.2);
    } else if (nandu == 3) {
        constexpr int kHardRage = 25;
        scaleHp(4);
        scaleAttacks(1.5);
        scaleDefences(1.2);
        nuqi = kHardRage;
    }
}

int BattleObj::getmaxhp() const {
    return battlemath::toInt(static_cast<float>(basehp) * hpxishu);
}

bool BattleObj::isbaoji() {
    return roll(baoji);
}
bool BattleObj::isgedang() {
    return roll(gedang);
}
bool BattleObj::ismiss() {
    return roll(shanbi);
}

void BattleObj::addhp(int n) {
    hp = battlemath::add(hp, n);
    hp = std::min(hp, getmaxhp());
}

bool BattleObj::hurthp(int n) {
    hp = battlemath::sub(hp, n);
    if (hp >= 1) return false;
    for (std::size_t i = 0; i < buffs.size(); ++i) buffs[i]->dodead();
    if (hp >= 1) return false;
    isdead = true;
    return true;
}

void BattleObj::addnuqi(int n) {
    if (tuoli == 0) nuqi = battlemath::add(nuqi, n);
}

void BattleObj::hurtsp(int n) {
    nuqi = std::max(0, battlemath::sub(nuqi, n));
}

bool BattleObj::canbisha() const {
    constexpr int kFullRage = 100;
    return nuqi >= kFullRage && chenmo == 0;
}

int BattleObj::getdamage(BattleObj* target, DT_Skill* skill, int targetCount) {
    using namespace battlemath;
    BattleObj& A = *this;
    BattleObj& T = *target;
    const int type = skill->getTpye();
    const int range = skill->getRange();
    const bool bisha = skill->getIsbisha();

    // Fixed amounts return at once: no factor, shield or immunity touches them.
    if (const std::optional<int> fixed = fixedDamage(A, T, type, range)) return *fixed;

    const BaseDamage base = baseDamage(A, T, type, range);
    int d = base.damage;

    // Damage factor, then the final damage of both fighters.
    const float g = A.shanghaixishu + (bisha ? T.bishashoushang : T.putongshoushang);
    d = toInt(static_cast<float>(d) * g);
    d = sub(add(A.zuizhongshanghai, d), T.zuizhongmianshang);

    d = toInt(static_cast<float>(d) * bonusFactor(A, T, bisha));
    d = withKindBonus(A, type, targetCount, d);
    d = withFruitBonus(A, T, bisha, d);

    d = std::max(d, base.floor);
    d = std::max(0, sub(d, T.jianshang));
    if (T.bimian >= 1 && bisha) d = 1;
    if (T.wudi > 0) d = 1;
    return d;
}

bool BattleObj::manzugstj(int condition) {
    switch (condition) {
        case kAlways:
            return true;
        case kPoisoned:
            return includebuf(BT_DU);
        case kExhausted:
            return includebuf(BT_TUOLI);
        case kHighRage:
            return nuqi > kRageLine;
        case kBurning:
            return includebuf(BT_SHAO);
        case kLowRage:
            return nuqi <= kRageLine;
        default:
            return false;
    }
}

bool BattleObj::includebuf(int type) const {
    return std::any_of(buffs.begin(), buffs.end(), [type](const auto& b) { return b->type == type; });
}

bool BattleObj::includebuficon(const std::string& icon) const {
    if (icon.empty()) return true;
    return std::any_of(buffs.begin(), buffs.end(), [&icon](const auto& b) { return b->geticon() == icon; });
}

BuffBase* BattleObj::apendbuff(std::unique_ptr<BuffBase> buff) {
    if (!buff) return nullptr;
    if (buff->ismerge) {
        for (auto& held : buffs) {
            if (held->type == buff->type) {
                held->huihe = std::max(held->huihe, buff->huihe);
                return nullptr;
            }
        }
    }
    buff->holder = this;
    if (!buff->caster) buff->caster = this;
    buffs.push_back(std::move(buff));
    return buffs.back().get();
}

void BattleObj::ready() {
    for (auto& b : buffs) b->isfresh = false;
}

void BattleObj::noteVanishedIcon(const std::string& icon) {
    if (icon.empty()) return;
    const bool stillShown =
        std::any_of(buffs.begin(), buffs.end(), [&icon](const auto& b) { return b && b->geticon() == icon; });
    if (!stillShown) removeicons.push_back(icon);
}

HpSp BattleObj::round() {
    removeicons.clear();
    HpSp sum;
    for (std::size_t i = 0; i < buffs.size();) {
        BuffBase* b = buffs[i].get();
        if (b->isfresh) {
            ++i;
            continue;
        }
        sum += b->doround();
        // A hook may have changed the list; find the buff again before removing it.
        auto it = std::find_if(buffs.begin(), buffs.end(), [b](const auto& held) { return held.get() == b; });
        if (it == buffs.end()) continue;
        i = static_cast<std::size_t>(it - buffs.begin());
        if (b->huihe < 1) {
            const std::string icon = b->geticon();
            buffs.erase(it);
            noteVanishedIcon(icon);
        } else {
            ++i;
        }
    }
    return sum;
}

void BattleObj::removeallbadbuff() {
    removeicons.clear();
    for (std::size_t i = 0; i < buffs.size();) {
        BuffBase* b = buffs[i].get();
        if (!b->isbad) {
            ++i;
            continue;
        }
        b->doremove();
        auto it = std::find_if(buffs.begin(), buffs.end(), [b](const auto& held) { return held.get() == b; });
        if (it == buffs.end()) continue;
        i = static_cast<std::size_t>(it - buffs.begin());
        const std::string icon = b->geticon();
        buffs.erase(it);
        noteVanishedIcon(icon);
    }
}

HpSp BattleObj::beforeatk() {
    HpSp sum;
    for (std::size_t i = 0; i < buffs.size(); ++i) sum += buffs[i]->dobeforeatk();
    return sum;
}

HpSp BattleObj::afteratk(bool bisha) {
    HpSp sum;
    for (std::size_t i = 0; i < buffs.size(); ++i) sum += buffs[i]->doafteratk(bisha);
    return sum;
}

void BattleObj::beforehurt(BattleObj* attacker, bool bisha) {
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        buffs[i]->caster = attacker;
        buffs[i]->dobeforehurt(bisha);
    }
}

HpSp BattleObj::afterhurt(BattleObj* attacker, int damage, std::vector<buffsruct>& out) {
    HpSp sum;
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        buffs[i]->caster = attacker;
        buffs[i]->setcanshu2(damage);
        sum += buffs[i]->doafterbhurt(out);
    }
    return sum;
}

HpSp BattleObj::dokill(int kills) {
    HpSp sum;
    for (std::size_t i = 0; i < buffs.size(); ++i) sum += buffs[i]->dokill(kills);
    return sum;
}

void BattleObj::doduiyousifang(BattleObj* dead) {
    for (std::size_t i = 0; i < buffs.size(); ++i) buffs[i]->doduiyoudead(dead);
}

void BattleObj::dodead(BattleSide& side) {
    for (BattleObj* f : side) {
        if (f) f->doduiyousifang(this);
    }
    for (std::size_t i = 0; i < buffs.size(); ++i) buffs[i]->dodeadteam(side);
}
