#pragma once

#include <json/json.h>

#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Items/Property.h"

// Reads a table's list of [PROPERTY, value] pairs in order. An entry that is not a pair reads its
// missing numbers as 0; anything that is not a list reads as no pairs.
inline ProList readProPairs(const Json::Value& list) {
    ProList pairs;
    for (int i = 0; i < itemjson::size(list); ++i) {
        const Json::Value& entry = itemjson::at(list, i);
        pairs.emplace_back(itemjson::asInt(itemjson::at(entry, 0)), itemjson::asInt(itemjson::at(entry, 1)));
    }
    return pairs;
}
