#pragma once
#include <string>

#include "tools/content/Puppet.h"

namespace vorlan::content {

// The second puppet template: sea beasts and monsters drawn after the look's `kind`, in its colours
// (`coat` is the hide or shell, `trim` the belly, spots and eyes' glow, `skin` the limbs). They move with
// the same motions as the humanoids. Answers an error for an unknown kind, or empty.
std::string beastRig(const Look& look, Rig& out);

}  // namespace vorlan::content
