#pragma once
// The action button of an item detail pop-up, pressed as a player would: the tests of the hero and item
// screens and the played-through road all equip, take off and use things this way.
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/Widgets/EquipDetil.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

// The shown detail pop-up under root, or null.
inline EquipDetil* shownDetail(Node* root) {
    if (!root) return nullptr;
    EquipDetil* found = nullptr;
    if (auto* d = dynamic_cast<EquipDetil*>(root); d && d->visibleOnStage()) found = d;
    for (const auto& child : root->children())
        if (EquipDetil* below = shownDetail(child.get())) found = below;
    return found;
}

// Presses the action button of the open detail pop-up; answers its caption, or "" (a failure) when none
// with a button is open.
inline std::string pressDetail(Player& player, Node* root) {
    EquipDetil* detail = shownDetail(root);
    if (!detail || !detail->lb_menuname || !detail->lb_menuname->visibleOnStage()) {
        ADD_FAILURE() << "no item detail with a button is open";
        return {};
    }
    const std::string caption = detail->lb_menuname->text();
    player.tapAt(Player::middle(*detail->lb_menuname));
    return caption;
}

}  // namespace vorlan::testing
