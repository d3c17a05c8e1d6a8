#pragma once
// CCShake: the screen shake of a critical hit. It jolts its target around the place where it stood when
// the shake began and puts it back there at the end. A shake begun while another runs on the same target
// rests on the first one's rest position, so overlapping shakes never leave the field displaced.
#include <memory>

#include "engine/scene/Scene.h"

class CCShake : public vorlan::TimedAction {
  public:
    CCShake(float duration, float strengthX, float strengthY);
    ~CCShake() override;
    static std::unique_ptr<CCShake> create(float duration, float strengthX, float strengthY);
    // The base interval set-up, then the strengths.
    void initWithDuration(float duration, float strengthX, float strengthY);
    void start(vorlan::Node* target) override;
    std::unique_ptr<CCShake> copy() const;
    // A shake has no reverse.
    std::unique_ptr<CCShake> reverse() const { return nullptr; }

    vorlan::Vec2 restPosition() const { return rest_; }
    // The action tag every shake carries, so a new one can find a running one on its target.
    static constexpr int kShakeTag = 7741;

  protected:
    void update(float progress) override;

  private:
    void release();
    vorlan::Vec2 rest_;
    const vorlan::Node* counted_ = nullptr;  // the node whose shake count this one holds
    float strengthX_ = 0;
    float strengthY_ = 0;
};
