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
    bool moving = false;
    bool mirrored = false;

  private:
    Json::Value standdata_;
    Json::Value rundata_;
    AniSprite* figure_ = nullptr;
};
