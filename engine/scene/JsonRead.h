#pragma once
#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

namespace vorlan::json {

// Careful readers of outside documents: they answer nothing, a default or null where a value is missing
// or of another type, and never throw.

// Reads a resource document: a missing file is logged once as a missing resource, a damaged one as an error
// naming the file and `what` it should be. Nothing in either case.
std::optional<Json::Value> readResource(const std::string& path, const char* what);
// Parses text; nothing (with the reason) when it is not JSON.
std::optional<Json::Value> parse(const std::string& text, std::string* why = nullptr);
// The member when the value is an object holding one of this type.
const Json::Value* member(const Json::Value& v, const char* key, Json::ValueType type);
std::string text(const Json::Value& v, const char* key, const std::string& otherwise = {});
float number(const Json::Value& v, const char* key, float otherwise);
int integer(const Json::Value& v, const char* key, int otherwise);
bool boolean(const Json::Value& v, const char* key, bool otherwise);
// An array of exactly n numbers.
std::optional<std::vector<float>> numbers(const Json::Value& v, std::size_t n);

}  // namespace vorlan::json
