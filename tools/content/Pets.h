#pragma once
#include <filesystem>

namespace vorlan::content {

class Build;

// Whether a figure source belongs to the pets and mounts step (content/figures/pets.json and
// mounts.json), which the people and beasts of the battle figures leave alone.
bool petFigureSource(const std::filesystem::path& file);

// The companions' figures, drawn from parts:
//   content/figures/pets.json   {"pet_A": FIGURE} becomes animation/pet/pet_A_stand|run (.atlas, .json);
//   content/figures/mounts.json {"M": FIGURE} becomes animation/mounts/M_stand|run (.atlas, _.json), the
//                               body and head of a mount, and its "riders" entry seats each leader:
//                               every rider number of the rider table becomes animation/mounts/N_stand|run
//                               (.atlas, .json), the leader's figure seated at the saddle of that place.
// A FIGURE is {"frames": {"stand": n, "run": n}, "bob": {"stand": a, "run": a}, "shadow": [w, h] (optional),
// "parts": [PART, ...]}; a PART is {"name", "size": [w, h], "at": [x, y] (its pivot from the feet, y up),
// "svg": content drawn about its pivot (SVG units, y down), "stand": MOTION, "run": MOTION}; a MOTION is
// {"bob": a, "swing": degrees, "sway": a, "phase": 0..1, "lift": a}, every key optional. Layer 0 is the
// shadow, then the parts in order; the whole figure bobs by the action's "bob", each part adds its own.
// A mount part of the tables without a figure, a rider of a leader without a figure, or a pet of the pet
// table without one fails the build.
void buildPetsAndMounts(Build& build);

}  // namespace vorlan::content
