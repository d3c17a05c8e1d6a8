/*
 * Loads usable-item stacks from the item table and pays out their contents when they are used.
 * init reads the reward fields of the row, where 0 or an empty gift list means no such reward. use
 * limits the count to the stack, grants every kind of reward the item has, and takes the used
 * items away last.
 */
#include "Classes/Data/Items/UseItem.h"

#include <cstdint>
#include <string>

#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Records/RecordJson.h"
#include "engine/base/Random.h"

using namespace itemjson;

namespace {

GameData& data() {
    return *GameData::getIns();
}

int times(int per, int n) {
    return saturateInt(static_cast<std::int64_t>(per) * n);
}

}  // namespace

void UseItem::init(int id, int count) {
    const std::string key = std::to_string(id);
    const Json::Value& e = member(data().itemusedata, key.c_str());
    initStack(id, count, e);
    getpet = getInt(e, "getpet");
    getrmb = getInt(e, "getrmb");
    getexp = getInt(e, "getexp");
    getmoney = getInt(e, "getmoney");
    getzuoqi = getInt(e, "getzuoqi");
    for (int gift : recordjson::intList(member(e, "randitem"))) randitem.push_back(gift);
}

void UseItem::use(int n) {
    // Asking for more than the stack holds uses all of it; a count of zero or less changes
    // nothing.
    if (n > getCount()) n = getCount();
    if (n <= 0) return;
    // The stack may be removed by the last step, so keep what that step needs.
    const int id = getId();
    GameData& d = data();
    if (!randitem.empty()) {
        for (int i = 0; i < n; ++i) {
            int r = vorlan::Random::shared().raw() % static_cast<int>(randitem.size());
            // A remainder keeps the sign of its dividend: with five gifts, -7 % 5 is -2, which
            // becomes index 3.
            if (r < 0) r += static_cast<int>(randitem.size());
            // Each used item draws anew, so the same gift can come up several times.
            const int gift = randitem[static_cast<std::size_t>(r)];
            vorlan::tips::show("恭喜获得：" + d.getitemname(gift), vorlan::colors::kGreen);
            d.gainitem(gift, 1);
        }
    }
    if (getpet != 0)
        for (int i = 0; i < n; ++i) d.pushpet(getpet);
    if (getzuoqi != 0) d.gainitem(getzuoqi, n);
    if (getrmb != 0) d.addrmbmoney(times(getrmb, n));
    if (getexp != 0) d.addshuangexp(times(getexp, n));
    if (getmoney != 0) d.addshuangjingzhu(times(getmoney, n));
    d.gainitem(id, -n);
}
