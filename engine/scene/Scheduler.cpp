/*
 * Keeps the work that nodes ask to have run over time: timed and next-frame calls in one class,
 * actions in the other. Each tick walks a copy of its list, so a callback may add or remove
 * entries while the walk goes on. Shared pointers keep a removed entry alive until that walk ends,
 * and the alive flag or stopped() makes the walk pass over it. Work whose node is not running is
 * skipped without gaining time.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace vorlan {

// A non-empty key is unique per owner, so adding it again replaces the earlier call and its
// elapsed time. Calls with an empty key pile up side by side. An interval of zero or less means a
// call on every tick.
void Scheduler::add(Node* owner, std::function<void(float)> fn, float interval, std::string key, bool once) {
    if (!key.empty()) remove(owner, key);
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->fn = std::move(fn);
    entry->interval = interval;
    entry->key = std::move(key);
    entry->once = once;
    entries_.push_back(std::move(entry));
}

void Scheduler::addNextFrame(Node* owner, std::function<void()> fn) {
    nextFrame_.emplace_back(owner, std::move(fn));
}

void Scheduler::remove(Node* owner, const std::string& key) {
    std::erase_if(entries_, [&](const auto& e) {
        if (e->owner != owner || e->key != key) return false;
        e->alive = false;
        return true;
    });
}

// Entries hold bare node pointers, and tick asks each live one whether its owner is running, so a
// node's entries must be gone before the node is freed.
void Scheduler::removeAll(Node* owner) {
    std::erase_if(entries_, [&](const auto& e) {
        if (e->owner != owner) return false;
        e->alive = false;
        return true;
    });
    std::erase_if(nextFrame_, [&](const auto& e) { return e.first == owner; });
}

void Scheduler::tick(float dt) {
    // Next-frame calls asked for during this tick wait for the following one.
    auto calls = std::move(nextFrame_);
    nextFrame_.clear();
    // A call may remove its owner or another's; owners live until the frame's dispatch ends, and one that
    // left the stage is skipped.
    for (auto& [owner, fn] : calls)
        if (owner->running()) fn();
    // The copy is taken after the next-frame calls, so a timer added by one of them already runs
    // in this tick, while one added by a timer waits for the next.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        if (!e->alive || !e->owner->running()) continue;
        if (e->interval <= 0) {
            if (e->once) {
                e->alive = false;
                std::erase(entries_, e);
            }
            e->fn(dt);
            continue;
        }
        e->elapsed += dt;
        // A long frame is caught up in whole intervals: with an interval of 0.5 and a dt of 1.2,
        // fn runs twice with 0.5 and about 0.2 is carried over. The conditions are tested again
        // each round because fn may remove its own entry.
        while (e->alive && e->elapsed >= e->interval && e->owner->running()) {
            e->elapsed -= e->interval;
            if (e->once) {
                e->alive = false;
                std::erase(entries_, e);
            }
            e->fn(e->interval);
            if (e->once) break;
        }
    }
}

// The returned pointer is borrowed; the runner lets go of the action once it is done or stopped.
// An action added during a tick gets its first step in the next one.
Action* ActionRunner::add(Node* target, std::unique_ptr<Action> action) {
    std::shared_ptr<Action> shared(std::move(action));
    shared->start(target);
    actions_.push_back(shared);
    return shared.get();
}

void ActionRunner::removeAll(Node* target) {
    std::erase_if(actions_, [target](const auto& a) {
        if (a->target() != target) return false;
        a->stop();
        return true;
    });
}

int ActionRunner::countFor(const Node* target) const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [target](const auto& a) { return a->target() == target; }));
}

void ActionRunner::tick(float dt) {
    auto snapshot = actions_;
    for (auto& a : snapshot) {
        if (a->stopped() || !a->target()->running()) continue;
        a->step(dt);
        if (a->done() || a->stopped()) {
            a->stop();
            std::erase(actions_, a);
        }
    }
}

}  // namespace vorlan
