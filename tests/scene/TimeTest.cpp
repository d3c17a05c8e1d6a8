/*
 * Runs scheduled calls and timed actions on nodes against a clock that moves only when a test
 * moves it, so counts and positions can be worked out beforehand. Work is attached to a node in
 * the fixture's scene, then time passes in steps of 1/60 s with frame(), in seconds with
 * stepSeconds(), or as real elapsed time with advance(). Callbacks write to locals captured by
 * reference, and the expectations read those.
 */
#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

class TimeTest : public SceneTest {};

TEST_F(TimeTest, PerFrameRepeatingDelayedAndNextFrameCalls) {
    auto node = scene->addChild(Node::create());
    int frames = 0, tenths = 0, once = 0, next = 0;
    float seen = 0;
    // An interval of 0 means every frame, so the 1 + 1 + 58 frames below give 60 calls.
    node->schedule(
        [&](float dt) {
            ++frames;
            seen = dt;
        },
        0, "frame");
    node->schedule([&](float) { ++tenths; }, 0.1f, "tenth");
    node->scheduleOnce([&] { ++once; }, 0.5f);
    node->nextFrame([&] {
        ++next;
        node->nextFrame([&] { ++next; });  // asked for during a frame: waits for the following one
    });
    frame();
    EXPECT_EQ(next, 1);
    frame();
    EXPECT_EQ(next, 2);
    frame(58);
    EXPECT_EQ(frames, 60);
    EXPECT_FLOAT_EQ(seen, 1.0f / 60);
    EXPECT_NEAR(tenths, 10, 1);
    EXPECT_EQ(once, 1);
    node->unschedule("frame");
    frame();
    EXPECT_EQ(frames, 60);
}

TEST_F(TimeTest, TimeScaleSpeedsCallsAndActionsAndPauseStopsThem) {
    auto node = scene->addChild(Node::create());
    float total = 0;
    node->schedule([&](float dt) { total += dt; }, 0, "sum");
    node->runAction(act::moveBy(1, {100, 0}));
    director().setTimeScale(2);
    frame(15);
    // 15 steps of 1/60 s at double speed make 0.5 s, half of the one-second move: 50 of 100.
    EXPECT_NEAR(total, 0.5f, 1e-4);
    EXPECT_NEAR(node->positionX(), 50, 1e-3);
    director().pause();
    // The second offered during the pause is dropped, not saved up: otherwise the 2.5 steps after
    // resume() would return more than 2.
    EXPECT_EQ(director().advance(1.0), 0);
    frame(10);
    EXPECT_NEAR(total, 0.5f, 1e-4);
    director().resume();
    director().setTimeScale(1);
    EXPECT_EQ(director().advance(2.5 / 60), 2);  // the half step waits for the next call
    // The half step kept from the last call plus 0.6 makes 1.1, so one step runs.
    EXPECT_EQ(director().advance(0.6 / 60), 1);
    EXPECT_EQ(director().advance(10.0), 5);  // a stall runs a few steps, not all of them
}

TEST_F(TimeTest, SequenceOfDelayFadeAndRemoveLastsItsSum) {
    int destroyed = 0;
    auto tip = scene->addChild(Probe::make(&destroyed));
    tip->runAction(act::sequence(act::delay(1), act::fadeOut(0.5f), act::removeSelf()));
    director().stepSeconds(1.0);
    EXPECT_EQ(tip->opacity(), 255);
    director().stepSeconds(0.25);
    EXPECT_NEAR(tip->opacity(), 128, 2);
    director().stepSeconds(0.25);
    // The 1 s delay and 0.5 s fade are used up and the node is gone, so tip must not be read any
    // more.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TimeTest, SpawnRepeatAndScaleAndCall) {
    auto node = scene->addChild(Node::create());
    int calls = 0;
    node->runAction(act::spawn(act::moveBy(1, {0, 100}), act::fadeOut(1), act::scaleTo(0.5f, 2)));
    node->runAction(act::repeat(act::sequence(act::delay(0.25f), act::call([&] { ++calls; })), 3));
    director().stepSeconds(0.5);
    EXPECT_FLOAT_EQ(node->scale(), 2);
    // Rounds of 0.25 s end at 0.25, 0.5 and 0.75 s: two calls by now, the third before the full
    // second.
    EXPECT_EQ(calls, 2);
    director().stepSeconds(0.5);
    EXPECT_NEAR(node->positionY(), 100, 1e-3);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->runningActions(), 0);
    director().stepSeconds(1);
    EXPECT_EQ(calls, 3);
}

// A custom timed action written the way the battle's screen shake is: start and a progress update.
class Shake : public TimedAction {
  public:
    Shake(float duration, float strength, std::vector<float>* progress)
        : TimedAction(duration), progress_(progress), strength_(strength) {}
    void start(Node* target) override {
        TimedAction::start(target);
        // Taken once at the start, so update() offsets a fixed point and the shifts do not add up
        // from frame to frame.
        rest_ = target->position();
    }

  protected:
    void update(float t) override {
        progress_->push_back(t);
        // Over 18 frames the 17th has t = 0.944 and is still shifted; only the last, t = 1, puts
        // the node back.
        target_->setPosition(t > 0.95f ? rest_ : rest_ + Vec2{strength_, 0});
    }

  private:
    // Borrowed from the caller, so the vector has to outlive the updates.
    std::vector<float>* progress_;
    float strength_;
    Vec2 rest_;
};

TEST_F(TimeTest, CustomTimedActionSeesProgressAndEndsAtOne) {
    auto node = scene->addChild(Node::create());
    node->setPosition(10, 10);
    std::vector<float> progress;
    node->runAction(std::make_unique<Shake>(0.3f, 5, &progress));
    frame();
    EXPECT_EQ(node->position(), (Vec2{15, 10}));
    frame(30);
    // 0.3 s is 18 frames; the other 13 of the 31 run here add no entry.
    ASSERT_EQ(progress.size(), 18u);
    EXPECT_NEAR(progress.front(), 1.0f / 18, 1e-4);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(node->runningActions(), 0);
    EXPECT_EQ(node->position(), (Vec2{10, 10}));
}

TEST_F(TimeTest, RepeatForeverRunsUntilStoppedAndStopsWithItsNode) {
    auto node = scene->addChild(Node::create());
    int calls = 0;
    node->runAction(act::repeatForever(act::sequence(act::delay(0.1f), act::call([&] { ++calls; }))));
    director().stepSeconds(1);
    EXPECT_NEAR(calls, 10, 1);
    node->stopAllActions();
    director().stepSeconds(1);
    // Still about 10: an action left running would have brought it to about 20.
    EXPECT_NEAR(calls, 10, 1);
}

}  // namespace
}  // namespace vorlan::testing
