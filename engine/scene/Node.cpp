/*
 * Keeps the scene tree: who owns whom, the drawing order, entry to and exit from the stage,
 * transforms and drawing. A parent owns its children through Ptr and a child points back with a
 * plain pointer, so adding and detaching change both ends before the child enters or leaves the
 * stage. visit carries transform and opacity down the tree, while nodeToWorld composes the
 * transform by climbing up. Timed calls, actions and touch listeners are registered with the
 * Director's services under the node, and the destructor removes them there.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Draw.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace vorlan {

namespace {
// One counter serves all nodes, so arrival numbers do not tie and the latest is the largest. It is
// not atomic: change the tree from one thread only.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

// The right operand acts first, so a parent's transform stands on the left. Scale 2 times a shift
// by 5 gives tx = 10; the shift times the scale gives tx = 5.
Affine Affine::operator*(const Affine& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // There is no inverse to divide out here, so callers that care must test the determinant
    // first, as hitTest does.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1 / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Node::Node() = default;

Node::~Node() {
    observations_.clear();
    auto& director = Director::shared();
    director.scheduler().removeAll(this);
    director.actions().removeAll(this);
    director.touches().removeAll(this);
    // A child still held by another Ptr outlives this node and must not point back to it.
    for (auto& child : children_) child->parent_ = nullptr;
}

Ptr<Node> Node::create() {
    return makeNode<Node>();
}

std::weak_ptr<void> Node::watch() const {
    // Made on first request, then shared by all watchers. It expires with the node itself, not
    // when the share count reaches zero.
    if (!life_) life_ = std::make_shared<int>(0);
    return life_;
}

void Node::releaseShared() {
    // The Director takes the node at zero instead of it being deleted here, under a method that
    // may still be running. A new node starts at zero shares, so it needs an owning Ptr before
    // temporary ones come and go.
    if (--shares_ == 0) Director::shared().bury(this);
}

void Node::addChildNode(Node* child, int z, int tag) {
    if (!child) return;
    // The walk starts at this node, so adding a node to itself is refused along with adding an
    // ancestor. A cycle would make the climbs through parent_ endless.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log::assertion("a node cannot be added below itself", __FILE__, __func__, __LINE__);
            return;
        }
    }
    // The old parent may hold the only share, so this one must exist before the child is detached.
    // A move between running parents calls onExit and then onEnter.
    Ptr<Node> keep(child);
    if (child->parent_) child->parent_->detachChild(child);
    child->parent_ = this;
    child->z_ = z;
    // Adding without a tag keeps the one the child already has.
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = nextArrival();
    children_.push_back(keep);
    sortChildren();
    if (running_ && !child->running_) child->enterStage();
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& l, const Ptr<Node>& r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    // A fresh arrival puts the node in front of siblings with equal z, even when z itself does not
    // change.
    arrival_ = nextArrival();
    if (parent_) parent_->sortChildren();
}

void Node::detachChild(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const Ptr<Node>& c) { return c == child; });
    if (it == children_.end()) return;
    Ptr<Node> keep = *it;  // the count may not reach zero before the child has left the stage
    children_.erase(it);
    // The child's onExit therefore sees a null parent() while running() is still true.
    child->parent_ = nullptr;
    if (child->running_) child->exitStage();
}

// Among children with the same tag, the one drawn first wins: with z 0 and z 5, it is the child at
// z 0.
Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::removeChild(Node* child) {
    if (child && child->parent_ == this) detachChild(child);
}

bool Node::removeChildByTag(int tag) {
    Node* child = childByTag(tag);
    if (!child) return false;
    detachChild(child);
    return true;
}

void Node::removeAllChildren() {
    // The list is emptied before any onExit runs, so children added from a callback go into the
    // new list and are not removed by this loop.
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old) {
        child->parent_ = nullptr;
        if (child->running_) child->exitStage();
    }
}

void Node::removeFromParent() {
    if (parent_) parent_->detachChild(this);
}

void Node::enterStage() {
    Ptr<Node> keep(this);
    // Set before onEnter, so that children added there enter at once through addChildNode.
    running_ = true;
    onEnter();
    // Children added during onEnter have entered already; enter the rest.
    auto snapshot = children_;
    // An earlier sibling's onEnter may have removed this child or taken the whole node off the
    // stage, so both are checked again for each child. The copied list keeps the loop valid when
    // children_ changes.
    for (auto& child : snapshot)
        if (child->parent_ == this && running_ && !child->running_) child->enterStage();
}

void Node::exitStage() {
    Ptr<Node> keep(this);
    onExit();
    // Copied after onExit, so children added or removed there are accounted for. The node counts
    // as running until its children have left.
    auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->running_) child->exitStage();
    running_ = false;
}

Affine Node::nodeToParent() const {
    // Rotation is clockwise in degrees while y points up, hence the minus sign: at 90 the point
    // (1, 0) turns to (0, -1).
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // The offset moves the anchor point onto the position. A 100x40 node with anchor (0.5, 0.5),
    // scale 2 and position (200, 100) has ap = (50, 20), so its lower left lies at (100, 60).
    Vec2 ap{anchor_.x * size_.width, anchor_.y * size_.height};
    Affine m;
    m.a = cs * scaleX_;
    m.b = sn * scaleX_;
    m.c = -sn * scaleY_;
    m.d = cs * scaleY_;
    m.tx = position_.x - (m.a * ap.x + m.c * ap.y);
    m.ty = position_.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParent() * m;
    return m;
}

Rect Node::boundingBox() const {
    return transformedBox({{0, 0}, size_}, nodeToParent());
}

bool Node::hitTest(Vec2 world) const {
    // A node squashed to no width or height (scale 0, as pop-ups start) covers nothing; its inverse would
    // take every point to its origin.
    Affine m = nodeToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;
    Vec2 p = m.inverse().apply(world);
    return Rect{{0, 0}, size_}.contains(p);
}

bool Node::visibleOnStage() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::scheduleUpdate() {
    // The key is an ordinary one, so calling schedule with "#update" would replace this call.
    Director::shared().scheduler().add(
        this, [this](float dt) { update(dt); }, 0, "#update", false);
}
void Node::unscheduleUpdate() {
    Director::shared().scheduler().remove(this, "#update");
}
void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, std::string key) {
    Director::shared().scheduler().add(this, std::move(fn), interval, std::move(key), false);
}
void Node::unschedule(const std::string& key) {
    Director::shared().scheduler().remove(this, key);
}
void Node::scheduleOnce(std::function<void()> fn, float delay, std::string key) {
    Director::shared().scheduler().add(
        this, [fn = std::move(fn)](float) { fn(); }, delay, std::move(key), true);
}
void Node::nextFrame(std::function<void()> fn) {
    Director::shared().scheduler().addNextFrame(this, std::move(fn));
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    return Director::shared().actions().add(this, std::move(action));
}
void Node::stopAllActions() {
    Director::shared().actions().removeAll(this);
}
int Node::runningActions() const {
    return Director::shared().actions().countFor(this);
}

TouchListener* Node::addTouchListener(bool swallow) {
    return Director::shared().touches().add(this, swallow);
}
TouchListener* Node::makeModal() {
    TouchListener* l = addTouchListener(true);
    l->onBegan = [](const Touch&) { return true; };
    l->claimsEverything = true;
    return l;
}
void Node::removeTouchListener(TouchListener* listener) {
    Director::shared().touches().remove(listener);
}

void Node::observe(const std::string& notification, std::function<void(const std::any&)> handler) {
    // Dropping the old entry first leaves one handler for each name.
    stopObserving(notification);
    observations_.emplace_back(notification,
                               Notifications::shared().observe(notification, this, std::move(handler)));
}

void Node::stopObserving(const std::string& notification) {
    std::erase_if(observations_, [&](const auto& o) { return o.first == notification; });
}

void Node::draw(DrawContext&, const Affine&, std::uint8_t) {}

void Node::visit(DrawContext& context, const Affine& parentWorld, std::uint8_t parentOpacity) {
    if (!visible_) return;
    Ptr<Node> keep(this);
    Affine world = parentWorld * nodeToParent();
    // The product is computed as int, so it does not overflow a byte: 128 under a parent at 128
    // gives 64.
    auto shown = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    if (clips_) context.pushClip({{0, 0}, size_}, world);
    // The index carries over between the two loops. Children are sorted by z, so those below 0
    // come first and are drawn behind the node, the rest in front.
    std::size_t i = 0;
    // Drawing never changes the tree, so plain indices are safe here.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(context, world, shown);
    draw(context, world, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(context, world, shown);
    if (clips_) context.popClip();
}

Layer::Layer() {
    setContentSize(Director::shared().visibleSize());
}
Ptr<Layer> Layer::create() {
    return makeNode<Layer>();
}

LayerColor::LayerColor(Color4B color) : LayerColor(color, Director::shared().visibleSize()) {}
LayerColor::LayerColor(Color4B color, Size size) {
    // Replaces the window size that the Layer constructor has just set.
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}
Ptr<LayerColor> LayerColor::create(Color4B color) {
    return makeNode<LayerColor>(color);
}
Ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    return makeNode<LayerColor>(color, size);
}
void LayerColor::draw(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    Color3B c = color();
    // Uses the opacity handed down by visit, which already includes the colour's alpha and the
    // ancestors' opacity.
    context.fill({{0, 0}, contentSize()}, world, {c.r, c.g, c.b, opacity});
}

Scene::Scene() {
    setContentSize(Director::shared().visibleSize());
}
Ptr<Scene> Scene::create() {
    return makeNode<Scene>();
}

ClipNode::ClipNode(Size size) {
    setContentSize(size);
    // visit reads the size on each drawing, so a later setContentSize moves the clip edge too.
    setClipsChildren(true);
}
Ptr<ClipNode> ClipNode::create(Size size) {
    return makeNode<ClipNode>(size);
}

}  // namespace vorlan
