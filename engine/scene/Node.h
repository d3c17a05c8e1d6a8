#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Ptr.h"

namespace vorlan {

class Action;
class DrawContext;
class TouchListener;
struct Touch;

// Tag of a node that was given none. Not 0, since the game tags nodes 0.
inline constexpr int kNoTag = -1;

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& r) const;  // this after r
    Affine inverse() const;
};

// Makes a node of any type; the way game code creates its own node classes.
template <class T, class... Args>
Ptr<T> makeNode(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// One element of the scene tree: position (y up, in design units), anchor, size, scale, rotation
// (degrees, clockwise), visibility, opacity and tint; children in z order; per-frame calls, actions and
// touch listeners that live exactly as long as the node and act only while it is in the running scene.
//
// Removing a node from its parent detaches it at once (it leaves the stage, its calls, actions and
// listeners fall silent) and destroys it when the current dispatch is over, within the frame, unless a
// Ptr still holds it. Callbacks may therefore remove their own node or any ancestor.
class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    static Ptr<Node> create();

    // --- The tree ---
    // Adds the child and answers it. On a running parent the child enters at once. Equal z draws in the order
    // of adding; negative z draws behind the parent. A child that has a parent is moved here.
    template <class T>
    T* addChild(const Ptr<T>& child, int z = 0, int tag = kNoTag) {
        addChildNode(child.get(), z, tag);
        return child.get();
    }
    template <class T>
    T* addChild(T* child, int z = 0, int tag = kNoTag) {
        addChildNode(child, z, tag);
        return child;
    }
    Node* parent() const { return parent_; }
    // Children in drawing order (z, then order of adding).
    const std::vector<Ptr<Node>>& children() const { return children_; }
    // The first direct child with this tag or name, or null. Tags may repeat.
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }
    void removeChild(Node* child);
    // Removes the first direct child with this tag; answers whether there was one.
    bool removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent();

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);

    // --- Geometry ---
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    // The anchor is a fraction of the content size; the node's position is where the anchor lies.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size s) { size_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // The content rectangle in the parent's coordinates (an upright box around it when turned).
    Rect boundingBox() const;

    // From this node's coordinates to the scene's, and back.
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Vec2 toWorld(Vec2 local) const { return nodeToWorld().apply(local); }
    Vec2 toLocal(Vec2 world) const { return nodeToWorld().inverse().apply(world); }
    // Whether a scene point lies inside (0, 0, width, height) of this node.
    bool hitTest(Vec2 world) const;

    // --- Look ---
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // True when this node and every ancestor are visible.
    bool visibleOnStage() const;
    // Opacity multiplies down the tree: a child shows its own times its ancestors'.
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    // Clips the children to (0, 0, width, height); a clipped-off part also takes no touch.
    bool clipsChildren() const { return clips_; }
    void setClipsChildren(bool clip) { clips_ = clip; }

    // --- Life on the stage ---
    bool running() const { return running_; }
    // Called when the node joins the running scene (before its children) and when it leaves it. There is
    // nothing to call in the base: overrides need not call it.
    virtual void onEnter() {}
    virtual void onExit() {}

    // --- Calls over time (scaled by the director's time scale; silent while off the stage) ---
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls fn every interval seconds (every frame for 0); a second call with the same key replaces the
    // first.
    void schedule(std::function<void(float)> fn, float interval, std::string key);
    void unschedule(const std::string& key);
    // Calls fn once after the delay.
    void scheduleOnce(std::function<void()> fn, float delay, std::string key = {});
    // Calls fn once at the start of the next frame.
    void nextFrame(std::function<void()> fn);

    // --- Actions ---
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    int runningActions() const;

    // --- Touch ---
    // A one-by-one listener for touches on this node; it lives as long as the node (or until removed).
    // Fill in its handlers on the answer.
    TouchListener* addTouchListener(bool swallow);
    // A listener that swallows every touch: nothing below this node reacts while it is on stage.
    TouchListener* makeModal();
    void removeTouchListener(TouchListener* listener);

    // --- Notifications ---
    // Observes a notification for as long as this node lives; observing the same name again replaces the
    // handler. The handler may remove this node or any other.
    void observe(const std::string& notification, std::function<void(const std::any&)> handler);
    void stopObserving(const std::string& notification);

    // --- Drawing ---
    // Draws the node itself (children are drawn by visit).
    virtual void draw(DrawContext& context, const Affine& world, std::uint8_t opacity);
    void visit(DrawContext& context, const Affine& parentWorld, std::uint8_t parentOpacity);

    // Expires when the node is destroyed: lets a late answer (HTTP) see that its node is gone.
    std::weak_ptr<void> watch() const;

    // Ownership count (used through Ptr).
    void retainShared() { ++shares_; }
    void releaseShared();
    int shares() const { return shares_; }

  private:
    friend class Director;
    friend class TouchDispatcher;
    void addChildNode(Node* child, int z, int tag);
    void detachChild(Node* child);
    void sortChildren();
    void enterStage();
    void exitStage();

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    int tag_ = kNoTag;
    std::string name_;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = colors::kWhite;
    bool clips_ = false;
    bool running_ = false;
    bool buried_ = false;
    int shares_ = 0;
    mutable std::shared_ptr<int> life_;
    std::vector<std::pair<std::string, Observation>> observations_;
};

// A node sized to the visible window whose children are placed from its lower left.
class Layer : public Node {
  public:
    Layer();
    static Ptr<Layer> create();
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
  public:
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, Size size);
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, Size size);
    void draw(DrawContext& context, const Affine& world, std::uint8_t opacity) override;
};

// The root of what the director shows.
class Scene : public Node {
  public:
    Scene();
    static Ptr<Scene> create();
};

// A node that clips its children to its own (0, 0, width, height).
class ClipNode : public Node {
  public:
    explicit ClipNode(Size size);
    static Ptr<ClipNode> create(Size size);
};

}  // namespace vorlan
