#pragma once

namespace vorlan::content {

class Build;

// The animations the battle maps name under "animation/": the small enemy figures
// animation/littleEnemy/little_enemy_N (the standing monster figure BN of content/figures) and the maps'
// effects of content/effects that name a "copyTo" path (such as animation/other/taskEnemyHalo). Each copy
// gets frame names of its own, so that releasing the battle atlases never takes a map's frames with them.
void buildMapAnimations(Build& build);

}  // namespace vorlan::content
