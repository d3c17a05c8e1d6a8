/*
 * Reads JSON arrays into vectors element by element and turns text into ids under strict checks.
 */
#include "Classes/Data/Records/RecordJson.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace recordjson {

std::vector<int> intList(const Json::Value& v) {
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(size(v)));
    for (int i = 0; i < size(v); ++i) list.push_back(asInt(at(v, i)));
    return list;
}

std::vector<std::string> textList(const Json::Value& v) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(size(v)));
    for (int i = 0; i < size(v); ++i) list.push_back(asString(at(v, i)));
    return list;
}

bool parseId(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtoll sets errno only on failure, so an old error has to be cleared first.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    // 3000000000 fits long long but not int, so it is rejected here and out stays untouched.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace recordjson
