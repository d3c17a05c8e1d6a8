#pragma once

#include <json/json.h>

#include <climits>
#include <string>

// Lenient readers for table and save documents. A missing key, a key of the wrong
// type or a document that is not an object reads as 0, false or the empty text, so a
// damaged file can never make the library throw. Numbers beyond int saturate.
namespace itemjson {

// The member `key` of `v`, or the shared null value when `v` is not an object.
inline const Json::Value& member(const Json::Value& v, const char* key) {
    static const Json::Value kNull;
    if (!v.isObject()) return kNull;
    const Json::Value* found = v.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

// Element `i` of `v`, or the null value when `v` is not an array or too short.
inline const Json::Value& at(const Json::Value& v, int i) {
    static const Json::Value kNull;
    if (!v.isArray() || i < 0 || static_cast<Json::ArrayIndex>(i) >= v.size()) return kNull;
    return v[static_cast<Json::ArrayIndex>(i)];
}

inline int asInt(const Json::Value& v) {
    if (v.isInt()) return v.asInt();
    if (v.isInt64()) return v.asInt64() > 0 ? INT_MAX : INT_MIN;
    if (v.isUInt64()) return INT_MAX;
    if (v.isDouble()) {
        double d = v.asDouble();
        if (!(d == d)) return 0;
        if (d >= 2147483647.0) return INT_MAX;
        if (d <= -2147483648.0) return INT_MIN;
        return static_cast<int>(d);
    }
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

// Scalars convert as the library converts them (a number is true unless zero, and reads as
// its decimal text); only arrays and objects, where the library would throw, read as false
// or the empty text.
inline bool asBool(const Json::Value& v) {
    if (v.isBool() || v.isNumeric()) return v.asBool();
    return false;
}

inline std::string asString(const Json::Value& v) {
    if (v.isString() || v.isBool() || v.isNumeric()) return v.asString();
    return {};
}

inline int getInt(const Json::Value& v, const char* key) {
    return asInt(member(v, key));
}
inline bool getBool(const Json::Value& v, const char* key) {
    return asBool(member(v, key));
}
inline std::string getString(const Json::Value& v, const char* key) {
    return asString(member(v, key));
}

// Number of elements when `v` is an array, else 0.
inline int size(const Json::Value& v) {
    return v.isArray() ? static_cast<int>(v.size()) : 0;
}

}  // namespace itemjson
