#pragma once

#include <json/json.h>

#include <vector>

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

// Reads a table's list of [PROPERTY, value, growth] entries, appending each pair to `pairs` and its
// growth per level to `growth`, so the two stay index for index. Missing numbers read as 0.
inline void appendProGrowth(const Json::Value& list, ProList& pairs, std::vector<int>& growth) {
    for (int i = 0; i < itemjson::size(list); ++i) {
        const Json::Value& entry = itemjson::at(list, i);
        pairs.emplace_back(itemjson::asInt(itemjson::at(entry, 0)), itemjson::asInt(itemjson::at(entry, 1)));
        growth.push_back(itemjson::asInt(itemjson::at(entry, 2)));
    }
}
