/*
 * Changes a node over time and joins such changes into larger ones. An action is started on a node
 * and then stepped with dt; step() gives back the time it did not use, which Sequence and Repeat
 * pass on within the same step. Timed actions read their starting value from the node in start()
 * and write to it in update(). The containers own their inner actions, start them on their own
 * target and ask live() as they go, since an inner call may take the node off the stage.
 */
#include "engine/scene/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace vorlan {

// Clears an earlier stop(), so a stopped action can run again. Overrides call this first, because
// live() and the steps work on target_.
void Action::start(Node* target) {
    target_ = target;
    stopped_ = false;
}

// TimedAction and Instant do not ask this in step(). The containers ask it before stepping an
// inner action, and only about themselves, so stop() on a container holds everything inside it.
bool Action::live() const {
    return !stopped_ && target_ && target_->running();
}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    finished_ = false;
}

// Example: with a duration of 0.5 s, 0.45 s elapsed and dt 0.1, the action ends with update(1) and
// answers 0.05. Once finished it hands dt back whole and leaves the node alone until the next
// start().
float TimedAction::step(float dt) {
    if (finished_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        auto left = static_cast<float>(elapsed_ - duration_);
        finished_ = true;
        update(1);
        return left;
    }
    update(duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1);
    return 0;
}

namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

class MoveTo : public TimedAction {
  public:
    MoveTo(float d, Vec2 to, bool relative) : TimedAction(d), to_(to), relative_(relative) {}
    // The start point is read anew at each start, so a repeated moveBy goes on from where the last
    // round ended, while a repeated moveTo heads for the same point.
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = t->position();
        end_ = relative_ ? from_ + to_ : to_;
    }

  protected:
    void update(float p) override { target_->setPosition(lerp(from_, end_, p)); }

  private:
    Vec2 to_, from_, end_;
    bool relative_;
};

class ScaleTo : public TimedAction {
  public:
    ScaleTo(float d, float sx, float sy, bool relative)
        : TimedAction(d), sx_(sx), sy_(sy), relative_(relative) {}
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = {t->scaleX(), t->scaleY()};
        // Relative factors multiply the scale found at the start: from 2 with sx_ 1.5 the end is
        // 3.
        end_ = relative_ ? Vec2{from_.x * sx_, from_.y * sy_} : Vec2{sx_, sy_};
    }

  protected:
    void update(float p) override {
        Vec2 s = lerp(from_, end_, p);
        target_->setScale(s.x, s.y);
    }

  private:
    float sx_, sy_;
    bool relative_;
    Vec2 from_, end_;
};

class FadeTo : public TimedAction {
  public:
    FadeTo(float d, std::uint8_t to) : TimedAction(d), to_(to) {}
    void start(Node* t) override {
        TimedAction::start(t);
        from_ = t->opacity();
    }

  protected:
    void update(float p) override {
        // Worked out in float and rounded, then clamped before the cast so it cannot wrap round:
        // from 255 to 0 at p 0.5 gives 127.5, set as 128.
        float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * p;
        target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }

  private:
    std::uint8_t to_, from_ = 255;
};

class Delay : public TimedAction {
  public:
    using TimedAction::TimedAction;

  protected:
    void update(float) override {}
};

// Done at once, at its first step.
class Instant : public Action {
  public:
    explicit Instant(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void start(Node* t) override {
        Action::start(t);
        done_ = false;
    }
    // Uses no time: dt goes on whole to whatever follows in a sequence.
    float step(float dt) override {
        if (!done_) {
            // Set before the call, so code reached from fn_ that asks done() already sees true.
            done_ = true;
            fn_(target_);
        }
        return dt;
    }
    bool done() const override { return done_; }

  private:
    std::function<void(Node*)> fn_;
    bool done_ = false;
};

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> list) : list_(std::move(list)) {}
    // Starts only the first action. The others start when their turn comes, so each reads the node
    // as the one before left it.
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        if (!list_.empty()) list_[0]->start(t);
    }
    // Time left by one action goes to the next: delays of 0.1 and 0.3 stepped by 0.15 end the
    // first and leave the second at 0.05. An empty list is done from the start and answers dt
    // whole.
    float step(float dt) override {
        while (index_ < list_.size()) {
            if (!live()) return 0;
            dt = list_[index_]->step(dt);
            if (!list_[index_]->done()) return 0;
            ++index_;
            if (index_ < list_.size()) {
                if (!live()) return 0;  // a call in the list removed the node or stopped this
                list_[index_]->start(target_);
            }
        }
        return dt;
    }
    bool done() const override { return index_ >= list_.size(); }

  private:
    std::vector<std::unique_ptr<Action>> list_;
    std::size_t index_ = 0;
};

class Spawn : public Action {
  public:
    explicit Spawn(std::vector<std::unique_ptr<Action>> list) : list_(std::move(list)) {}
    void start(Node* t) override {
        Action::start(t);
        for (auto& a : list_) a->start(t);
    }
    // Steps each unfinished action with the same dt and answers the smallest time left, that of
    // the last to finish. A running one answers 0. One that ended in an earlier step is passed
    // over and does not count.
    float step(float dt) override {
        float left = dt;
        for (auto& a : list_) {
            if (!live()) return 0;
            if (!a->done()) left = std::min(left, a->step(dt));
        }
        return done() ? left : 0;
    }
    bool done() const override {
        return std::all_of(list_.begin(), list_.end(), [](const auto& a) { return a->done(); });
    }

  private:
    std::vector<std::unique_ptr<Action>> list_;
};

class Repeat : public Action {
  public:
    static constexpr int kMostRoundsAStep = 64;
    Repeat(std::unique_ptr<Action> inner, int times) : inner_(std::move(inner)), times_(times) {}
    void start(Node* t) override {
        Action::start(t);
        count_ = 0;
        inner_->start(t);
    }
    // Each round takes the time the last one left. When the bound is reached before the count, the
    // rest of dt is dropped and the next step goes on: 100 rounds of an instant call take two
    // steps, 64 and then 36.
    float step(float dt) override {
        // A zero-length inner action finishes at once; a bound on the rounds a step keeps it from spinning.
        for (int round = 0; round < kMostRoundsAStep && !done(); ++round) {
            if (!live()) return 0;
            dt = inner_->step(dt);
            if (!inner_->done()) return 0;
            ++count_;
            if (done() || !live()) break;
            // Restarted even when no time is left; otherwise the next step would meet an inner
            // action that is already done and count it twice.
            inner_->start(target_);
            if (dt <= 0) return 0;
        }
        return done() ? dt : 0;
    }
    // With times_ 0 this holds at once: the inner action is started but never stepped.
    bool done() const override { return times_ >= 0 && count_ >= times_; }

  private:
    std::unique_ptr<Action> inner_;
    int times_;  // -1: for ever
    int count_ = 0;
};

}  // namespace

namespace act {

std::unique_ptr<Action> moveTo(float d, Vec2 to) {
    return std::make_unique<MoveTo>(d, to, false);
}
std::unique_ptr<Action> moveBy(float d, Vec2 delta) {
    return std::make_unique<MoveTo>(d, delta, true);
}
std::unique_ptr<Action> scaleTo(float d, float s) {
    return std::make_unique<ScaleTo>(d, s, s, false);
}
std::unique_ptr<Action> scaleTo(float d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy, false);
}
// Fades from the opacity the node has at the start, so a node already at 255 shows no change.
std::unique_ptr<Action> fadeIn(float d) {
    return std::make_unique<FadeTo>(d, 255);
}
std::unique_ptr<Action> fadeOut(float d) {
    return std::make_unique<FadeTo>(d, 0);
}
std::unique_ptr<Action> delay(float d) {
    return std::make_unique<Delay>(d);
}
std::unique_ptr<Action> call(std::function<void()> fn) {
    // An empty function becomes a call that does nothing; Instant itself calls fn_ unchecked.
    return std::make_unique<Instant>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
std::unique_ptr<Action> removeSelf() {
    return std::make_unique<Instant>([](Node* n) { n->removeFromParent(); });
}
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> list) {
    // Null entries are dropped, so a caller may pass null for an optional action; Sequence uses
    // its entries without a check.
    std::erase(list, nullptr);
    return std::make_unique<Sequence>(std::move(list));
}
std::unique_ptr<Action> spawn(std::vector<std::unique_ptr<Action>> list) {
    std::erase(list, nullptr);
    return std::make_unique<Spawn>(std::move(list));
}
std::unique_ptr<Action> repeat(std::unique_ptr<Action> a, int times) {
    // A negative count becomes 0, so it cannot be taken for the -1 that means for ever.
    return std::make_unique<Repeat>(std::move(a), std::max(0, times));
}
std::unique_ptr<Action> repeatForever(std::unique_ptr<Action> a) {
    return std::make_unique<Repeat>(std::move(a), -1);
}

}  // namespace act
}  // namespace vorlan
