/*
 * Loads a skeleton from JSON and plays its animations by moving a tree of nodes. create reads the
 * file into Data, makes a node for each bone under its parent's node and hangs the slots' sprites
 * on them. From then on update advances the time and pose writes the values for that time into the
 * bone nodes. bones_ and Data's bones share one order, so an index found while reading serves for
 * the nodes too.
 */
#include "engine/scene/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Caches.h"
#include "engine/scene/JsonRead.h"
#include "engine/scene/Sprite.h"

namespace vorlan {

// Names from the file are turned into bone indexes once, on reading. A parent's index is always
// lower than its child's, with -1 for a bone that hangs on the skeleton node itself. An animation
// lists only the bones it has tracks for.
struct SkeletonNode::Data {
    struct Bone {
        std::string name;
        int parent = -1;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct Slot {
        int bone = 0;
        std::string frame;
    };
    // Key frames: time, then one or two values.
    using Keys = std::vector<std::vector<float>>;
    struct Track {
        Keys rotate, translate, scale;
    };
    struct Animation {
        float duration = 0;
        std::map<int, Track> bones;
    };
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, Animation> animations;
};

namespace {

using Data = SkeletonNode::Data;

// Entries that do not yield the wanted numbers are dropped. The rest are sorted by time because
// sample searches them by halving, so the file may list keys in any order.
Data::Keys readKeys(const Json::Value& v, std::size_t values) {
    Data::Keys keys;
    if (!v.isArray()) return keys;
    for (const auto& k : v)
        if (auto n = json::numbers(k, values + 1)) keys.push_back(*n);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    return keys;
}

// The keyed values at time t, straight between neighbouring keys; nothing when there are no keys.
std::optional<std::vector<float>> sample(const Data::Keys& keys, float t) {
    if (keys.empty()) return std::nullopt;
    // Before the first key and after the last, the nearest key's values are held.
    if (t <= keys.front()[0]) return std::vector<float>(keys.front().begin() + 1, keys.front().end());
    if (t >= keys.back()[0]) return std::vector<float>(keys.back().begin() + 1, keys.back().end());
    // The time now lies strictly between the first and last keys, so the search finds a key with a
    // neighbour before it. Between value 10 at time 0 and 30 at time 2, time 0.5 gives a share of
    // 0.25 and the value 15.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k[0]; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    float span = b[0] - a[0];
    float p = span > 0 ? (t - a[0]) / span : 0;
    std::vector<float> out;
    for (std::size_t i = 1; i < a.size(); ++i) out.push_back(a[i] + (b[i] - a[i]) * p);
    return out;
}

// Gives null when the file cannot be read or has no bones. Slots and tracks that name an unknown
// bone are left out, and the rest still loads.
std::shared_ptr<const Data> read(const std::string& file) {
    auto root = json::readResource(file, "skeleton");
    if (!root) return nullptr;
    auto data = std::make_shared<Data>();
    const Json::Value* bones = json::member(*root, "bones", Json::arrayValue);
    if (!bones || bones->empty()) {
        log::error("skeleton " + file + " is damaged: it has no bones");
        return nullptr;
    }
    std::map<std::string, int> index;
    for (const auto& b : *bones) {
        Data::Bone bone;
        bone.name = json::text(b, "name");
        std::string parent = json::text(b, "parent");
        // A parent must come before its children; any other is taken as the root.
        bone.parent = index.count(parent) ? index[parent] : -1;
        bone.position = {json::number(b, "x", 0), json::number(b, "y", 0)};
        bone.rotation = json::number(b, "rotation", 0);
        bone.scale = {json::number(b, "scaleX", 1), json::number(b, "scaleY", 1)};
        // The name is entered after the parent lookup, so a bone cannot become its own parent. If
        // two bones share a name, later lookups find the second.
        index[bone.name] = static_cast<int>(data->bones.size());
        data->bones.push_back(bone);
    }
    if (const Json::Value* slots = json::member(*root, "slots", Json::arrayValue)) {
        for (const auto& s : *slots) {
            std::string bone = json::text(s, "bone");
            if (!index.count(bone)) continue;
            data->slots.push_back({index[bone], json::text(s, "frame")});
        }
    }
    if (const Json::Value* animations = json::member(*root, "animations", Json::objectValue)) {
        for (const auto& name : animations->getMemberNames()) {
            const Json::Value& a = (*animations)[name];
            Data::Animation anim;
            anim.duration = json::number(a, "duration", 0);
            if (const Json::Value* tracks = json::member(a, "bones", Json::objectValue)) {
                for (const auto& bone : tracks->getMemberNames()) {
                    if (!index.count(bone)) continue;
                    const Json::Value& t = (*tracks)[bone];
                    // A track that is not an object keys nothing (asking it for a member would throw).
                    auto keys = [&t](const char* key, std::size_t values) {
                        const Json::Value* k = json::member(t, key, Json::arrayValue);
                        return k ? readKeys(*k, values) : Data::Keys{};
                    };
                    anim.bones[index[bone]] = {keys("rotate", 1), keys("translate", 2), keys("scale", 2)};
                }
            }
            data->animations[name] = std::move(anim);
        }
    }
    return data;
}

}  // namespace

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

// A node comes back even when the skeleton cannot be read; it then has no bones and loaded() is
// false. The atlas is added first because the slots look up their frames in the cache.
Ptr<SkeletonNode> SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile,
                                       float scale) {
    auto node = makeNode<SkeletonNode>();
    node->setScale(scale);
    SpriteFrameCache::shared().addAtlas(atlasFile);
    node->data_ = read(skeletonFile);
    if (!node->data_) return node;
    for (const auto& bone : node->data_->bones) {
        Ptr<Node> b = Node::create();
        b->setName(bone.name);
        // Parents come before their children in the list, so the parent's node is already in
        // bones_.
        Node* parent = bone.parent >= 0 ? node->bones_[bone.parent] : node.get();
        node->bones_.push_back(parent->addChild(b));
    }
    for (const auto& slot : node->data_->slots) {
        if (!SpriteFrameCache::shared().has(slot.frame)) {
            log::missingResource(slot.frame);
            // A missing frame costs only its own sprite; the bone stays, so indexes and child
            // bones are not disturbed.
            continue;
        }
        node->bones_[slot.bone]->addChild(Sprite::createWithFrame(slot.frame));
    }
    node->pose();
    return node;
}

// A refused call leaves the current animation playing. An accepted one starts from time 0, even
// for the name already playing, and poses at once so that the old pose is not shown until the next
// update.
bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (track != 0 || !data_ || !data_->animations.count(name)) return false;
    current_ = name;
    loop_ = loop;
    time_ = 0;
    pose();
    scheduleUpdate();
    return true;
}

void SkeletonNode::update(float dt) {
    if (!data_ || current_.empty()) return;
    time_ += dt;
    const auto& anim = data_->animations.at(current_);
    // With a duration of 2, a time of 2.5 becomes 0.5 when looping and otherwise stays at 2,
    // holding the end. An animation without a positive duration is never wrapped or stopped.
    if (anim.duration > 0 && time_ > anim.duration)
        time_ = loop_ ? std::fmod(time_, anim.duration) : anim.duration;
    pose();
}

// Each pose is worked out from the bone's resting values, not from the node's present ones, so
// nothing builds up from frame to frame. Rotation and translation keys are added and scale keys
// multiplied: a resting rotation of 30 with a key of 15 gives 45, and a scale of 2 with a key of
// 0.5 gives 1. A bone or property without keys keeps its resting value.
void SkeletonNode::pose() {
    if (!data_) return;
    const Data::Animation* anim = nullptr;
    if (auto it = data_->animations.find(current_); it != data_->animations.end()) anim = &it->second;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const auto& bone = data_->bones[i];
        Vec2 position = bone.position;
        float rotation = bone.rotation;
        Vec2 scale = bone.scale;
        if (anim) {
            if (auto t = anim->bones.find(static_cast<int>(i)); t != anim->bones.end()) {
                if (auto r = sample(t->second.rotate, time_)) rotation += (*r)[0];
                if (auto p = sample(t->second.translate, time_)) position = position + Vec2{(*p)[0], (*p)[1]};
                if (auto s = sample(t->second.scale, time_)) scale = {scale.x * (*s)[0], scale.y * (*s)[1]};
            }
        }
        bones_[i]->setPosition(position);
        bones_[i]->setRotation(rotation);
        bones_[i]->setScale(scale.x, scale.y);
    }
}

}  // namespace vorlan
