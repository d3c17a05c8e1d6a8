/*
 * Plays layered frame animations by rewriting one reused sprite per layer at each step. setdata
 * picks or makes the kept copy of the file, builds the sprites, finds the key frames and shows
 * frame 0. From then on updateani does the stepping, called by the scheduled update or by an owner
 * that reacts to the key frames; both advance the same curframe_ and elapsed_. current_ points
 * into cache_ and layers_ at child sprites, so clearjson drops these pointers before what they
 * point at.
 */
#include "Classes/UI/Widgets/AniSprite.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/CommonHelper.h"
#include "engine/scene/JsonRead.h"

using namespace vorlan;

namespace {

// The layers measured for the figure's size.
constexpr Json::ArrayIndex kUpperLayer = 2;
constexpr Json::ArrayIndex kLowerLayer = 1;
constexpr float kOpaque = 255.0f;

// Layer i of an animation, or null when there is none.
const Json::Value* layerOf(const Json::Value& anim, Json::ArrayIndex i) {
    if (!anim.isArray() || i >= anim.size() || !anim[i].isArray()) return nullptr;
    return &anim[i];
}

// Frame f of a layer, or null when the layer is shorter or the frame is no object.
const Json::Value* frameOf(const Json::Value* layer, int f) {
    if (!layer || f < 0 || static_cast<Json::ArrayIndex>(f) >= layer->size()) return nullptr;
    const Json::Value& frame = (*layer)[static_cast<Json::ArrayIndex>(f)];
    return frame.isObject() ? &frame : nullptr;
}

// A frame's picture name; empty when it has none.
std::string nameOf(const Json::Value* frame) {
    return frame ? json::text(*frame, "name") : std::string();
}

// Opacity on 0..255 from a float: truncated to an integer and kept to its low 8 bits.
std::uint8_t lowByte(float value) {
    if (!std::isfinite(value)) return 0;
    // Casting a float outside the range of long long is undefined, hence the clamp. Values past
    // 255 wrap rather than saturate: 1.5 * 255 = 382.5 becomes 382, whose low byte is 126.
    const double clamped = std::clamp(static_cast<double>(value), -1e15, 1e15);
    return static_cast<std::uint8_t>(static_cast<unsigned long long>(static_cast<long long>(clamped)) &
                                     0xFFu);
}

}  // namespace

AniSprite::AniSprite() = default;

AniSprite::~AniSprite() {
    clearjson();
}

Ptr<AniSprite> AniSprite::create() {
    return makeNode<AniSprite>();
}

void AniSprite::setdata(const Json::Value& data, bool loop, bool flip, bool autoplay, int id) {
    unscheduleUpdate();
    keyframes_.clear();
    auto& kept = cache_[id];
    // A kept copy wins over data: for an id seen before, the layers come from the old copy while
    // findKeyFrames reads data, so on one node an id must stand for one animation.
    if (!kept) kept = std::make_unique<Json::Value>(data);
    current_ = kept.get();
    curframe_ = 0;
    // Starting with a full frame time lets the updateani call below pass its threshold: 0.03f is
    // slightly less than the double 0.03, so one kFrameTime alone would show nothing.
    elapsed_ = kFrameTime;
    loop_ = loop;
    layers_.clear();
    removeAllChildren();
    measure();
    findKeyFrames(data);
    flip_ = flip;

    // The longest layer sets the length; shorter ones show the empty frame past their end. The
    // fallback key frame below needs this count: 10 frames give index 8, while a single frame
    // gives -1, which no frame matches.
    framecount_ = 0;
    if (current_->isArray()) {
        for (Json::ArrayIndex i = 0; i < current_->size(); ++i) {
            layers_.push_back(addChild(Sprite::create()));
            const Json::Value* layer = layerOf(*current_, i);
            framecount_ = std::max(framecount_, layer ? static_cast<int>(layer->size()) : 0);
        }
    }
    // Without a marked key frame the last but one frame is the moment of the hit.
    if (keyframes_.empty()) keyframes_.push_back(framecount_ - 2);
    if (autoplay) scheduleUpdate();
    // Frame 0 shows at once; the first tick shows it again.
    updateani(kFrameTime);
    // The step above moved on and its result is dropped; going back to 0 lets the first tick
    // report a key frame at frame 0.
    curframe_ = 0;
}

// Needs the atlas frames in the cache already: a picture not found counts as (0, 0). Equal heights
// go to the lower layer.
void AniSprite::measure() {
    anisize = {0, 0};
    auto sizeOf = [](const std::string& name) {
        const SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::shared().find(name);
        return frame ? frame->size() : Size{0, 0};
    };
    std::string name;
    Size upper{0, 0}, lower{0, 0};
    if (const Json::Value* frame = frameOf(layerOf(*current_, kUpperLayer), 0)) {
        name = nameOf(frame);
        upper = sizeOf(name);
    }
    if (const Json::Value* frame = frameOf(layerOf(*current_, kLowerLayer), 0)) {
        name = nameOf(frame);
        lower = sizeOf(name);
    }
    anisize = upper.height > lower.height ? upper : lower;
}

void AniSprite::findKeyFrames(const Json::Value& data) {
    const Json::Value* layer = layerOf(data, 0);
    if (!layer) return;
    for (Json::ArrayIndex i = 0; i < layer->size(); ++i) {
        const Json::Value& frame = (*layer)[i];
        if (frame.isObject() && json::integer(frame, "isKeyFrame", 0) == 1)
            keyframes_.push_back(static_cast<int>(i));
    }
}

void AniSprite::showFrame(Sprite& sprite, const Json::Value* frame) {
    const std::string name = nameOf(frame);
    if (name.empty()) {
        const SpriteFrame* empty = SpriteFrameCache::shared().find(kEmptyFrame);
        sprite.setFrame(empty ? *empty : SpriteFrame{});
        sprite.setOpacity(0);
        return;
    }
    sprite.setFrame(name);
    const Json::Value& alpha = (*frame)["alpha"];
    const float opaque = alpha.isNumeric() ? alpha.asFloat() : kOpaque;
    sprite.setOpacity(lowByte(touming_ * opaque));
    const Vec2 scale = pointset(json::text(*frame, "scale").c_str());
    sprite.setScale(scale.x, scale.y);
    Vec2 position = pointset(json::text(*frame, "position").c_str());
    sprite.setRotation(json::number(*frame, "rotation", 0));
    sprite.setFlipX(flip_);
    if (flip_) position.x = -position.x;
    sprite.setPosition(position);
}

int AniSprite::updateani(float dt) {
    elapsed_ += dt;
    if (static_cast<double>(elapsed_) < 0.03) return kNothing;
    elapsed_ = 0;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Json::Value* layer = layerOf(*current_, static_cast<Json::ArrayIndex>(i));
        showFrame(*layers_[i], frameOf(layer, curframe_));
    }
    int result =
        std::find(keyframes_.begin(), keyframes_.end(), curframe_) != keyframes_.end() ? kKeyFrame : kNothing;
    ++curframe_;
    // When the last frame is also a key frame, a run without loop reports kEnded for it and a
    // looping one kKeyFrame.
    if (curframe_ >= framecount_) {
        if (loop_) {
            curframe_ = 0;
        } else {
            result = kEnded;
        }
    }
    return result;
}

void AniSprite::update(float dt) {
    if (updateani(dt) != kEnded || loop_) return;
    if (endfunc) endfunc();
    if (autoclean_) removeFromParent();
}

void AniSprite::clearjson() {
    unscheduleUpdate();
    layers_.clear();
    removeAllChildren();
    current_ = nullptr;
    framecount_ = 0;
    cache_.clear();
}

Ptr<AniSprite> createanisprite(const std::string& name, bool loop, bool flip, bool autoplay, int id) {
    auto node = AniSprite::create();
    SpriteFrameCache::shared().addAtlas(name + ".plist");
    Json::Value file;
    // A failed read leaves a null value: setdata then makes no layers and framecount_ is 0, so a
    // run without loop ends on its first full step.
    if (!readJsonFrompath(name + ".json", file, false)) file = Json::Value();
    node->setdata(file, loop, flip, autoplay, id);
    return node;
}
