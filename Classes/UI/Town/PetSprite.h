#pragma once
#include <json/json.h>

#include "engine/scene/Scene.h"

class AniSprite;
class PetObj;

// PetSprite: a pet in use walking behind the figure.
class PetSprite : public vorlan::Node {
  public:
    static vorlan::Ptr<PetSprite> create();
    void setdata(PetObj* pet);
    void setmove();
    void setstand();
    // How far behind its spot the pet is drawn, on the side away from where it faces: a pet that stands
    // where the leader stands is shown at his heel, not over his legs.
    void setheel(float heel);
    bool moving = false;
    bool mirrored = false;

  private:
    void placefigure();
    float heel_ = 0;
    Json::Value standdata_;
    Json::Value rundata_;
    AniSprite* figure_ = nullptr;
};
