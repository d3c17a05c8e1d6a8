/*
 * Provides the fruit slots, the level and the final stats of a fighter. Each stat getter hands
 * total a flat kind and its percent kind; total reads both through the virtual getvaule, so a
 * subclass shapes all these stats by overriding that one method.
 */
#include "Classes/Data/Heroes/CobjBase.h"

#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/Saturate.h"

CobjBase::CobjBase() = default;
CobjBase::~CobjBase() = default;

std::unique_ptr<EMGuoshiObj> CobjBase::setEmo1(std::unique_ptr<EMGuoshiObj> fruit) {
    return setEmo(1, std::move(fruit));
}
std::unique_ptr<EMGuoshiObj> CobjBase::setEmo2(std::unique_ptr<EMGuoshiObj> fruit) {
    return setEmo(2, std::move(fruit));
}
std::unique_ptr<EMGuoshiObj> CobjBase::setEmo3(std::unique_ptr<EMGuoshiObj> fruit) {
    return setEmo(3, std::move(fruit));
}

EMGuoshiObj* CobjBase::getEmo(int slot) const {
    if (slot < 1 || slot > kFruitSlots) return nullptr;
    return emo_[static_cast<std::size_t>(slot - 1)].get();
}

std::unique_ptr<EMGuoshiObj> CobjBase::setEmo(int slot, std::unique_ptr<EMGuoshiObj> fruit) {
    // A slot number outside 1..3 keeps nothing: the fruit goes straight back to the caller.
    if (slot < 1 || slot > kFruitSlots) return fruit;
    std::swap(emo_[static_cast<std::size_t>(slot - 1)], fruit);
    return fruit;
}

void CobjBase::setLv(int value) {
    lv = saturate::capStored(value);
}

int CobjBase::getvaule(PROPERTY) const {
    // Without an override every final stat is therefore 0.
    return 0;
}

int CobjBase::total(PROPERTY base, PROPERTY percent) const {
    int pct = getvaule(percent);
    int value = getvaule(base);
    // The percent kind is stored in units of 1/10000: a value of 500 with 2500 gives 500 x 1.25 =
    // 625.
    float result = static_cast<float>(value) * (static_cast<float>(pct) / kPercentUnit + 1.0f);
    // Truncation toward zero, saturated where a float lies beyond int.
    if (!(result == result)) return 0;
    // As a float this constant is 2147483648, the first value that no longer fits an int.
    // Converting such a float would be undefined, so the limits are returned directly.
    if (result >= 2147483647.0f) return 2147483647;
    if (result <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(result);
}

int CobjBase::gethp() const {
    return total(PRO_LIFE, PRO_LIFE_PERCENT);
}
int CobjBase::getpatk() const {
    return total(PRO_PHYATT, PRO_PHYATT_PERCENT);
}
int CobjBase::getbatk() const {
    return total(PRO_KILATT, PRO_KILATT_PERCENT);
}
int CobjBase::getmatk() const {
    return total(PRO_MAGATT, PRO_MAGATT_PERCENT);
}
int CobjBase::getpdef() const {
    return total(PRO_PHYDEF, PRO_PHYDEF_PERCENT);
}
int CobjBase::getbdef() const {
    return total(PRO_KILDEF, PRO_KILDEF_PERCENT);
}
int CobjBase::getmdef() const {
    return total(PRO_MAGDEF, PRO_MAGDEF_PERCENT);
}
int CobjBase::getstrall() const {
    return total(PRO_STRENGTH, PRO_STRENGTH_PERCENT);
}
int CobjBase::getagiall() const {
    return total(PRO_AGILITY, PRO_AGILITY_PERCENT);
}
int CobjBase::getintall() const {
    return total(PRO_INTELLIGENCE, PRO_INTELLIGENCE_PERCENT);
}
