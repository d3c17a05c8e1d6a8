#pragma once
// The figures that walk the town map draw themselves with key-frame animations.
#include <json/json.h>

#include <string>

#include "engine/scene/Scene.h"

class AniSprite;

// Loads a plain JSON frame file of the resources; a missing or damaged one gives a null value.
Json::Value readTownJson(const std::string& path);

// PlayerSprite: the player's figure. Children, back to front: mount body, figure, mount head.
class PlayerSprite : public vorlan::Node {
  public:
    static constexpr int kRun = 1;
    static constexpr int kStand = 2;
    static vorlan::Ptr<PlayerSprite> create();
    PlayerSprite();

    // Rebuilds every part from the current leader and mount; ends standing, facing right. The leader
    // rides only while the mount is shown and the rider table names a rider for it; else he walks.
    void refresh();
    // chaneani: change animation; plays the key on the figure and, while riding, on the mount parts.
    void chaneani(int key, bool mirrored);
    bool riding() const { return riding_; }
    AniSprite* figure() const { return figure_; }

  private:
    void buildOnFoot(const std::string& action);
    void buildRider(int rider, int body, int head);
    AniSprite* figure_ = nullptr;
    AniSprite* mounthead_ = nullptr;
    AniSprite* mountbody_ = nullptr;
    bool riding_ = false;
};
