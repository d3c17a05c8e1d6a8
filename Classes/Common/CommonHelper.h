#pragma once
// Small helpers that every part of the game uses to reach files and to turn short texts into values.
// They hold no state, so the loader thread and the main thread may call them at the same time.
#include <json/json.h>

#include <string>

#include "Classes/Common/Cipher.h"
#include "engine/base/Geometry.h"

// Parses a JSON text into the value; false (and a null value) when the text is not JSON. Never throws:
// a document nested too deeply or otherwise unreadable counts as not JSON.
bool parseJsonText(const std::string& text, Json::Value& out);

// Reads a packaged resource file (a relative path such as "Data/Data_Skill"), deciphers it first when
// `decode` is set, and parses it. False when the file is missing, does not decode or does not parse.
bool readJsonFrompath(const std::string& path, Json::Value& out, bool decode);

// The same for a file of the writable directory.
bool readJsonFromWritepath(const std::string& name, Json::Value& out, bool decode);

// The whole content of a file of the writable directory; empty when it is missing or unreadable.
std::string readdatafromwritepath(const char* name);

// Replaces a file of the writable directory with the text, through a temporary file that is flushed and
// renamed over the old one, so that a crash or a full disk leaves the old file whole. Answers whether the
// new file is in place; a failure is logged as the assertion "fwrite function returned zero value", as is
// an empty text (which still leaves an empty file).
bool writedatatowritepath(const char* name, const char* text);

// The decimal form of an int ("%d").
std::string itoa(int value);

// Replaces every occurrence of `search` in `text`; text inserted by a replacement is never searched again.
// Answers the number of replacements; an empty search text replaces nothing.
int replace(std::string& text, const std::string& search, const std::string& replacement);

// The point of a text of two numbers separated by the first blank ("120 45"); a missing or unreadable
// number reads 0. Each number is read from at most 31 characters.
vorlan::Vec2 pointset(const char* text);

// The sum of the values of the pairs of one attribute kind (0 when there is none). Works on any list of
// pairs with the members `key` and `vaule`.
template <class Pairs, class Kind>
int getvaulebypro(const Pairs& pairs, Kind kind) {
    long long sum = 0;
    for (const auto& pair : pairs) {
        if (pair.key == kind) sum += pair.vaule;
    }
    if (sum > 2147483647LL) return 2147483647;
    if (sum < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(sum);
}
