#pragma once
#include <string>

#include <json/json.h>

namespace vorlan::content {

// A bitmap font drawn at build time: a few characters in one face with a vertical gradient fill and an
// outline, packed on one picture with a ".fnt" file of glyph rectangles (the scene's bitmap-font format).
// The source names its characters, size, colours and face:
// {"chars": "0123456789+-", "size": 30, "top": "#fff3a0", "bottom": "#e05a1e",
//  "outline": "#3a1206", "outlineWidth": 3, "face": "DejaVu Sans", "bold": true}
// Writes "<base>.png" and "<base>.fnt"; answers an error, or empty.
std::string writeBitmapFont(const Json::Value& source, const std::string& base);

}  // namespace vorlan::content
