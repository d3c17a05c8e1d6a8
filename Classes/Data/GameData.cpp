/*
 * Keeps the game's single state object and the parts of it that change simple values and lists. An
 * add operation sums without overflow, then goes through the matching setter, which cuts at the
 * ceiling and, for four of the values, announces the change. Queries hand out raw pointers into
 * lists that keep ownership, so such a pointer is good only while its object lives. Pushes and
 * pops move ownership in and out through the shared list helpers.
 */
#include "Classes/Data/GameData.h"

#include <limits>

#include "Classes/Data/Store/ListOps.h"
#include "Classes/Data/Store/OwnedTypes.h"
#include "engine/base/Notifications.h"

std::unique_ptr<GameData> GameData::_GAMEDTINS;

GameData* GameData::getIns() {
    // The test and the creation take no lock, so the first call has to be finished before a second
    // thread can call this.
    if (!_GAMEDTINS) _GAMEDTINS = std::make_unique<GameData>();
    return _GAMEDTINS.get();
}

void GameData::resetForTests() {
    // Destroys the lists with everything they own, so pointers taken from the old instance must
    // not be used afterwards.
    _GAMEDTINS.reset();
}

// These three records exist from construction on, before any game is started or loaded; the object
// lists start empty.
GameData::GameData()
    : seasoul(std::make_unique<DataSoul>()),
      star(std::make_unique<DataStar>()),
      task(std::make_unique<DT_task>()) {}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// the complete type to delete an object.
GameData::~GameData() = default;

// ---- Stored numbers.

int GameData::capped(long long v, int cap) {
    // Takes a long long so that a wide sum can be cut before the narrowing cast. With a cap of
    // 50000, 60000 gives 50000 and -5 stays -5.
    if (v > cap) return cap;
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void GameData::storeHeroBarValue(int& slot, int v, int cap) {
    // Stored before the post, so whatever handles the notification reads the new value. The post
    // goes out even when the value did not change.
    slot = capped(v, cap);
    vorlan::Notifications::shared().post("refreshherobar");
}

int GameData::getpos(int position) const {
    if (position < 1 || position > kOrnamentPositions) return 0;
    // Positions count from 1 and the array from 0: position 6 reads element 5.
    return zsqianglv_[position - 1];
}

void GameData::setpos(int position, int v) {
    if (position < 1 || position > kOrnamentPositions) return;
    zsqianglv_[position - 1] = capped(v, kStoredMax);
}

void GameData::setYueli(int v) {
    storeHeroBarValue(yueli_, v, kStoredMax);
}
void GameData::setShengwang(int v) {
    storeHeroBarValue(shengwang_, v, kStoredMax);
}
void GameData::setMoney(int v) {
    storeHeroBarValue(money_, v, kStoredMax);
}
void GameData::setRmbMoney(int v) {
    storeHeroBarValue(rmb_, v, kGoldMax);
}
void GameData::setBaoshiexp(int v) {
    baoshiexp_ = capped(v, kStoredMax);
}
void GameData::setXinpanexp(int v) {
    xinpanexp_ = capped(v, kStoredMax);
}
void GameData::setShayu(int v) {
    shayu_ = capped(v, kStoredMax);
}
void GameData::setLantiaoyu(int v) {
    lantiaoyu_ = capped(v, kStoredMax);
}
void GameData::setDenglong(int v) {
    denglong_ = capped(v, kStoredMax);
}
void GameData::setShuangexp(int v) {
    shuangexp_ = capped(v, kStoredMax);
}
void GameData::setShuangjingzhu(int v) {
    shuangjingzhu_ = capped(v, kStoredMax);
}
void GameData::setZihun(int v) {
    zihun_ = capped(v, kStoredMax);
}
void GameData::setLanhun(int v) {
    lanhun_ = capped(v, kStoredMax);
}

namespace {
// The sum of a stored value and an amount, brought back into the int range before the setter cuts it.
int sumOf(int value, int n) {
    // Widened first because two ints can exceed int: 2000000000 + 200000000 is 2200000000, which
    // becomes 2147483647 here and 2000000000 in setMoney.
    long long sum = static_cast<long long>(value) + n;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void GameData::addmoney(int n) {
    setMoney(sumOf(money_, n));
}
void GameData::addrmbmoney(int n) {
    // Gold meets its lower ceiling in the setter: 49990 + 20 is stored as 50000.
    setRmbMoney(sumOf(rmb_, n));
}
void GameData::addyueli(int n) {
    setYueli(sumOf(yueli_, n));
}
void GameData::addshengwang(int n) {
    setShengwang(sumOf(shengwang_, n));
}
void GameData::addbaoshiexp(int n) {
    setBaoshiexp(sumOf(baoshiexp_, n));
}
void GameData::addxingpanexp(int n) {
    setXinpanexp(sumOf(xinpanexp_, n));
}
void GameData::addshuangexp(int n) {
    setShuangexp(sumOf(shuangexp_, n));
}
void GameData::addshuangjingzhu(int n) {
    setShuangjingzhu(sumOf(shuangjingzhu_, n));
}
void GameData::addzihun(int n) {
    setZihun(sumOf(zihun_, n));
}
void GameData::addlanhun(int n) {
    setLanhun(sumOf(lanhun_, n));
}

void GameData::eatfish(int kind, int n) {
    // The lowest int has no positive counterpart, so negating it would overflow; the largest int
    // stands in for it.
    const int taken = n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -n;
    if (kind == 0) {
        setLantiaoyu(sumOf(lantiaoyu_, taken));
    } else if (kind == 1) {
        setDenglong(sumOf(denglong_, taken));
    } else {
        setShayu(sumOf(shayu_, taken));
    }
}

// ---- Queries.

int GameData::getmainlv() const {
    return mainactor ? mainactor->getLv() : 0;
}

DT_zhenxing* GameData::getcurrentzhenzheng() {
    // Checked on every call because the index is stored apart from the list; with an empty list
    // even index 0 gives null.
    if (currentzhenxing < 0 || currentzhenxing >= static_cast<int>(zxvec.size())) return nullptr;
    return zxvec[static_cast<std::size_t>(currentzhenxing)].get();
}

DT_zhenxing* GameData::gettempzheng() {
    if (tempzhenxing < 0 || tempzhenxing >= static_cast<int>(zxvec.size())) return nullptr;
    return zxvec[static_cast<std::size_t>(tempzhenxing)].get();
}

void GameData::geteqallvec(std::vector<EquipObj*>& out) const {
    // Earlier contents of the caller's vector are dropped, not appended to.
    out.clear();
    for (const auto& e : equipvec) out.push_back(e.get());
}

std::vector<EquipObj*> GameData::geteqvecbytype(Eqtype type) const {
    std::vector<EquipObj*> out;
    for (const auto& e : equipvec) {
        if (e->gettype() == type) out.push_back(e.get());
    }
    return out;
}

std::vector<BaowuObj*> GameData::getbaowuvecbytpye(int type) const {
    std::vector<BaowuObj*> out;
    for (const auto& b : baowuvec) {
        if (b->gettype() == type) out.push_back(b.get());
    }
    return out;
}

std::vector<YuansuObj*> GameData::getyuansubytype(int type) const {
    std::vector<YuansuObj*> out;
    for (const auto& y : yuansuvec) {
        if (y->gettype() == type) out.push_back(y.get());
    }
    return out;
}

// When both lists hold the id, the roster's hero wins.
ActorObj* GameData::getactorbyid(int id, bool storageToo) const {
    for (const auto& a : actorvec) {
        if (a->getId() == id) return a.get();
    }
    if (storageToo) {
        for (const auto& a : actorcangkuvec) {
            if (a->getId() == id) return a.get();
        }
    }
    return nullptr;
}

int GameData::getzuoqitisheng(PROPERTY kind) const {
    long long sum = 0;
    for (const auto& z : zuoqivec) sum += z->getvaule(kind);
    // Summed in 64 bits and cut only to the int range, not to kStoredMax, since this is a computed
    // bonus and not a stored number.
    return capped(sum, std::numeric_limits<int>::max());
}

bool GameData::isguocopy(int armyId) const {
    return store::contains(copyvec, armyId);
}
bool GameData::tongguanmy(int copyId) const {
    return store::contains(mycopyvec, copyId);
}
bool GameData::yijinjie(int heroId) const {
    return store::contains(jinjievec, heroId);
}
bool GameData::yijihuo(int heroId) const {
    return store::contains(swjihuo, heroId);
}

void GameData::pushhuitan(int heroId) {
    for (const auto& pair : huitanvec) {
        // An entry already present keeps its taken mark, so pushing a drawn hero again does not
        // make it available again.
        if (pair.first == heroId) return;
    }
    huitanvec.emplace_back(heroId, 0);
}

void GameData::pushnormalskill(int skillId) {
    if (skillId != 0 && !store::contains(ptsvec, skillId)) ptsvec.push_back(skillId);
}

void GameData::pushbishaskill(int skillId) {
    // Repeats are expected: gainhaoganexp pushes the same gift skill at each favour level gained
    // from the required one on.
    if (skillId != 0 && !store::contains(skillvec, skillId)) skillvec.push_back(skillId);
}

// ---- Owned objects.

void GameData::pushequip(std::unique_ptr<EquipObj> obj) {
    store::pushOwned(equipvec, std::move(obj));
}
// The caller becomes the owner; ignoring the result destroys the piece.
std::unique_ptr<EquipObj> GameData::popequip(EquipObj* obj) {
    return store::popOwned(equipvec, obj);
}
void GameData::pushgem(std::unique_ptr<GemObj> obj) {
    store::pushOwned(gemvec, std::move(obj));
}
std::unique_ptr<GemObj> GameData::popgem(GemObj* obj) {
    return store::popOwned(gemvec, obj);
}
void GameData::pushshizhuang(std::unique_ptr<ShizhuangObj> obj) {
    store::pushOwned(shizhuangvec, std::move(obj));
}
std::unique_ptr<ShizhuangObj> GameData::popshizhuang(ShizhuangObj* obj) {
    return store::popOwned(shizhuangvec, obj);
}
void GameData::pushbaowu(std::unique_ptr<BaowuObj> obj) {
    store::pushOwned(baowuvec, std::move(obj));
}
std::unique_ptr<BaowuObj> GameData::popbaowu(BaowuObj* obj) {
    return store::popOwned(baowuvec, obj);
}
void GameData::pushyuansu(std::unique_ptr<YuansuObj> obj) {
    store::pushOwned(yuansuvec, std::move(obj));
}
std::unique_ptr<YuansuObj> GameData::popyuansu(YuansuObj* obj) {
    return store::popOwned(yuansuvec, obj);
}
void GameData::pusheemgs(std::unique_ptr<EMGuoshiObj> obj) {
    // ActorObj::jinjie passes on whatever setEmo1 returns, so an empty pointer can arrive here
    // when the slot held no fruit.
    store::pushOwned(guoshivec, std::move(obj));
}
std::unique_ptr<EMGuoshiObj> GameData::popemgs(EMGuoshiObj* obj) {
    return store::popOwned(guoshivec, obj);
}
std::unique_ptr<PetObj> GameData::poppet(PetObj* pet) {
    // A pet in petvec has to go through petcangku into storage before it can be taken out here.
    return store::popOwned(petcangkuvec, pet);
}
