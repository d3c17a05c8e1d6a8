#include "Classes/UI/Battle/CCShake.h"

#include <map>

#include "engine/base/Random.h"

using namespace vorlan;

namespace {

// Where each shaken node rests while shakes run on it, and how many do: a second shake takes the first
// one's rest position, not the jolted place the first one left the node at.
struct Rest {
    Vec2 position;
    int shakes = 0;
};
std::map<const Node*, Rest>& rests() {
    static std::map<const Node*, Rest> map;
    return map;
}

float within(float centre, float strength) {
    return centre - strength + Random::shared().unit() * 2 * strength;
}

}  // namespace

CCShake::CCShake(float duration, float strengthX, float strengthY) : TimedAction(duration) {
    initWithDuration(duration, strengthX, strengthY);
}

CCShake::~CCShake() {
    release();
}

void CCShake::release() {
    if (!counted_) return;
    auto it = rests().find(counted_);
    if (it != rests().end() && --it->second.shakes <= 0) rests().erase(it);
    counted_ = nullptr;
}

std::unique_ptr<CCShake> CCShake::create(float duration, float strengthX, float strengthY) {
    return std::make_unique<CCShake>(duration, strengthX, strengthY);
}

void CCShake::initWithDuration(float /*duration*/, float strengthX, float strengthY) {
    strengthX_ = strengthX;
    strengthY_ = strengthY;
}

std::unique_ptr<CCShake> CCShake::copy() const {
    return create(duration(), strengthX_, strengthY_);
}

void CCShake::start(Node* target) {
    release();
    TimedAction::start(target);
    counted_ = target;
    Rest& rest = rests()[target];
    if (rest.shakes == 0) rest.position = target->position();
    ++rest.shakes;
    rest_ = rest.position;
}

void CCShake::update(float progress) {
    if (progress > 0.95f) {
        target_->setPosition(rest_);
        if (progress >= 1.0f) release();
        return;
    }
    target_->setPosition(within(rest_.x, strengthX_), within(rest_.y, strengthY_));
}
