#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace vorlan {

class Node;

// Something a node does over time. Actions run while their node is on the stage, with the director's
// time scale, and stop when the node leaves it or is destroyed. They may be started again (repeat).
class Action {
  public:
    virtual ~Action() = default;
    // Begins on the target; called again to run it anew.
    virtual void start(Node* target);
    // Advances by dt seconds and answers the time left over once it is done (0 while it still runs).
    virtual float step(float dt) = 0;
    virtual bool done() const = 0;
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    Node* target() const { return target_; }
    int tag = 0;

  protected:
    // Whether the action may go on: not stopped and its node still on the stage.
    bool live() const;
    Node* target_ = nullptr;
    bool stopped_ = false;
};

// The base of an action that lasts a time: derived classes set the target from the progress 0..1.
class TimedAction : public Action {
  public:
    explicit TimedAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    float step(float dt) override;
    bool done() const override { return finished_; }
    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }

  protected:
    // Progress from 0 (start) to 1 (end); 1 always comes last, once.
    virtual void update(float progress) = 0;

  private:
    float duration_;
    double elapsed_ = 0;  // in double, so sixty steps of 1/60 s make a whole second
    bool finished_ = false;
};

// The actions the game uses, made by short free functions.
namespace act {

std::unique_ptr<Action> moveTo(float duration, Vec2 to);
std::unique_ptr<Action> moveBy(float duration, Vec2 delta);
std::unique_ptr<Action> scaleTo(float duration, float scale);
std::unique_ptr<Action> scaleTo(float duration, float sx, float sy);
std::unique_ptr<Action> fadeIn(float duration);
std::unique_ptr<Action> fadeOut(float duration);
std::unique_ptr<Action> delay(float duration);
std::unique_ptr<Action> call(std::function<void()> fn);
// Removes the node from its parent (it dies after the frame's dispatch unless held).
std::unique_ptr<Action> removeSelf();
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions);
std::unique_ptr<Action> spawn(std::vector<std::unique_ptr<Action>> actions);
// Runs the action `times` times; repeatForever never ends.
std::unique_ptr<Action> repeat(std::unique_ptr<Action> action, int times);
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> action);

template <class... A>
std::unique_ptr<Action> sequence(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::move(actions)), ...);
    return sequence(std::move(list));
}
template <class... A>
std::unique_ptr<Action> spawn(std::unique_ptr<A>... actions) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::move(actions)), ...);
    return spawn(std::move(list));
}

}  // namespace act
}  // namespace vorlan
