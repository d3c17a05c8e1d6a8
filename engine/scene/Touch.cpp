/*
 * Finds the nodes a touch can reach, offers the touch to their listeners from the top down and
 * remembers who claimed it. The scene is searched only when a touch begins; moves and the end go
 * to the claimed list, wherever the finger is by then. Listeners are shared pointers with an alive
 * flag, so handlers may add or remove listeners while a touch is being handed out. The wheel uses
 * the same search but looks for scroll views, not listeners.
 */
#include "engine/scene/Touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Draw.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScrollView.h"

namespace vorlan {

TouchListener* TouchDispatcher::add(Node* node, bool swallow) {
    auto listener = std::make_shared<TouchListener>();
    listener->node_ = node;
    listener->swallow = swallow;
    listener->serial_ = ++serial_;
    listeners_.push_back(listener);
    return listener.get();
}

std::vector<const TouchListener*> TouchDispatcher::listeners() const {
    std::vector<const TouchListener*> out;
    // A listener ended through its own remove() stays in the list with its flag down, so it has to
    // be filtered out here.
    for (const auto& l : listeners_)
        if (l->alive()) out.push_back(l.get());
    return out;
}

void TouchDispatcher::remove(TouchListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const auto& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    (*it)->alive_ = false;
    // claimed_ or a running candidate list may still share this listener; the flag lowered above
    // is what stops further calls to it.
    listeners_.erase(it);
}

void TouchDispatcher::removeAll(Node* node) {
    std::erase_if(listeners_, [node](const auto& l) {
        if (l->node_ != node) return false;
        l->alive_ = false;
        return true;
    });
}

namespace {
// Lists a subtree in drawing order: children with negative z, the node, then the rest. A hidden
// node drops its whole subtree, while a clipping node missed by the point drops only its children.
// The node's own box is not tested otherwise, so being listed does not mean being hit.
void walk(Node* node, const Affine& parentWorld, Vec2 at, std::vector<Node*>& out) {
    if (!node->visible()) return;
    Affine world = parentWorld * node->nodeToParent();
    bool descend = true;
    if (node->clipsChildren()) {
        Rect box = transformedBox({{0, 0}, node->contentSize()}, world);
        descend = box.contains(at);
    }
    const auto& children = node->children();
    // Shared by both loops: the second resumes where the first stopped. This relies on the
    // children being sorted by z.
    std::size_t i = 0;
    if (descend) {
        for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
            walk(children[i].get(), world, at, out);
    }
    out.push_back(node);
    if (descend)
        for (; i < children.size(); ++i) walk(children[i].get(), world, at, out);
}

// Asked again right before a handler is called, because an earlier handler may have removed the
// listener or hidden its node.
bool usable(const TouchListener& l) {
    return l.alive() && l.node() && l.node()->running() && l.node()->visibleOnStage();
}
}  // namespace

std::vector<Node*> TouchDispatcher::reachableAt(Node* scene, Vec2 at) {
    std::vector<Node*> out;
    if (scene) walk(scene, Affine{}, at, out);
    return out;
}

std::vector<TouchDispatcher::Candidate> TouchDispatcher::candidatesAt(Node* scene, Vec2 at) {
    std::unordered_map<Node*, int> order;
    auto reachable = reachableAt(scene, at);
    for (std::size_t i = 0; i < reachable.size(); ++i) order[reachable[i]] = static_cast<int>(i);
    std::vector<Candidate> out;
    for (const auto& l : listeners_) {
        if (!l->alive_) continue;
        auto it = order.find(l->node_);
        if (it == order.end() || !l->node_->running()) continue;
        out.push_back({l, it->second});
    }
    std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) {
        // A higher order was drawn later and lies on top, so it comes first. For two listeners on
        // one node with serials 2 and 5, the newer one, 5, goes first.
        return x.order != y.order ? x.order > y.order : x.listener->serial_ > y.listener->serial_;
    });
    return out;
}

void TouchDispatcher::began(Node* scene, Vec2 at) {
    // A touch that begins before the last one ended cancels that one, so its claimants hear
    // onCancelled first.
    if (touching_) finish(true);
    touching_ = true;
    touch_ = Touch{at, at, at};
    claimed_.clear();
    // Taken before any handler runs: a listener added by one of them waits for the next touch.
    auto candidates = candidatesAt(scene, at);
    for (auto& c : candidates) {
        TouchListener& l = *c.listener;
        if (!usable(l) || !l.onBegan) continue;
        if (!l.onBegan(touch_)) continue;
        claimed_.push_back(c.listener);
        // Swallowing counts only after a claim; a listener that answered false lets the touch pass
        // on.
        if (l.swallow) break;
    }
}

void TouchDispatcher::moved(Vec2 at) {
    if (!touching_) return;
    touch_.previous = touch_.location;
    touch_.location = at;
    // Loops over a copy, since a handler may end the touch or begin another and so change
    // claimed_.
    auto claimed = claimed_;
    for (auto& l : claimed)
        if (usable(*l) && l->onMoved) l->onMoved(touch_);
}

void TouchDispatcher::ended(Vec2 at) {
    if (!touching_) return;
    touch_.previous = touch_.location;
    touch_.location = at;
    finish(false);
}

void TouchDispatcher::cancelled() {
    if (touching_) finish(true);
}

void TouchDispatcher::finish(bool cancel) {
    // The state is cleared before the handlers run, so one that begins a new touch does not have
    // its claims wiped afterwards.
    touching_ = false;
    auto claimed = std::move(claimed_);
    claimed_.clear();
    for (auto& l : claimed) {
        // Visibility is left out on purpose of this check, unlike in usable(): a node hidden
        // during the touch still hears its end.
        if (!l->alive() || !l->node() || !l->node()->running()) continue;
        auto& handler = cancel ? l->onCancelled : l->onEnded;
        if (handler) handler(touch_);
    }
}

void TouchDispatcher::wheel(Node* scene, Vec2 at, float steps) {
    auto reachable = reachableAt(scene, at);
    for (auto it = reachable.rbegin(); it != reachable.rend(); ++it) {
        auto* view = dynamic_cast<ScrollView*>(*it);
        // The hit test is needed because the search also lists nodes whose own box is elsewhere.
        // Other nodes on top do not block the wheel.
        if (view && view->running() && view->hitTest(at)) {
            view->scrollBySteps(steps);
            return;
        }
    }
}

}  // namespace vorlan
