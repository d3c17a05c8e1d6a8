#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/Data/Items/ItemJson.h"

// List readers for records and heroes, on top of the lenient item readers: anything that is not
// an array reads as an empty list, and no shape of document makes them throw.
namespace recordjson {

using itemjson::asBool;
using itemjson::asInt;
using itemjson::asString;
using itemjson::at;
using itemjson::getBool;
using itemjson::getInt;
using itemjson::getString;
using itemjson::member;
using itemjson::size;

// The member of that name given as a string.
inline const Json::Value& member(const Json::Value& v, const std::string& key) {
    return itemjson::member(v, key.c_str());
}

// True when v is an object holding key with a non-null value.
inline bool has(const Json::Value& v, const char* key) {
    return !member(v, key).isNull();
}

// Every element of an array read as int.
std::vector<int> intList(const Json::Value& v);
// Every element of an array read as text (non-texts read "").
std::vector<std::string> textList(const Json::Value& v);
// Reads a decimal id from a member name ("12" -> 12); false when the text is not a whole number
// within the int range.
bool parseId(const std::string& text, int& out);

}  // namespace recordjson
