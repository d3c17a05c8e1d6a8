/*
 * Reads, writes and parses files of the game and converts short texts to numbers. The JSON readers
 * fetch the text, treating a missing file as an empty one, and share one path that deciphers on
 * request and then parses. Failure is reported through return values.
 */
#include "Classes/Common/CommonHelper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

// Each coordinate of a position text is read from at most this many characters.
constexpr std::size_t kCoordinateChars = 31;

// Copies the range because strtod needs a terminated string; it stops at the first character that
// does not fit a number and gives 0 when there is none.
float coordinate(const char* begin, std::size_t length) {
    char buffer[kCoordinateChars + 1];
    const std::size_t n = length < kCoordinateChars ? length : kCoordinateChars;
    std::memcpy(buffer, begin, n);
    buffer[n] = '\0';
    return static_cast<float>(std::strtod(buffer, nullptr));
}

bool readJsonText(std::string text, Json::Value& out, bool decode) {
    if (decode) AESDecode(text);
    return parseJsonText(text, out);
}

}  // namespace

bool parseJsonText(const std::string& text, Json::Value& out) {
    try {
        Json::Reader reader;
        if (reader.parse(text, out, true)) return true;
    } catch (const std::exception& e) {
        vorlan::log::warning(std::string("JSON text not read: ") + e.what());
    }
    // A failed parse may have filled part of the value, so it is reset.
    out = Json::Value();
    return false;
}

bool readJsonFrompath(const std::string& path, Json::Value& out, bool decode) {
    auto text = vorlan::files::read(vorlan::files::resourcePath(path));
    return readJsonText(text ? std::move(*text) : std::string(), out, decode);
}

bool readJsonFromWritepath(const std::string& name, Json::Value& out, bool decode) {
    return readJsonText(readdatafromwritepath(name.c_str()), out, decode);
}

std::string readdatafromwritepath(const char* name) {
    // The name is appended directly to the directory text; no separator is added here.
    auto text = vorlan::files::read(vorlan::files::writableDir() + name);
    return text ? std::move(*text) : std::string();
}

bool writedatatowritepath(const char* name, const char* text) {
    // A null text counts as an empty one.
    const std::string data = text ? text : "";
    const bool written = vorlan::files::writeAtomic(vorlan::files::writableDir() + name, data);
    if (!written || data.empty()) {
        VORLAN_ASSERT(false, "fwrite function returned zero value");
        return false;
    }
    vorlan::log::info("Writing file to writable path succeed.");
    return true;
}

std::string itoa(int value) {
    // The longest result, "-2147483648", needs 12 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

int replace(std::string& text, const std::string& search, const std::string& replacement) {
    if (search.empty()) return 0;
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(search, at)) != std::string::npos) {
        text.replace(at, search.size(), replacement);
        // Steps past the inserted text; otherwise replacing "a" by "aa" would never end.
        at += replacement.size();
        ++count;
    }
    return count;
}

vorlan::Vec2 pointset(const char* text) {
    if (text == nullptr) return {};
    const char* blank = std::strchr(text, ' ');
    if (blank == nullptr) return {coordinate(text, std::strlen(text)), 0.0f};
    const float x = coordinate(text, static_cast<std::size_t>(blank - text));
    // strtod skips leading blanks, so "120  45" still gives y = 45.
    const float y = coordinate(blank + 1, std::strlen(blank + 1));
    return {x, y};
}
