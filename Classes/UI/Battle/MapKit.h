#pragma once
// What the battle maps share (the campaign copy map, the nightmare copy map and the prison tower): the
// small enemy figures that open the pre-battle panel when touched, the bouncing arrow, the map's
// background halves and the copy files.
#include <json/json.h>

#include <functional>
#include <string>

#include "Classes/UI/Widgets/AniSprite.h"
#include "engine/scene/JsonRead.h"
#include "engine/scene/Scene.h"

namespace mapkit {

// A figure is touched where, in its own coordinates with this added to x, the touch lies in the square
// (0, 0, kHitSide, kHitSide).
inline constexpr float kHitShift = 40;
inline constexpr float kHitSide = 80;
// Opacity factors that lock a figure: an army still ahead, and one already beaten on a nightmare map.
inline constexpr float kAhead = 0.5f;
inline constexpr float kBeaten = 0.99f;
// The arrows stand this far above the figure they point at, at half size, above everything on the map.
inline constexpr float kArrowRise = 100;
inline constexpr float kArrowScale = 0.5f;
inline constexpr int kArrowZ = 9999;
inline constexpr const char* kBlueArrow = "copyBg/blue_row.png";
inline constexpr const char* kYellowArrow = "copyBg/yellow_row.png";
inline constexpr const char* kHalo = "animation/other/taskEnemyHalo";

// The small enemy figure number n ("animation/littleEnemy/little_enemy_<n>"), looping.
vorlan::Ptr<AniSprite> littleEnemy(int n);
// The figure number of a copy file's "anim": the text after the first "/" (all of it without one), in
// decimal; 0 when it is no number.
int animNumber(const Json::Value& anim);
// Whether a touch takes this figure: inside its square, the figure shown and at full opacity factor.
bool hits(const AniSprite& figure, vorlan::Vec2 world);
// Gives the figure its own swallowing listener: a touch that hits it runs `open`; any other goes on.
void arm(AniSprite& figure, std::function<void()> open);
// Up by 30 in half a second, down again, for ever.
std::unique_ptr<vorlan::Action> bounce();
// A picture the maps name as ".jpg": the pictures are built as PNG under the same name.
vorlan::Ptr<vorlan::Sprite> picture(const std::string& path);
// The copy file "Data/copy/copy_<id>.json"; an empty object when it is missing or damaged.
Json::Value copyFile(int copyId);
// The members of a table entry by id in decimal; null when the table or entry is missing.
const Json::Value& entry(const Json::Value& table, int id);
// Leaving a map releases the battle animation atlases and the pictures nothing uses any more.
void releaseBattleFrames();

}  // namespace mapkit
