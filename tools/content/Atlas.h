#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "tools/content/Image.h"

namespace vorlan::content {

// One picture to place on an atlas under its frame name (such as "goods_quality_3.png").
struct AtlasPicture {
    std::string frameName;
    Image image;
};

// Packs the pictures onto one page and writes "<base>.png" and "<base>.atlas" (JSON: the picture's file
// name and each frame's [x, y, width, height] in pixels from the top left). Answers an error, or empty.
std::string writeAtlas(const std::vector<AtlasPicture>& pictures, const std::string& base);

// Writes a finished page as "<base>.png" and its index as "<base><indexExtension>" (the index's "picture"
// names the page's file). Answers an error, or empty.
std::string writePage(const Image& page, const std::string& base, const std::string& indexExtension,
                      Json::Value index);

}  // namespace vorlan::content
