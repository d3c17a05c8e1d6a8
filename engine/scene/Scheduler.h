#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorlan {

class Action;
class Node;

// Per-frame, repeating, delayed and next-frame calls, each tied to a node. Owned by the director.
class Scheduler {
  public:
    void add(Node* owner, std::function<void(float)> fn, float interval, std::string key, bool once);
    void addNextFrame(Node* owner, std::function<void()> fn);
    void remove(Node* owner, const std::string& key);
    void removeAll(Node* owner);
    // Runs what is due; dt already carries the time scale.
    void tick(float dt);

  private:
    struct Entry {
        Node* owner = nullptr;
        std::function<void(float)> fn;
        float interval = 0;
        double elapsed = 0;  // double, so sixty steps of 1/60 s make a whole second
        std::string key;
        bool once = false;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::pair<Node*, std::function<void()>>> nextFrame_;
};

// Runs the nodes' actions each frame. Owned by the director.
class ActionRunner {
  public:
    Action* add(Node* target, std::unique_ptr<Action> action);
    void removeAll(Node* target);
    int countFor(const Node* target) const;
    void tick(float dt);

  private:
    std::vector<std::shared_ptr<Action>> actions_;
};

}  // namespace vorlan
