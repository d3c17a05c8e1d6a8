/*
 * Holds one piece of equipment: its definition, strengthening level, gilding level, refined
 * potentials and an optional gem, which getvaule adds up into one attribute value. Strengthening
 * and gilding both pay through payAndRaise, which also adds the price to the piece's stored value,
 * and fenjie later pays that value back as money. Refining takes two steps: a paid roll fills
 * newprovec, and xiliansure moves it into provec, the list that counts and is saved. Gems and
 * decomposed pieces change hands with the game data as unique pointers, so each has one owner at a
 * time.
 */
#include "Classes/Data/Items/EquipObj.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace itemjson;

namespace {

// getname and getIcon return references, so a piece without a definition needs a string that
// outlives the call.
const std::string kEmpty;

GameData& data() {
    return *GameData::getIns();
}

// rand() % m for a positive m, never negative.
int drawMod(int m) {
    // The remainder takes the sign of the raw number, so a negative draw is shifted up by m: -7 %
    // 5 is -2, which becomes 3.
    int r = vorlan::Random::shared().raw() % m;
    return r < 0 ? r + m : r;
}

// Favour-gift ids are 150000 + kind × 1000 + grade × 100 + variant, kind 1..5, variant 1..2.
constexpr int kGiftBase = 150000;
constexpr int kGiftKinds = 5;
constexpr int kGiftVariants = 2;

void appendGrade(std::vector<int>& list, int grade) {
    // Adds ten ids per grade, ordered by kind and then variant. Grade 1 runs 151101, 151102,
    // 152101 and so on up to 155102.
    for (int kind = 1; kind <= kGiftKinds; ++kind) {
        for (int variant = 1; variant <= kGiftVariants; ++variant)
            list.push_back(kGiftBase + kind * 1000 + grade * 100 + variant);
    }
}

// The favour gifts that decomposing a piece of this quality can yield, in list order.
std::vector<int> materialList(int quality) {
    std::vector<int> list;
    switch (quality) {
        case 3:
            appendGrade(list, 1);
            break;
        case 4:
            appendGrade(list, 1), appendGrade(list, 2);
            break;
        case 5:
            appendGrade(list, 3), appendGrade(list, 4);
            break;
        case 6:
            appendGrade(list, 5), appendGrade(list, 6);
            break;
        case 7:
        case 8:
            appendGrade(list, 6);
            break;
        // Any other quality leaves the list empty, and drawMaterials then yields no gifts.
        default:
            break;
    }
    return list;
}

int timesLevel(int value, int lv) {
    // Multiplied in 64 bits, since two large ints could overflow before saturateInt sees the
    // product.
    return saturateInt(static_cast<std::int64_t>(value) * static_cast<std::int64_t>(lv));
}

}  // namespace

EquipObj::EquipObj() = default;
EquipObj::~EquipObj() = default;

// ---------------------------------------------------------------- creation and save

void EquipObj::init(int id) {
    id_ = id;
    base_ = data().getEqpbyIdx(id);
    // The stored value starts at the selling price and grows with what is spent on levels, so
    // decomposing a new piece returns just the selling price.
    setAllmoney(base_->getSellNum());
    setLv(0);
    setDujinLv(0);
    provec.clear();
    // A roll still waiting for confirmation belongs to the previous definition and must not be
    // confirmed on this one.
    newprovec.clear();
    // A piece without a refining table starts with no potentials; otherwise the first set is
    // rolled free of charge and goes straight into provec.
    if (DT_Poten* pot = poten()) provec = pot->randxilian(base_->getMaxNumPotentiality());
}

void EquipObj::init(const Json::Value& save) {
    id_ = getInt(save, "id");
    base_ = data().getEqpbyIdx(id_);
    setAllmoney(getInt(save, "allmoney"));
    // A negative level comes only from a damaged save; it reads as a new piece's 0, so strengthening
    // never walks up from it.
    setLv(std::max(getInt(save, "lv"), 0));
    setDujinLv(getInt(save, "dujinlv"));
    provec.clear();
    newprovec.clear();
    const Json::Value& keys = member(save, "prokey");
    const Json::Value& values = member(save, "provaule");
    // The two arrays are parallel: entry i of prokey gives the kind and entry i of provaule its
    // amount. The number of keys decides how many potentials are read.
    for (int i = 0; i < size(keys); ++i) provec.emplace_back(asInt(at(keys, i)), asInt(at(values, i)));
    // Loading into a piece that already carries a gem drops that gem, so a save without one leaves
    // the socket empty.
    gem_.reset();
    const Json::Value& gem = member(save, "gem");
    if (gem.isObject()) {
        gem_ = std::make_unique<GemObj>();
        gem_->init(gem);
    }
}

void EquipObj::tojson(Json::Value& out) const {
    out["id"] = id_;
    out["allmoney"] = allmoney_;
    out["lv"] = lv_;
    if (dujinLv_ != 0) out["dujinlv"] = dujinLv_;
    // Only confirmed potentials are written. A roll waiting in newprovec is not saved, so it is
    // gone after a reload.
    if (!provec.empty()) {
        Json::Value keys(Json::arrayValue), values(Json::arrayValue);
        for (const auto& p : provec) {
            keys.append(static_cast<int>(p.key));
            values.append(p.vaule);
        }
        out["prokey"] = keys;
        out["provaule"] = values;
    }
    if (gem_) {
        Json::Value gem(Json::objectValue);
        gem_->tojson(gem);
        out["gem"] = gem;
    }
}

// ---------------------------------------------------------------- definition values

const std::string& EquipObj::getname() const {
    return base_ ? base_->getName() : kEmpty;
}
const std::string& EquipObj::getIcon() const {
    return base_ ? base_->getIcon() : kEmpty;
}
int EquipObj::getQuality() const {
    return base_ ? base_->getQuality() : 0;
}
int EquipObj::getlvlimit() const {
    return base_ ? base_->getLvLimit() : 0;
}
Eqtype EquipObj::gettype() const {
    return base_ ? base_->getEqtpye() : EQ_NONE;
}
int EquipObj::getMaxNumPotentiality() const {
    return base_ ? base_->getMaxNumPotentiality() : 0;
}
std::string EquipObj::gettypename() const {
    return ItemBase::geteqtypename(gettype());
}
vorlan::Color3B EquipObj::getnamecolor() const {
    return ItemBase::getqualitycolor(getQuality());
}

int EquipObj::getbaseHp() const {
    return base_ ? base_->getBaseLife() : 0;
}
int EquipObj::getbasePhyAtt() const {
    return base_ ? base_->getBasePhyAtt() : 0;
}
int EquipObj::getbaseKilAtt() const {
    return base_ ? base_->getBaseKilAtt() : 0;
}
int EquipObj::getbaseMagAtt() const {
    return base_ ? base_->getBaseMagAtt() : 0;
}
int EquipObj::getbasePhyDef() const {
    return base_ ? base_->getBasePhyDef() : 0;
}
int EquipObj::getbaseKilDef() const {
    return base_ ? base_->getBaseKilDef() : 0;
}
int EquipObj::getbaseMagDef() const {
    return base_ ? base_->getBaseMagDef() : 0;
}

int EquipObj::getupHp() const {
    return base_ ? timesLevel(base_->getLifePL(), lv_) : 0;
}
int EquipObj::getupPhyAtt() const {
    return base_ ? timesLevel(base_->getPhyAttPL(), lv_) : 0;
}
int EquipObj::getupKilAtt() const {
    return base_ ? timesLevel(base_->getKilAttPL(), lv_) : 0;
}
int EquipObj::getupMagAtt() const {
    return base_ ? timesLevel(base_->getMagAttPL(), lv_) : 0;
}
int EquipObj::getupPhyDef() const {
    return base_ ? timesLevel(base_->getPhyDefPL(), lv_) : 0;
}
int EquipObj::getupKilDef() const {
    return base_ ? timesLevel(base_->getKilDefPL(), lv_) : 0;
}
int EquipObj::getupMagDef() const {
    return base_ ? timesLevel(base_->getMagDefPL(), lv_) : 0;
}

int EquipObj::getdjHp() const {
    // The product is divided last, so the fraction is lost once per attribute, not once per
    // gilding level. A base of 105 at gilding 3 gives 315 / 10 = 31. The other six getters below
    // work the same way.
    return timesLevel(getbaseHp(), dujinLv_) / kDujinDivisor;
}
int EquipObj::getdjPhyAtt() const {
    return timesLevel(getbasePhyAtt(), dujinLv_) / kDujinDivisor;
}
int EquipObj::getdjKilAtt() const {
    return timesLevel(getbaseKilAtt(), dujinLv_) / kDujinDivisor;
}
int EquipObj::getdjMagAtt() const {
    return timesLevel(getbaseMagAtt(), dujinLv_) / kDujinDivisor;
}
int EquipObj::getdjPhyDef() const {
    return timesLevel(getbasePhyDef(), dujinLv_) / kDujinDivisor;
}
int EquipObj::getdjKilDef() const {
    return timesLevel(getbaseKilDef(), dujinLv_) / kDujinDivisor;
}
int EquipObj::getdjMagDef() const {
    return timesLevel(getbaseMagDef(), dujinLv_) / kDujinDivisor;
}

// base + growth × level + base × gilding / 10, for hp and the six attacks and defences.
int EquipObj::statValue(PROPERTY k) const {
    // Each part fits an int, but their sum may not, hence the 64-bit variables. Base 105 with
    // growth 7 at level 4 and gilding 3 gives 105 + 28 + 31 = 164.
    std::int64_t base = 0, up = 0, dj = 0;
    switch (k) {
        case PRO_LIFE:
            base = getbaseHp(), up = getupHp(), dj = getdjHp();
            break;
        case PRO_PHYATT:
            base = getbasePhyAtt(), up = getupPhyAtt(), dj = getdjPhyAtt();
            break;
        case PRO_KILATT:
            base = getbaseKilAtt(), up = getupKilAtt(), dj = getdjKilAtt();
            break;
        case PRO_MAGATT:
            base = getbaseMagAtt(), up = getupMagAtt(), dj = getdjMagAtt();
            break;
        case PRO_PHYDEF:
            base = getbasePhyDef(), up = getupPhyDef(), dj = getdjPhyDef();
            break;
        case PRO_KILDEF:
            base = getbaseKilDef(), up = getupKilDef(), dj = getdjKilDef();
            break;
        case PRO_MAGDEF:
            base = getbaseMagDef(), up = getupMagDef(), dj = getdjMagDef();
            break;
        default:
            return 0;
    }
    return saturateInt(base + up + dj);
}

int EquipObj::getvaule(PROPERTY k) const {
    // Kinds outside the seven basic ones start from 0 here and can still gain from potentials and
    // the gem. Several potentials of the same kind add up.
    std::int64_t sum = statValue(k);
    for (const auto& p : provec)
        if (p.key == k) sum += p.vaule;
    if (gem_) sum += gem_->getvaule(k);
    return saturateInt(sum);
}

// ---------------------------------------------------------------- strengthening and gilding

Json::Value EquipObj::getupgragedata() const {
    // Finds the price row by the definition's fee id, turned into a string because the table is
    // keyed by text. The row is indexed by current level, so entry 0 is the price of going from 0
    // to 1.
    const Json::Value* fees = data().getEqfeedata();
    const int feeId = base_ ? base_->getStrengthenFeeID() : 0;
    const std::string key = std::to_string(feeId);
    const Json::Value& row = member(*fees, key.c_str());
    VORLAN_ASSERT(!row.isNull(), "装备强化表不存在");
    return row;
}

int EquipObj::getnext() const {
    return asInt(at(getupgragedata(), lv_));
}

bool EquipObj::canStrengthen(int cost) const {
    // The piece can't rise above the main level: at main level 20 a piece at 19 may still go up
    // once, and one at 20 may not.
    return data().getMoney() >= cost && lv_ < data().getmainlv();
}

// One level up, its price added to the piece's value and paid in money.
void EquipObj::payAndRaise(int& level, int cost) {
    // `level` refers to lv_ or dujinLv_, so the caller's next limit check already sees the new
    // value. The increment is skipped at the cap, which keeps it from overflowing.
    level = capItemInt(level < kItemIntCap ? level + 1 : level);
    setAllmoney(saturateInt(static_cast<std::int64_t>(allmoney_) + cost));
    data().addmoney(negated(cost));
}

bool EquipObj::upgrage(bool all) {
    // The row is fetched once and kept for the whole loop, as the fee id does not change while
    // levels are bought.
    const Json::Value row = getupgragedata();
    int cost = asInt(at(row, lv_));
    if (!canStrengthen(cost)) return false;
    do {
        payAndRaise(lv_, cost);
        // The price depends on the level just reached, so it must be read again before
        // canStrengthen decides on another round. With `all`, buying stops when money or the main
        // level runs out.
        cost = asInt(at(row, lv_));
    } while (all && canStrengthen(cost));
    return true;
}

bool EquipObj::canGild() const {
    return data().getMoney() >= kDujinPrice && dujinLv_ < kDujinMax;
}

bool EquipObj::dujin(bool all) {
    if (!canGild()) return false;
    // The gilding price is the same at each level, so unlike strengthening only the balance and
    // the limit are checked again.
    do {
        payAndRaise(dujinLv_, kDujinPrice);
    } while (all && canGild());
    return true;
}

// ---------------------------------------------------------------- decomposition

int EquipObj::getfenjiecostyueli() const {
    return timesLevel(getQuality(), kFenjieYueliPerQuality);
}

bool EquipObj::isInBag() const {
    // Compares addresses, not ids, because the bag may hold several pieces of the same definition.
    for (const auto& e : data().equipvec)
        if (e.get() == this) return true;
    return false;
}

void EquipObj::drawMaterials(std::vector<std::pair<int, int>>& out) const {
    constexpr int kMostMaterials = 5;
    // Works on its own copy of the list, as the draw below removes entries from it.
    std::vector<int> list = materialList(getQuality());
    if (list.empty()) return;
    const bool rich = getQuality() >= 7;
    // One to five gifts are drawn. Each pick is erased from the list, so an id can't come up twice
    // in one decomposition.
    int n = drawMod(kMostMaterials) + 1;
    std::vector<int> chosen;
    for (int i = 0; i < n && !list.empty(); ++i) {
        auto idx = static_cast<std::size_t>(drawMod(static_cast<int>(list.size())));
        chosen.push_back(list[idx]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(idx));
    }
    for (int id : chosen) {
        // From quality 7 on each gift comes in amounts of 1 to 5, below that 1 to 3.
        int amount = rich ? drawMod(5) + 1 : drawMod(3) + 1;
        out.emplace_back(id, amount);
    }
}

int EquipObj::fenjie(std::vector<std::pair<int, int>>& out, std::unique_ptr<EquipObj>* unlinked) {
    // All refusals come before the first change, so a failed call leaves the balances, the bag and
    // `out` as they were. A socketed gem has to be taken out first, which keeps it from being
    // destroyed with the piece.
    if (gem_) return FENJIE_HAS_GEM;
    const int yueli = getfenjiecostyueli();
    if (data().getYueli() < yueli) return FENJIE_NO_YUELI;
    // Both amounts are scaled down before adding, so the check itself can't overflow an int.
    if (data().getMoney() / kFenjieOverflowUnit + allmoney_ / kFenjieOverflowUnit > kFenjieOverflowLimit)
        return FENJIE_OVERFLOW;
    if (!isInBag()) return FENJIE_NOT_IN_BAG;

    // Refund, cost and gifts are settled while the piece still exists, since they read allmoney_
    // and the quality. popequip has to come last, because the piece may end with `self`.
    data().addmoney(allmoney_);
    data().addyueli(negated(yueli));
    std::vector<std::pair<int, int>> gifts;
    drawMaterials(gifts);
    for (const auto& [id, amount] : gifts) {
        out.emplace_back(id, amount);
        data().gainitem(id, amount);
    }
    std::unique_ptr<EquipObj> self = data().popequip(this);
    if (unlinked) *unlinked = std::move(self);
    return FENJIE_OK;  // without `unlinked` the piece is destroyed here; nothing of it is read after
}

// ---------------------------------------------------------------- gems

void EquipObj::apendgem(GemObj* gem) {
    // Null means taking the gem out: it goes back to the game data, and an empty socket is left
    // alone.
    if (gem == nullptr) {
        if (gem_) data().pushgem(std::move(gem_));
        return;
    }
    // Setting the gem already in place, or one made for another equipment type, changes nothing.
    if (gem == gem_.get() || gem->gettype() != gettype()) return;
    // The new gem is taken over before the old one is given back, so if popgem returns nothing the
    // piece keeps its old gem.
    std::unique_ptr<GemObj> incoming = data().popgem(gem);
    if (!incoming) return;
    if (gem_) data().pushgem(std::move(gem_));
    gem_ = std::move(incoming);
}

// ---------------------------------------------------------------- refining

DT_Poten* EquipObj::poten() const {
    // A potentiality id of 0 marks a piece that can't be refined. The null result makes the
    // refining methods stop before any payment.
    if (!base_ || base_->getRandomPotentialityID() == 0) return nullptr;
    return data().getPotbyIdx(base_->getRandomPotentialityID());
}

namespace {

// Pays a refine price in gold or money; false (nothing paid) when the balance is short.
bool payRefine(bool gold, int goldPrice, int moneyPrice) {
    GameData& d = data();
    if (gold) {
        // The balance is tested before the deduction, so a refused payment leaves both currencies
        // untouched.
        if (d.getRmbMoney() < goldPrice) return false;
        d.addrmbmoney(-goldPrice);
    } else {
        if (d.getMoney() < moneyPrice) return false;
        d.addmoney(-moneyPrice);
    }
    return true;
}

}  // namespace

bool EquipObj::randxilian(bool gold) {
    DT_Poten* pot = poten();
    if (!pot || !payRefine(gold, kRandRefineGold, kRandRefineMoney)) return false;
    // Replaces any roll not yet confirmed, while provec and the attributes stay as they are until
    // xiliansure. Rolling again therefore costs again and gives up the earlier offer.
    newprovec = pot->randxilian(base_->getMaxNumPotentiality());
    return true;
}

bool EquipObj::fixxilian(bool gold) {
    DT_Poten* pot = poten();
    if (!pot || !payRefine(gold, kFixRefineGold, kFixRefineMoney)) return false;
    // Starts from the confirmed potentials, not from a waiting roll, so repeated calls don't build
    // on each other.
    newprovec = pot->fixxilian(provec, DT_Poten::kRefineGrade, false);
    return true;
}

bool EquipObj::fixxilianmax() {
    DT_Poten* pot = poten();
    // Paid in gold only, so the money price of 0 is never looked at.
    if (!pot || !payRefine(true, kMaxRefineGold, 0)) return false;
    newprovec = pot->fixxilian(provec, DT_Poten::kRefineGrade, true);
    return true;
}

void EquipObj::xiliansure() {
    // Without a waiting roll the current potentials must stay; moving the empty list over would
    // wipe them.
    if (newprovec.empty()) return;
    provec = std::move(newprovec);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly to mark that
    // nothing is waiting.
    newprovec.clear();
}

int EquipObj::getpromax(int i, int grade) const {
    DT_Poten* pot = poten();
    // The index refers to the waiting roll in newprovec, not to the confirmed potentials. It gives
    // 0 when there is no roll, when the index is out of range or when the table doesn't know the
    // kind.
    if (!pot || i < 0 || static_cast<std::size_t>(i) >= newprovec.size()) return 0;
    int j = pot->typeIndexOf(newprovec[static_cast<std::size_t>(i)].key);
    return j < 0 ? 0 : pot->getmaxvaule(grade, j);
}
