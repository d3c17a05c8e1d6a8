#pragma once
// Small helpers of the town's walkers: file names from patterns, and atlas registration.
#include <cstdio>
#include <string>

#include "engine/scene/Scene.h"

namespace town {

inline std::string format(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

inline std::string format(const char* pattern, const std::string& s) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, s.c_str());
    return text;
}

inline void registerAtlas(const std::string& path) {
    vorlan::SpriteFrameCache::shared().addAtlas(path);
}

}  // namespace town
