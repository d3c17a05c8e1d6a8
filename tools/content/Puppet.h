#pragma once
#include <string>
#include <vector>

#include <json/json.h>

#include "tools/content/Atlas.h"

namespace vorlan::content {

// How one figure looks: the puppet template drawn in its own colours and gear, so that every hero, foe
// and townsman is told apart at a glance while all share one way of moving.
struct Look {
    std::string skin = "#e8b98a";
    std::string hair = "#3a2612";
    std::string coat = "#1d4e7a";
    std::string trim = "#c89b3c";
    std::string trousers = "#4a2c17";
    std::string hat = "tricorn";  // tricorn, bandana, hood, crown, helm, none
    std::string hatColour = "#2b1a10";
    std::string weapon = "sabre";  // sabre, axe, staff, pistol, claws, spear
    bool beard = false;
    float size = 1.0f;  // 1 is a grown sailor; monsters may be larger or smaller
};

// Reads a look from JSON; absent keys keep the defaults.
Look readLook(const Json::Value& doc);

// A finished figure: its part pictures (for its atlas) and one frame file per action.
struct Puppet {
    std::vector<AtlasPicture> parts;
    // Action name ("stand", "attack", "rageskill", "beattack", "block", "jump", "walk") to its frame file:
    // an array of layers, each an array of frames {name, position, scale, rotation, alpha, isKeyFrame}.
    std::vector<std::pair<std::string, Json::Value>> actions;
};

// Draws the figure's parts under names that start with `prefix` (frame names are unique across atlases)
// and builds every action's frames. Answers an error, or empty.
std::string buildPuppet(const Look& look, const std::string& prefix, Puppet& out);

// A round portrait of the figure's head and shoulders, 96 × 96.
std::string drawPortrait(const Look& look, Image& out);

}  // namespace vorlan::content
