#pragma once
#include <array>
#include <string>
#include <vector>

#include <json/json.h>

#include "tools/content/Atlas.h"

namespace vorlan::content {

// How one figure looks: the puppet template drawn in its own colours and gear, so that every hero, foe
// and townsman is told apart at a glance while all share one way of moving. Every key is optional; an
// absent key keeps the default below.
struct Look {
    // "humanoid" (the default) or "beast"; a beast is drawn after its `kind`.
    std::string templ = "humanoid";
    // Beasts: crab, octopus, serpent, golem, jelly, bird, fish, ghost, and the sea folk drawn on the humanoid
    // frame: shark (a shark-man) and skeleton (a skeleton sailor).
    std::string kind;
    std::string skin = "#e8b98a";
    std::string hair = "#3a2612";
    std::string coat = "#1d4e7a";
    std::string trim = "#c89b3c";
    std::string trousers = "#4a2c17";
    std::string shirt = "#efe6d2";
    // tricorn, bicorne, plumed, bandana, hood, crown, helm, horns, turban, straw, cap, tophat, none
    std::string hat = "tricorn";
    std::string hatColour = "#2b1a10";
    // sabre, axe, staff, pistol, claws, spear, hook, musket, trident, lute, dagger, anchor, hammer, fan, fist
    std::string weapon = "sabre";
    // In the other hand: none, shield, lantern, pistol, dagger, bottle
    std::string offhand = "none";
    std::string hairStyle = "short";  // short, long, ponytail, mohawk, braids, wild, bald
    std::string coatStyle = "coat";   // coat, vest, robe, armour, bare, ribs
    std::string build = "normal";     // slim, normal, stout
    std::string legs = "boots";       // boots, pegleg, bare
    std::string face = "human";       // human, skull, shark
    std::string sash;                 // a colour: a sash about the waist in place of the belt
    std::string cape;                 // a colour: a cape behind the shoulders
    bool beard = false;
    bool moustache = false;
    bool eyePatch = false;
    float size = 1.0f;  // 1 is a grown sailor; monsters may be larger or smaller
};

// Reads a look from JSON; absent keys keep the defaults.
Look readLook(const Json::Value& doc);

// A finished figure: its part pictures (for its atlas) and one frame file per action.
struct Puppet {
    std::vector<AtlasPicture> parts;
    // Action name to its frame file: "stand", "walk", "attacks" (the normal attack), "rageskill", "beattack",
    // "block", "jump". Each is an array of layers, each an array of frames {name, position, scale, rotation,
    // alpha, isKeyFrame}.
    std::vector<std::pair<std::string, Json::Value>> actions;
};

// Draws the figure's parts under names that start with `prefix` (frame names are unique across atlases)
// and builds every action's frames. Answers an error, or empty.
std::string buildPuppet(const Look& look, const std::string& prefix, Puppet& out);

// Fighters stand 130 apart in a battle's columns, and a fighter's hp and rage bars reach 37 above its
// figure's height: no battle figure is taller than this, so no bar covers the fighter above.
constexpr int kTallestFighter = 93;

// The size (as `Look::size`) at which the figure is drawn for battle: never larger than its own, smaller
// the taller the figure, and never taller than kTallestFighter. Its other figures (the town's, the
// story's) keep its own size.
float battleSize(const Look& look);

// The figure's standing body at its look's size, its feet on the bottom edge. Answers an error, or empty.
std::string drawStandingBody(const Look& look, Image& out);

// A round portrait of the figure's head and shoulders, 96 × 96.
std::string drawPortrait(const Look& look, Image& out);

// How a figure strikes: swinging a blade or a limb, thrusting a point, firing, or casting.
enum class Strike { Swing, Thrust, Shoot, Cast };

// The pictures of one figure and where its limbs hang: what a template (humanoid or beast) draws, and
// what the shared motions move. All sizes are in the picture's own units at size 1; the parts are drawn
// `size` times larger. The body's feet are on the bottom edge of its picture; a limb picture is a square
// with its pivot at the centre, so turning it turns the limb about its joint.
//
// Enemies play the same frames mirrored, and the player mirrors positions but not turns. So the figure
// never relies on a layer's turn for a pose: each lean of the body and each angle of a limb is a picture
// of its own (drawn turned), and a layer is turned only by the few degrees between two such pictures.
struct Rig {
    int bodyW = 90;
    int bodyH = 140;
    int backSize = 128, frontSize = 128;  // sides of the limb squares
    float backX = -7, backY = 78;         // pivots of the back and front limb, from the feet
    float frontX = 9, frontY = 78;
    // Turns of the limbs, clockwise degrees from the way they are drawn: at rest, wound up before a
    // blow, at the end of the blow, raised to guard, and aimed (for firing and casting).
    float restBack = 8, restFront = -12;
    float windBack = -30, windFront = 150;
    float strikeBack = 40, strikeFront = 300;
    float guardBack = 60, guardFront = 225;
    float aimFront = -90;
    float thrust = 30;  // how far a thrust pushes the front limb forward
    float reach = 46;   // how far in front of the front pivot a blow lands
    Strike strike = Strike::Swing;
    std::array<std::string, 4> body;  // SVG content in body units: standing, the two strides, crouched
    std::string back, front;          // SVG content of the limbs in their squares' units
    std::string portrait;             // SVG fragment in the body's units drawn on the portrait
    float portraitX = 45, portraitY = 40, portraitZoom = 1.48f;  // centre and zoom of the portrait
};

// The humanoid rig of a look (the beast template hands its sea folk to it).
Rig humanoidRig(const Look& look);

// "#rrggbb" scaled toward black (f < 1) or white (f > 1); other colour forms are kept as they are.
std::string shade(const std::string& hex, float f);

}  // namespace vorlan::content
