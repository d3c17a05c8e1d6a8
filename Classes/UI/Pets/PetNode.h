#pragma once
// PetNode: one pet of the pet list wandering on the pet island. Every three seconds it decides at random
// whether to walk to a new point of the island; it faces the way it walks, is drawn in front of the pets
// that stand higher, shows its name, level and an in-use tag, posts "showpet" when its name is tapped and
// removes itself when its pet goes to the warehouse ("petruku").
#include <json/json.h>

#include <any>

#include "engine/scene/Scene.h"

class AniSprite;
class PetObj;

class PetNode : public vorlan::Node {
  public:
    // A decision comes after this many seconds.
    static constexpr float kDecisionTime = 3;
    // Walk speed in points a second.
    static constexpr float kSpeed = 100;
    // Walk targets and the page's placing: x from kLeft for kWidth, y from 0 for kHeight.
    static constexpr int kLeft = 200, kWidth = 600, kHeight = 280;
    // The side of the square above the name label's corner that takes the tap.
    static constexpr float kTapSide = 100;
    // Cache ids of the two animations.
    static constexpr int kStandId = 1, kRunId = 2;

    static vorlan::Ptr<PetNode> create();
    ~PetNode() override;

    // Builds the node for a pet and starts it.
    void setdata(PetObj* pet);
    // "showpeteq": the in-use tag shows exactly when the pet's slot holds this pet.
    void showeq(const std::any& object);
    // "petruku" (ruku: into storage): leaves the island when the stored pet is this one.
    void ruku(const std::any& object);
    // juece: one walk decision.
    void juece();
    void setstand();
    // Anchors the name and the tag under the feet, lifted where the island's bottom edge is near.
    void hangtags();
    void update(float dt) override;

    // A random point of the island, x drawn first.
    static vorlan::Vec2 randomPlace();

    vorlan::Label* lb_eq = nullptr;  // "装备中"
    PetObj* pet = nullptr;
    bool moving = false;
    float timer = 0;
    bool faceleft = false;
    Json::Value standjson;
    Json::Value runjson;
    AniSprite* ani = nullptr;

  private:
    vorlan::Label* name_ = nullptr;  // the name and level, "%sLV.%d"
};
