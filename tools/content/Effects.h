#pragma once
#include <string>

#include <json/json.h>

#include "tools/content/Atlas.h"

namespace vorlan::content {

class Build;

// One effect of content/effects/*.json: a shape of a kind drawn in the campaign's colours and moved,
// scaled and faded frame by frame. Kinds: slash, burst, bolt, splash, sparkle, shield, glow, orb (a
// projectile), icon (a small looping buff badge with a symbol).
struct EffectLook {
    std::string kind = "burst";
    std::string colour = "#f0d27a";
    std::string accent = "#ffffff";
    std::string symbol = "star";  // icons: up, down, cross, drop, star, ring, stun, x, flame, shield
    int size = 120;               // picture size in pixels
    int frames = 12;
    int key = 5;  // the frame where the hit lands (never the last)
};

EffectLook readEffectLook(const Json::Value& doc);

// The effect's pictures (frame names start with the effect's name) and its frame file. Answers an
// error, or empty.
std::string buildEffect(const std::string& name, const EffectLook& look, std::vector<AtlasPicture>& pictures,
                        Json::Value& frames);

// content/effects/*.json: {"NAME": {look}, ...} becomes effectFinal/NAME.atlas with effectFinal/NAME_.json.
void buildEffects(Build& build);

}  // namespace vorlan::content
