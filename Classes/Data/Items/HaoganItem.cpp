/*
 * Fills an item stack from the table row keyed by its decimal id; without such a row, gift type
 * and base value read 0.
 */
#include "Classes/Data/Items/HaoganItem.h"

#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"

using namespace itemjson;

void HaoganItem::init(int id, int count) {
    const std::string key = std::to_string(id);
    const Json::Value& e = member(GameData::getIns()->haoganitemdata, key.c_str());
    setGift_type(getInt(e, "gift_type"));
    setHaogan_baseValue(getInt(e, "haogan_baseValue"));
    initStack(id, count, e);
}
