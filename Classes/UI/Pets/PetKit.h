#pragma once
// The pieces the pet screens share: the six bars made from their pictures and filled as "value/maximum",
// the quality colour of a pet, and a pet-skill icon whose tap opens the skill's detail pop-up.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

class DT_PetSkill;
class PetObj;

namespace petkit {

// The order in which the screens turn their bar pictures into bars.
enum Bar : int { BAR_EXP, BAR_JEXP, BAR_MANLI, BAR_ZHIHUI, BAR_LINGMIN, BAR_TIZHI, BAR_COUNT };
using Bars = std::array<vorlan::ProgressBar*, BAR_COUNT>;
using BarLabels = std::array<vorlan::Label*, BAR_COUNT>;

// Prefixes of the experience and evolution-experience texts.
inline constexpr const char* kExpPrefix = "EX:";
inline constexpr const char* kJExpPrefix = "PR:";

// Replaces a bar picture by a bar that fills from the left, at the picture's place in its parent; the
// picture leaves its parent. A null picture gives a null bar.
vorlan::ProgressBar* makeBar(vorlan::Sprite* picture);
// Fills a bar with value of maximum (0 when the maximum is 0) and writes "<prefix><value>/<maximum>".
void fillBar(vorlan::ProgressBar* bar, vorlan::Label* label, const char* prefix, int value, int maximum);
// Fills the six bars of a pet: experience, evolution experience, then its four aptitudes.
void fillBars(const Bars& bars, const BarLabels& labels, const PetObj& pet);
// The percentage a bar shows: value / maximum * 100, 0 when the maximum is 0.
float percentOf(int value, int maximum);

// The pet's name colour, by its quality.
vorlan::Color3B qualityColour(const PetObj& pet);

// Puts a plate behind a label that stands on a picture, so that its text reads on any ground: a light
// plate under dark text, a dark one under light text. The plate is the label's child, drawn behind it.
void addPlate(vorlan::Label& label);

// "animation/pet/pet_<action>_stand", the pet's standing figure (the atlas and frames share the name).
std::string standName(int action);
std::string runName(int action);

// The picture file of a pet skill, "icon/petSkill/<icon>".
std::string skillIconPath(const DT_PetSkill& skill);

// Adds the picture of a pet skill to parent at a place, with a tap area that does not swallow: a touch
// that begins inside the picture calls onTap with the icon and is claimed. The call is made only while
// the icon is on stage and visible, so an icon of a hidden panel takes no taps.
vorlan::Sprite* addSkillIcon(vorlan::Node& parent, const DT_PetSkill& skill, vorlan::Vec2 at,
                             std::function<void(vorlan::Sprite& icon)> onTap);

}  // namespace petkit
