#pragma once
// What the strengthening and gift-house tests share: where every owned item lies, and a seeded tapper
// that mostly presses what is on screen (buttons, item icons, hero portraits) and sometimes taps anywhere.
#include <map>
#include <random>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "engine/scene/Scene.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

// Every owned item counted by the places it lies in: the bag lists, every hero's slots and the gems in
// the pieces. An item in two places counts 2; a lost one is missing.
inline std::map<const void*, int> itemPlaces(GameData& data) {
    std::map<const void*, int> seen;
    auto add = [&seen](const void* item) {
        if (item) ++seen[item];
    };
    auto addPiece = [&add](const EquipObj* piece) {
        add(piece);
        if (piece) add(piece->getgem());
    };
    for (const auto& p : data.equipvec) addPiece(p.get());
    for (const auto& p : data.gemvec) add(p.get());
    for (const auto& p : data.baowuvec) add(p.get());
    for (const auto& p : data.yuansuvec) add(p.get());
    for (const auto& p : data.guoshivec) add(p.get());
    for (const auto& p : data.shizhuangvec) add(p.get());
    for (const auto* list : {&data.actorvec, &data.actorcangkuvec}) {
        for (const auto& hero : *list) {
            for (int slot = 1; slot <= ActorObj::kEquipSlots; ++slot) addPiece(hero->getEquip(slot));
            for (int type = 1; type <= ActorObj::kBaowuSlots; ++type) add(hero->getBaowu(type));
            for (int type = 1; type <= ActorObj::kYuansuSlots; ++type) add(hero->getYuansu(type));
            for (int slot = 1; slot <= 3; ++slot) add(hero->getEmo(slot));
            add(hero->getshizhuang());
        }
    }
    return seen;
}

// A seeded tapper: three taps in four press the middle of something that takes touches and shows on
// screen (a menu item, an item icon or a hero portrait), the rest land anywhere on the 1024 x 660 screen.
class RandomTapper {
  public:
    explicit RandomTapper(unsigned seed) : dice_(seed) {}

    void tap(Player& player) {
        std::vector<Node*> targets;
        collect(Director::shared().runningScene(), targets);
        std::uniform_real_distribution<float> x(0, 1024), y(0, 660), jitter(-12, 12);
        if (!targets.empty() && std::uniform_int_distribution<int>(0, 3)(dice_) != 0) {
            Node* target = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(dice_)];
            const bool centred = dynamic_cast<IconItem*>(target) != nullptr;
            const Vec2 at = centred ? target->toWorld({0, 0}) : Player::middle(*target);
            player.tapAt({at.x + jitter(dice_), at.y + jitter(dice_)});
        } else {
            player.tapAt({x(dice_), y(dice_)});
        }
    }

  private:
    static void collect(Node* node, std::vector<Node*>& out) {
        if (!node || !node->running() || !node->visibleOnStage()) return;
        if (dynamic_cast<MenuItem*>(node) || dynamic_cast<IconItem*>(node) || dynamic_cast<IconHero*>(node))
            out.push_back(node);
        for (const auto& child : node->children()) collect(child.get(), out);
    }
    std::mt19937 dice_;
};

}  // namespace vorlan::testing
