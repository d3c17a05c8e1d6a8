#pragma once
#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// AniSprite: the one animation player of the game. Every moving figure and effect (fighters, hits, skills,
// buffs, projectiles, walkers, pets, mounts, one-shot effects) plays a key-frame animation from a JSON frame
// file whose pictures are frames of an atlas: one sprite child per layer gets its picture, place, scale,
// turn and opacity frame by frame. It reports key frames (where a hit lands) and the end of a run that does
// not loop, and removes itself when a self-driven run ends (autoclean). It either drives itself (autoplay)
// or is driven by updateani from a screen that reacts to the key frames. Parsed files are kept per node
// under the caller's cache id, so switching between animations copies each file once.
class AniSprite : public vorlan::Node {
  public:
    // What updateani reports.
    enum Step : int { kNothing = 0, kKeyFrame = 1, kEnded = 2 };
    // One frame lasts at least this long; time beyond it is dropped.
    static constexpr float kFrameTime = 0.03f;
    // The frame a layer shows when it has none.
    static constexpr const char* kEmptyFrame = "emptyFrame.png";

    AniSprite();
    ~AniSprite() override;
    static vorlan::Ptr<AniSprite> create();

    // (Re)loads an animation and shows its frame 0. An id used before on this node reuses the copy kept
    // under it; key frames are always read from data.
    void setdata(const Json::Value& data, bool loop, bool flip, bool autoplay, int id);
    // Advances by dt seconds: kKeyFrame when the frame just shown is a key frame, kEnded when a run that
    // does not loop has just shown its last frame, else kNothing.
    int updateani(float dt);
    void update(float dt) override;

    // touming: the opacity factor over every layer (1.0 by default), shown from the next frame.
    void settouming(float factor) { touming_ = factor; }
    float gettouming() const { return touming_; }
    void setautoclean(bool on) { autoclean_ = on; }
    // Stops, removes the layers and forgets every kept file; the node needs setdata before it plays again.
    void clearjson();

    int framecount() const { return framecount_; }
    int currentframe() const { return curframe_; }
    const std::vector<int>& keyframes() const { return keyframes_; }
    const std::vector<vorlan::Sprite*>& layers() const { return layers_; }
    int cached() const { return static_cast<int>(cache_.size()); }

    // The picture size of frame 0 of layer 2 or layer 1, whichever is taller; (0, 0) when neither has one.
    // Figures place their bars and effects above it.
    vorlan::Size anisize;
    // Run once when a self-driven run that does not loop ends.
    std::function<void()> endfunc;

  private:
    void measure();
    void findKeyFrames(const Json::Value& data);
    void showFrame(vorlan::Sprite& sprite, const Json::Value* frame);

    int framecount_ = 0;
    float touming_ = 1.0f;
    bool autoclean_ = true;
    std::map<int, std::unique_ptr<Json::Value>> cache_;
    float elapsed_ = 0;
    bool loop_ = false;
    bool flip_ = false;
    int curframe_ = 0;
    const Json::Value* current_ = nullptr;
    std::vector<int> keyframes_;
    std::vector<vorlan::Sprite*> layers_;
};

// createanisprite: loads the atlas "<name>.plist" and the frame file "<name>.json" (plain JSON) and answers
// a node playing it, not yet added to any parent.
vorlan::Ptr<AniSprite> createanisprite(const std::string& name, bool loop, bool flip, bool autoplay, int id);
