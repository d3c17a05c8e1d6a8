/*
 * Turns text into jsoncpp values and picks typed fields out of them. readResource() loads a file
 * and hands it to parse(), which turns both a reported error and an exception into an empty result
 * with a reason. The readers of single fields go through member(), so a missing key and a wrong
 * type look the same to them and both give the caller's default.
 */
#include "engine/scene/JsonRead.h"

#include <memory>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace vorlan::json {

std::optional<Json::Value> parse(const std::string& text, std::string* why) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            if (why) *why = errors;
            return std::nullopt;
        }
    } catch (const std::exception& e) {  // too deep nesting and the like
        if (why) *why = e.what();
        return std::nullopt;
    }
    return root;
}

std::optional<Json::Value> readResource(const std::string& path, const char* what) {
    auto data = files::read(files::resourcePath(path));
    if (!data) {
        log::missingResource(path);
        return std::nullopt;
    }
    std::string why;
    auto root = parse(*data, &why);
    if (!root) log::error(std::string(what) + " " + path + " is damaged: " + why);
    return root;
}

const Json::Value* member(const Json::Value& v, const char* key, Json::ValueType type) {
    // jsoncpp's find() may only be asked of an object or null, so other values are turned away
    // first.
    if (!v.isObject()) return nullptr;
    const Json::Value* m = v.find(key, key + std::char_traits<char>::length(key));
    if (!m) return nullptr;
    // realValue stands for any number here, so 3 and 3.5 both pass; other types must match
    // exactly.
    if (type == Json::realValue ? !m->isNumeric() : m->type() != type) return nullptr;
    return m;
}

std::string text(const Json::Value& v, const char* key, const std::string& otherwise) {
    const Json::Value* m = member(v, key, Json::stringValue);
    return m ? m->asString() : otherwise;
}

float number(const Json::Value& v, const char* key, float otherwise) {
    const Json::Value* m = member(v, key, Json::realValue);
    return m ? m->asFloat() : otherwise;
}

int integer(const Json::Value& v, const char* key, int otherwise) {
    const Json::Value* m = member(v, key, Json::realValue);
    if (!m) return otherwise;
    double d = m->asDouble();
    // Casting a double outside int's range is undefined, so 3000000000 gives the default; within
    // it the fraction is dropped, 3.9 becoming 3.
    if (d < -2147483648.0 || d > 2147483647.0) return otherwise;
    return static_cast<int>(d);
}

bool boolean(const Json::Value& v, const char* key, bool otherwise) {
    const Json::Value* m = member(v, key, Json::booleanValue);
    return m ? m->asBool() : otherwise;
}

std::optional<std::vector<float>> numbers(const Json::Value& v, std::size_t n) {
    if (!v.isArray() || v.size() != n) return std::nullopt;
    std::vector<float> out;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        // One element that is not a number voids the whole array.
        if (!v[i].isNumeric()) return std::nullopt;
        out.push_back(v[i].asFloat());
    }
    return out;
}

}  // namespace vorlan::json
