// Giving items by id, naming them, stacks, moves between roster and storage, the new game and the
// talks lottery.
#include <limits>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Store/ListOps.h"
#include "Classes/Data/Store/OwnedTypes.h"
#include "engine/base/Random.h"

namespace {

// Item id ranges, inclusive.
struct IdRange {
    // Both ends belong to the range, so the neighbours 2300000 and 2300001 fall into two different
    // kinds.
    int low;
    int high;
    ItemKind kind;
};

// The ranges do not overlap, so their order does not change the result of itemkind. A new range
// must keep clear of the others, as the first match wins, and has to start above
// kHighestOrnamentId, which is tested before this table. Ids in the gaps, such as 21001 or 130000,
// belong to no kind.
constexpr IdRange kRanges[] = {
    {11000, 21000, ItemKind::Equip},     {40000, 50000, ItemKind::Gem},
    {80000, 109999, ItemKind::Guoshi},   {110000, 129999, ItemKind::UseItem},
    {150000, 159999, ItemKind::Haogan},  {2100001, 2100136, ItemKind::Shizhuang},
    {2200000, 2300000, ItemKind::Baowu}, {2300001, 2400000, ItemKind::Yuansu},
    {3000001, 3999999, ItemKind::Zuoqi},
};
// Ornaments have no row in the table: every id up to this one counts as an ornament, 0 and
// negative ids included.
constexpr int kHighestOrnamentId = 1999;

// Qualities of the kinds that have no quality of their own, and the highest frame drawn.
constexpr int kFixedQuality = 6;
// Qualities above this share its frame picture, see the end of getitemicon.
constexpr int kHighestFrame = 7;

// Talks lottery: the draw and the bands of its rewards.
constexpr int kHuitanDraw = 115;
// Each end is the last draw of its band. Draws 0 to 30 pay money, 31 to 60 prestige, 61 to 90
// yueli, 91 to 105 gold, and anything above 105 tries for a hero.
constexpr int kMoneyBandEnd = 30, kPrestigeBandEnd = 60, kYueliBandEnd = 90, kGoldBandEnd = 105;

// Looks an id up as a decimal text key without adding it to the table. The result is a reference
// into the table, or to one shared null value when the table is no object or lacks the id, so
// callers can go on reading without a check of their own.
const Json::Value& entryOf(const Json::Value& table, int id) {
    static const Json::Value kNull;
    if (!table.isObject()) return kNull;
    const std::string key = itoa(id);
    const Json::Value* found = table.find(key.data(), key.data() + key.size());
    return found ? *found : kNull;
}

// Reads a text without throwing: a missing key, a value that is not a string, or an entry that is
// no object all give an empty string.
std::string textOf(const Json::Value& entry, const char* key) {
    if (!entry.isObject()) return {};
    const Json::Value* v = entry.find(key, key + std::char_traits<char>::length(key));
    return v && v->isString() ? v->asString() : std::string();
}

// Anything that is not a number fitting an int reads as 0. A quality stored as the text "5" gives
// 0, while 5.0 still counts as 5.
int intOf(const Json::Value& entry, const char* key) {
    if (!entry.isObject()) return 0;
    const Json::Value* v = entry.find(key, key + std::char_traits<char>::length(key));
    return v && v->isInt() ? v->asInt() : 0;
}

template <class T>
void addToStack(std::vector<std::unique_ptr<T>>& list, int id, int n) {
    // The first stack with the id takes the whole change, so an id keeps to one stack as long as
    // items come in through here.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->getId() != id) continue;
        // The sum is formed in 64 bits and cut back to the int range, since two large counts would
        // overflow an int. A stack of 2147483000 that gains 1000 is handed 2147483647.
        long long count = static_cast<long long>((*it)->getCount()) + n;
        if (count > std::numeric_limits<int>::max()) count = std::numeric_limits<int>::max();
        if (count < std::numeric_limits<int>::min()) count = std::numeric_limits<int>::min();
        (*it)->setCount(static_cast<int>(count));
        // The count is read back after setCount, so what the stack really stored decides whether
        // it goes. The erase makes the iterator invalid, which is why the function returns right
        // after it instead of looping on.
        if ((*it)->getCount() == 0) list.erase(it);
        return;
    }
    auto stack = std::make_unique<T>();
    stack->init(id, n);
    list.push_back(std::move(stack));
}

// Moves an owned object from one list to another unless it is there already; an object neither list
// holds is left alone (the lists can only take what they own).
template <class T>
void moveBetween(std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to, T* obj) {
    // Tested before anything is unlinked, so an object that already sits in the target list stays
    // as it is.
    if (store::holds(to, obj)) return;
    // popOwned gives null for an object the source list does not hold, and then nothing is
    // appended. Ownership passes over without a copy, so raw pointers to the object stay valid.
    if (auto owned = store::popOwned(from, obj)) to.push_back(std::move(owned));
}

// A new item of the id, built from its definition.
template <class T>
std::unique_ptr<T> created(int id) {
    auto item = std::make_unique<T>();
    item->init(id);
    return item;
}

}  // namespace

// The ornament limit is tested first, then the ranges. The kind found here decides in gainitem,
// getitemname and getitemicon which list or table an id belongs to.
ItemKind GameData::itemkind(int id) {
    if (id <= kHighestOrnamentId) return ItemKind::Zhuangshi;
    for (const auto& r : kRanges) {
        if (id >= r.low && id <= r.high) return r.kind;
    }
    return ItemKind::None;
}

// Sends a gained id to the list of its kind. Equipment, gems and fruits become count separate
// objects, so a count of 0 or less adds none. Use items and gifts pass the count on to a stack.
// The other kinds do not read count: one call adds at most one object.
void GameData::gainitem(int id, int count) {
    switch (itemkind(id)) {
        case ItemKind::Equip:
            for (int i = 0; i < count; ++i) pushequip(created<EquipObj>(id));
            break;
        case ItemKind::Gem:
            for (int i = 0; i < count; ++i) pushgem(created<GemObj>(id));
            break;
        case ItemKind::Guoshi:
            for (int i = 0; i < count; ++i) pusheemgs(created<EMGuoshiObj>(id));
            break;
        case ItemKind::UseItem:
            pushuseitem(id, count);
            break;
        case ItemKind::Haogan:
            pushhaoganitem(id, count);
            break;
        case ItemKind::Shizhuang:
            pushshizhuang(created<ShizhuangObj>(id));
            break;
        case ItemKind::Baowu:
            pushbaowu(created<BaowuObj>(id));
            break;
        case ItemKind::Yuansu:
            pushyuansu(created<YuansuObj>(id));
            break;
        case ItemKind::Zuoqi:
            gainmount(id);
            break;
        case ItemKind::Zhuangshi:
            gainornament(id);
            break;
        case ItemKind::None:
            break;
    }
}

// A mount is owned once per id. A second one shows a tip and changes nothing.
void GameData::gainmount(int id) {
    for (const auto& m : zuoqivec) {
        if (m->getId() == id) {
            vorlan::tips::show("已经拥有该坐骑了，相同坐骑不可叠加", vorlan::colors::kGreen);
            return;
        }
    }
    zuoqivec.push_back(created<ZuoqiObj>(id));
}

// An ornament is owned once per id, like a mount, but a new one also touches the suits.
void GameData::gainornament(int id) {
    for (const auto& o : zhuangshivec) {
        if (o->getId() == id) {
            std::string text = "获得%s，但是该装饰已经获取";
            // The name goes into the text before it is shown; the %s is a plain marker here, not a
            // printf format.
            replace(text, "%s", o->getName());
            vorlan::tips::show(text, vorlan::colors::kGreen);
            return;
        }
    }
    zhuangshivec.push_back(created<ZhuangshiObj>(id));
    // Refreshed after the push, so that the suits are worked out with the new ornament already in
    // the list. The early return above skips this because nothing was added.
    for (const auto& suit : zssuitvec) suit->refresh();
}

// Equipment, gems and fruits ask their definition object, the other kinds read "name" from their
// own table. An id without a table entry, or of no kind, gives an empty string.
std::string GameData::getitemname(int id) {
    switch (itemkind(id)) {
        case ItemKind::Equip:
            return getEqpbyIdx(id)->getName();
        case ItemKind::Gem:
            return getGembyIdx(id)->getName();
        case ItemKind::Guoshi:
            return getEmobyIdx(id)->getName();
        case ItemKind::UseItem:
            return textOf(entryOf(itemusedata, id), "name");
        case ItemKind::Haogan:
            return textOf(entryOf(haoganitemdata, id), "name");
        case ItemKind::Shizhuang:
            return textOf(entryOf(shizhuangdata, id), "name");
        case ItemKind::Baowu:
            return textOf(entryOf(baowudata, id), "name");
        case ItemKind::Zuoqi:
            return textOf(entryOf(zuoqidata, id), "name");
        case ItemKind::Zhuangshi:
            return textOf(entryOf(zhuangshidata, id), "name");
        case ItemKind::Yuansu:
            return textOf(entryOf(yuansudata, id), "name");
        case ItemKind::None:
            break;
    }
    return {};
}

// Each kind fills in a picture name and a quality; the frame and the full picture path are then
// built in one place at the end.
ItemIcon GameData::getitemicon(int id) {
    ItemIcon icon;
    std::string picture;
    // Fills both values from a table entry. Kinds passed with ownQuality false get kFixedQuality,
    // because no quality is read for them.
    auto fromTable = [&](const Json::Value& table, const char* pictureKey, bool ownQuality) {
        const Json::Value& entry = entryOf(table, id);
        picture = textOf(entry, pictureKey);
        icon.quality = ownQuality ? intOf(entry, "quality") : kFixedQuality;
    };
    switch (itemkind(id)) {
        case ItemKind::Equip: {
            Equipbase* d = getEqpbyIdx(id);
            picture = d->getIcon();
            icon.quality = d->getQuality();
            break;
        }
        case ItemKind::Gem: {
            Gem* d = getGembyIdx(id);
            picture = d->getIcon();
            icon.quality = d->getQuality();
            break;
        }
        case ItemKind::Guoshi: {
            EMGuoshi* d = getEmobyIdx(id);
            picture = d->getIcon();
            icon.quality = d->getQuality();
            break;
        }
        case ItemKind::UseItem:
            fromTable(itemusedata, "itemSmall", true);
            break;
        case ItemKind::Haogan:
            fromTable(haoganitemdata, "itemSmall", true);
            break;
        case ItemKind::Shizhuang:
            fromTable(shizhuangdata, "itemSmall", false);
            break;
        case ItemKind::Baowu:
            fromTable(baowudata, "itemSmall", true);
            break;
        case ItemKind::Yuansu:
            fromTable(yuansudata, "itemSmall", true);
            break;
        case ItemKind::Zuoqi:
            fromTable(zuoqidata, "icon", false);
            break;
        // Neither kind sets a picture or a quality here, so the icon keeps the values it was
        // created with, apart from the frame.
        case ItemKind::Zhuangshi:
        case ItemKind::None:
            break;
    }
    // Keeps the number in the frame's file name within 0 to 7. A quality of 9 gives
    // goods_quality_7.png and one of -1 gives goods_quality_0.png; the returned quality is the
    // limited one too.
    if (icon.quality > kHighestFrame) icon.quality = kHighestFrame;
    if (icon.quality < 0) icon.quality = 0;
    icon.frame = "goods_quality_" + itoa(icon.quality) + ".png";
    // The folder is put in front of a real name only, so that a missing picture does not turn into
    // a bare folder path.
    if (!picture.empty()) icon.picture = "icon/item/" + picture;
    return icon;
}

// The change may be negative: taking the last pieces of a stack brings it to 0 and removes it.
void GameData::pushuseitem(int id, int n) {
    addToStack(useitemvec, id, n);
}

void GameData::pushhaoganitem(int id, int n) {
    addToStack(haoganvec, id, n);
}

// A new hero goes to storage whatever room the roster has, and gets into the roster through
// actorcangku.
void GameData::pushactor(int heroId) {
    auto hero = std::make_unique<ActorObj>();
    hero->init(heroId);
    actorcangkuvec.push_back(std::move(hero));
}

// Fills the team first and sends a pet to storage once the team holds kPetTeamMax.
void GameData::pushpet(int petId) {
    auto pet = std::make_unique<PetObj>();
    pet->init(petId);
    if (static_cast<int>(petvec.size()) < kPetTeamMax) {
        petvec.push_back(std::move(pet));
    } else {
        petcangkuvec.push_back(std::move(pet));
    }
}

// Moves a hero between roster and storage. Null, a hero in neither list, and a move into a full
// roster change nothing and are not reported, so a caller that needs to know has to look at the
// lists.
void GameData::actorcangku(ActorObj* hero, bool toStorage) {
    if (hero == nullptr) return;
    if (toStorage) {
        // A hero leaving the roster is first taken out of every formation, so that none still
        // fields a stored hero. One that is not in the roster skips this step.
        if (store::holds(actorvec, hero)) {
            for (const auto& formation : zxvec) formation->removeactor(hero);
        }
        moveBetween(actorvec, actorcangkuvec, hero);
        return;
    }
    // The limit holds for this direction alone; storage takes any number.
    if (static_cast<int>(actorvec.size()) >= kRosterMax) return;
    moveBetween(actorcangkuvec, actorvec, hero);
}

// The same move for pets, limited by kPetTeamMax on the way into the team. Formations are not
// involved.
void GameData::petcangku(PetObj* pet, bool toStorage) {
    if (pet == nullptr) return;
    if (toStorage) {
        moveBetween(petvec, petcangkuvec, pet);
        return;
    }
    if (static_cast<int>(petvec.size()) >= kPetTeamMax) return;
    moveBetween(petcangkuvec, petvec, pet);
}

// Sets up the leader, the starting values, the first task and the formations, and then writes the
// normal save. The task object has to exist before the call.
void GameData::newgame(int heroId, const std::string& playerName) {
    name = playerName;
    auto leader = std::make_unique<MainActorObj>();
    leader->init(heroId);
    // Taken before the ownership moves into the roster below. The pointer stays good afterwards,
    // because the list owns the object by pointer and does not relocate it.
    mainactor = leader.get();
    constexpr int kStartMoney = 1000000;
    constexpr int kStartGold = 500;
    setYueli(0);
    setMoney(kStartMoney);
    setRmbMoney(kStartGold);
    setBaoshiexp(0);
    setXinpanexp(0);
    setShengwang(0);
    actorvec.push_back(std::move(leader));
    // Needs mainactor, whose id selects the starting skills.
    initmainactor();
    task->setdata(kFirstTask);
    // Formations that load has already built are kept; they are made here if there are none, since
    // the leader has to be added to each of them.
    if (zxvec.empty()) rebuildformations();
    for (const auto& formation : zxvec) formation->append(mainactor, -1);
    save(false);
}

// Gives the leader its first skills from the class table under learn, leader id, "0". Does nothing
// without a leader.
void GameData::initmainactor() {
    if (mainactor == nullptr) return;
    static const Json::Value kNull;
    auto at = [](const Json::Value& v, const std::string& key) -> const Json::Value& {
        if (!v.isObject()) return kNull;
        const Json::Value* found = v.find(key.data(), key.data() + key.size());
        return found ? *found : kNull;
    };
    const Json::Value& start = at(at(at(zhuanzhidata, "learn"), itoa(mainactor->getId())), "0");
    const Json::Value& normal = at(start, "normal");
    // The first entry of the list, or 0 when the list is missing, empty or does not start with an
    // int. That 0 is handed to pushnormalskill as well.
    normalskill = normal.isArray() && !normal.empty() && normal[0u].isInt() ? normal[0u].asInt() : 0;
    pushnormalskill(normalskill);
    const Json::Value& rage = at(start, "skill");
    if (!rage.isArray()) return;
    // Every entry is pushed, and bishaskill ends up as the last one. With no list it keeps its
    // former value.
    for (const auto& s : rage) {
        bishaskill = s.isInt() ? s.asInt() : 0;
        pushbishaskill(bishaskill);
    }
}

// One draw of the talks lottery. The reward is credited here, and the pair only tells the caller
// what it was: 1 money, 2 prestige, 3 yueli and 4 gold with their amounts, 5 a hero with the
// hero's id.
std::pair<int, int> GameData::dohuitan() {
    auto& dice = vorlan::Random::shared();
    // Also the fallback of the hero band below. A draw of 2500 pays 12500.
    auto money = [&]() {
        const int amount = dice.below(10000) + 10000;
        addmoney(amount);
        return std::pair{1, amount};
    };
    const int r = dice.below(kHuitanDraw);
    if (r <= kMoneyBandEnd) return money();
    if (r <= kPrestigeBandEnd) {
        const int amount = dice.below(100) + 100;
        addshengwang(amount);
        return {2, amount};
    }
    if (r <= kYueliBandEnd) {
        const int amount = dice.below(5000) + 5000;
        addyueli(amount);
        return {3, amount};
    }
    if (r <= kGoldBandEnd) {
        const int amount = dice.below(10) + 10;
        addrmbmoney(amount);
        return {4, amount};
    }
    // No heroes to win pays money instead, and the test keeps the next line from drawing out of an
    // empty list.
    if (huitanvec.empty()) return money();
    // A reference, so that the mark set below lands in the list itself and goes into the save with
    // it.
    auto& pair = huitanvec[static_cast<std::size_t>(dice.below(static_cast<int>(huitanvec.size())))];
    // Each hero is won once. Drawing one already taken pays money, so the hero band pays out money
    // more often as the list is used up.
    if (pair.second != 0) return money();
    pair.second = 1;
    pushactor(pair.first);
    return {5, pair.first};
}
