/*
 * Heals and kill rewards cut float products to whole points, change the holder and return the
 * change as a pair of hp and rage. Take-hold heals read the caster through source(), scale by the
 * heal rates of both fighters and apply unlessBlocked() last, so a heal block voids the whole
 * amount. Shields store what they added, because removal must take back that figure even if the
 * caster's defences have changed.
 */
#include "Classes/Battle/Buffs/BuffHeals.h"

#include <cstdint>

#include "Classes/Battle/Buffs/BuffMath.h"
#include "Classes/Data/Records/Saturate.h"

namespace {

// The magic heals divide the caster's magic power by this.
constexpr float kMagicHealDivisor = 15000;
// Below this hp share, or poisoned, the holder of a magic heal gets kLowHpBonus more.
constexpr float kLowHpShare = 0.3f;
constexpr double kLowHpBonus = 1.1;
// The rage the magic heals give.
constexpr int kMagicHealRage = 25;
// A shield is kShieldPercent % of the caster's three defences.
constexpr std::int64_t kShieldPercent = 15;

// The heal a blocked holder receives: none.
int unlessBlocked(const BattleObj& holder, int heal) {
    return holder.zhiliaofengying > 0 ? 0 : heal;
}

HpSp heal(BattleObj& holder, int amount) {
    holder.addhp(amount);
    return {-amount, 0};
}

}  // namespace

HpSp BuffZhiliao::doapend() {
    const BattleObj& from = source();
    float k = canshu / 5 + 1;
    // Intelligence counts squared: matk 3000, canshu 5 and intall 100 give k = 2 and 3000 x 2 x
    // 100 x 100 / 15000 = 4000.
    int amount =
        buffmath::trunc(static_cast<float>(from.matk) * k * from.intall * from.intall / kMagicHealDivisor);
    amount = buffmath::trunc(static_cast<float>(amount) * (from.zhiliaolv + holder->beizhiliaolv + 1));
    return heal(*holder, unlessBlocked(*holder, amount));
}

HpSp MagicHealBuff::doapend() {
    const BattleObj& from = source();
    int base = buffmath::trunc(static_cast<float>(from.matk) * factor_ * from.intall * from.intall /
                               kMagicHealDivisor);
    // The bonus applies once even when both conditions hold, and is cut to an integer before the
    // heal rates multiply it.
    if (buffmath::hpShare(*holder) < kLowHpShare || holder->includebuf(BT_DU)) {
        base = buffmath::trunc(base * kLowHpBonus);
    }
    float rates = 1 + from.zhiliaolv + holder->beizhiliaolv;
    int amount = unlessBlocked(*holder, buffmath::trunc(static_cast<float>(base) * rates));
    holder->addhp(amount);
    // A heal block zeroes only the hp; the rage is still given.
    holder->addnuqi(kMagicHealRage);
    return {-amount, -kMagicHealRage};
}

template <auto Attack>
HpSp FlatHealBuff<Attack>::doapend() {
    const BattleObj& from = source();
    float rates = 1 + from.zhiliaolv + holder->beizhiliaolv;
    int amount = buffmath::trunc(static_cast<float>(from.*Attack) * rates);
    return heal(*holder, unlessBlocked(*holder, amount));
}

// The template body lives in this file, so each attack value a heal uses needs an instantiation
// here, or linking fails.
template class FlatHealBuff<&BattleObj::batk>;
template class FlatHealBuff<&BattleObj::matk>;

HpSp BuffHuangquan::doafteratk(bool /*isbisha*/) {
    return heal(*holder, buffmath::trunc(static_cast<float>(holder->getmaxhp()) * canshu / 100));
}

HpSp ShieldBuff::doapend() {
    const BattleObj& from = source();
    // Summed in 64 bits so that large defences cannot overflow; 1000, 2000 and 3000 give 6000 x 15
    // / 100 = 900.
    std::int64_t defences = static_cast<std::int64_t>(from.pdef) + from.bdef + from.mdef;
    dunzhi = saturate::toInt(defences * kShieldPercent / 100);
    holder->jianshang = saturate::add(holder->jianshang, dunzhi);
    return {};
}

void ShieldBuff::doremove() {
    holder->jianshang = saturate::sub(holder->jianshang, dunzhi);
}

HpSp Buffkillhuixue::dokill(int kills) {
    int amount =
        buffmath::trunc(canshu * static_cast<float>(holder->getmaxhp()) * static_cast<float>(kills) / 100);
    holder->addhp(amount);
    return {amount, 0};
}

HpSp BuffYaotannu::dokill(int kills) {
    int gain = buffmath::trunc(static_cast<float>(kills) * canshu);
    holder->addnuqi(gain);
    return {0, gain};
}
