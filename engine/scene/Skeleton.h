#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace vorlan {

// A small skeletal player (the busy overlay's spinner): bones with rotation, translation and scale keys,
// and slots that show atlas frames on the bones. Files in our own format (docs/formats.md). A missing or
// damaged file is logged once and shows nothing.
class SkeletonNode : public Node {
  public:
    SkeletonNode();
    ~SkeletonNode() override;
    static Ptr<SkeletonNode> create(const std::string& skeletonFile, const std::string& atlasFile,
                                    float scale = 1);
    bool loaded() const { return data_ != nullptr; }
    // Plays the named animation on a track (only track 0 is played); false when there is none.
    bool setAnimation(int track, const std::string& name, bool loop);
    const std::string& animation() const { return current_; }
    void update(float dt) override;

    struct Data;

  private:
    void pose();
    std::shared_ptr<const Data> data_;
    std::vector<Node*> bones_;
    std::string current_;
    bool loop_ = false;
    float time_ = 0;
};

}  // namespace vorlan
