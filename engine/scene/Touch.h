#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace vorlan {

class Node;

// One finger (the mouse) on the scene, in design units of the scene, y up.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
    // Distance moved since the touch began.
    float travelled() const { return (location - start).length(); }
};

// A one-by-one touch listener tied to a node. Touches go to listeners in reverse drawing order of their
// nodes. A listener whose onBegan answers true claims the touch and gets its moves and end; when it
// also swallows, the listeners below never see the touch. A listener whose node is hidden (or under a
// hidden ancestor), off the stage or clipped off at the touch's place is skipped. A listener added during
// a touch sees only later touches; a removed one is never called again.
class TouchListener {
  public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
    // Set on a listener that claims every touch wherever it lands (a modal box, a pop-up that closes on
    // the next touch): what is drawn below its node is out of reach while it is on stage.
    bool claimsEverything = false;

    Node* node() const { return node_; }
    bool alive() const { return alive_; }
    // Ends the listener; same as its node's removeTouchListener.
    void remove() { alive_ = false; }

  private:
    friend class TouchDispatcher;
    Node* node_ = nullptr;
    bool alive_ = true;
    std::uint64_t serial_ = 0;
};

// Hands touches and the mouse wheel to the listeners of the running scene. Owned by the director;
// the desktop feeds it through Director's input calls.
class TouchDispatcher {
  public:
    TouchListener* add(Node* node, bool swallow);
    void remove(TouchListener* listener);
    void removeAll(Node* node);

    void began(Node* scene, Vec2 at);
    void moved(Vec2 at);
    void ended(Vec2 at);
    void cancelled();
    // The wheel goes to the topmost scroll view under the point.
    void wheel(Node* scene, Vec2 at, float steps);
    bool touching() const { return touching_; }
    // The live listeners, in the order they were added.
    std::vector<const TouchListener*> listeners() const;

  private:
    struct Candidate {
        std::shared_ptr<TouchListener> listener;
        int order;
    };
    std::vector<Candidate> candidatesAt(Node* scene, Vec2 at);
    // Every node on stage, visible and not clipped off at the point, in drawing order.
    static std::vector<Node*> reachableAt(Node* scene, Vec2 at);
    void finish(bool cancel);

    std::vector<std::shared_ptr<TouchListener>> listeners_;
    std::vector<std::shared_ptr<TouchListener>> claimed_;
    Touch touch_;
    bool touching_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace vorlan
