// The key-frame animation node: its frame clock, key frames, end of run, layers, opacity, mirroring,
// per-node cache and size, on small in-memory frame files.
#include <gtest/gtest.h>

#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class KitAniSpriteTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer.addImage("ani.png", 256, 256);
        auto texture = TextureCache::shared().get("ani.png");
        SpriteFrameCache::shared().addFrame("emptyFrame.png", SpriteFrame{});
        SpriteFrameCache::shared().addFrame("small.png", {texture, {0, 0, 20, 30}, {}});
        SpriteFrameCache::shared().addFrame("tall.png", {texture, {0, 0, 40, 90}, {}});
    }
    static Json::Value json(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
    // A one-layer animation of n frames; the frames listed are marked as key frames.
    static Json::Value frames(int n, std::vector<int> keys = {}) {
        Json::Value layer(Json::arrayValue);
        for (int i = 0; i < n; ++i) {
            Json::Value f;
            f["name"] = "small.png";
            f["position"] = "0 0";
            f["scale"] = "1 1";
            f["rotation"] = 0;
            if (std::find(keys.begin(), keys.end(), i) != keys.end()) f["isKeyFrame"] = 1;
            layer.append(f);
        }
        Json::Value anim(Json::arrayValue);
        anim.append(layer);
        return anim;
    }
    Ptr<AniSprite> node = AniSprite::create();
};

TEST_F(KitAniSpriteTest, FramesAdvanceOnAFixedStepWithTheRemainderDropped) {
    node->setdata(frames(10), true, false, false, 0);
    EXPECT_EQ(node->currentframe(), 0);
    // At sixty calls a second, every second call shows a frame.
    for (int call = 1; call <= 6; ++call) {
        node->updateani(1.0f / 60);
        EXPECT_EQ(node->currentframe(), call / 2) << call;
    }
    // 0.03 in single precision is below 0.03 in double: the first call does not advance.
    node->setdata(frames(10), true, false, false, 0);
    node->updateani(0.03f);
    EXPECT_EQ(node->currentframe(), 0);
    node->updateani(0.03f);
    EXPECT_EQ(node->currentframe(), 1);
    // A long step still advances one frame only.
    node->updateani(1.0f);
    EXPECT_EQ(node->currentframe(), 2);
}

// What each step of a run reports, for runs with and without marked key frames and with looping.
TEST_F(KitAniSpriteTest, StepsReportKeyFramesAndTheEndOfARun) {
    struct Case {
        Json::Value anim;
        bool loop;
        std::vector<int> results;  // of eight steps
    } cases[] = {
        {frames(4, {1}), false, {0, 1, 0, 2, 2, 2, 2, 2}},
        {frames(4), false, {0, 0, 1, 2, 2, 2, 2, 2}},       // no mark: the last but one
        {frames(3, {2}), false, {0, 0, 2, 2, 2, 2, 2, 2}},  // the end wins over a key frame
        {frames(3, {1}), true, {0, 1, 0, 0, 1, 0, 0, 1}},   // looping never ends
        {frames(1), false, {2, 2, 2, 2, 2, 2, 2, 2}},
        {Json::Value(), false, {2, 2, 2, 2, 2, 2, 2, 2}},  // no file: no layers
    };
    for (const auto& c : cases) {
        node->setdata(c.anim, c.loop, false, false, 0);
        node->clearjson();
        node->setdata(c.anim, c.loop, false, false, 0);
        std::vector<int> results;
        for (int i = 0; i < 8; ++i) results.push_back(node->updateani(0.04f));
        EXPECT_EQ(results, c.results) << c.anim.toStyledString();
    }
}

TEST_F(KitAniSpriteTest, KeyFrameMarksCountOnTheFirstLayerOnly) {
    Json::Value anim = frames(5);
    Json::Value second = frames(5, {1})[0];
    anim.append(second);
    node->setdata(anim, false, false, false, 0);
    EXPECT_EQ(node->keyframes(), std::vector<int>{3});
}

TEST_F(KitAniSpriteTest, AShorterLayerGoesBlankPastItsEnd) {
    Json::Value anim = frames(4);
    anim.append(frames(2)[0]);
    node->setdata(anim, false, false, false, 0);
    ASSERT_EQ(node->layers().size(), 2u);
    EXPECT_EQ(node->framecount(), 4);
    node->updateani(0.04f);  // frame 0
    node->updateani(0.04f);  // frame 1
    EXPECT_TRUE(node->layers()[1]->hasPicture());
    node->updateani(0.04f);  // frame 2: the second layer has ended
    EXPECT_FALSE(node->layers()[1]->hasPicture());
    EXPECT_EQ(node->layers()[1]->opacity(), 0);
    EXPECT_TRUE(node->layers()[0]->hasPicture());
    EXPECT_EQ(node->layers()[0]->opacity(), 255);
}

TEST_F(KitAniSpriteTest, OpacityIsTheFactorTimesTheFramesAlpha) {
    struct Case {
        float factor;
        const char* alpha;  // JSON, or null for none
        int opacity;
    } cases[] = {
        {0.5f, "255", 127}, {0.5f, nullptr, 127}, {1.0f, "0.5", 0}, {1.0f, nullptr, 255}, {1.0f, "100", 100}};
    for (const auto& c : cases) {
        Json::Value anim = frames(2);
        if (c.alpha) anim[0][0]["alpha"] = json(c.alpha);
        node->settouming(c.factor);
        node->setdata(anim, false, false, false, 0);
        node->clearjson();
        node->setdata(anim, false, false, false, 0);
        EXPECT_EQ(node->layers()[0]->opacity(), c.opacity) << c.factor << " " << (c.alpha ? c.alpha : "none");
    }
}

TEST_F(KitAniSpriteTest, FlipMirrorsXButKeepsRotationAndY) {
    Json::Value anim =
        json(R"([[{"name": "small.png", "position": "30 40", "scale": "1.5 2", "rotation": 25}]])");
    node->setdata(anim, false, true, false, 0);
    Sprite* layer = node->layers()[0];
    EXPECT_FLOAT_EQ(layer->positionX(), -30);
    EXPECT_FLOAT_EQ(layer->positionY(), 40);
    EXPECT_TRUE(layer->flipX());
    EXPECT_FLOAT_EQ(layer->rotation(), 25);
    EXPECT_FLOAT_EQ(layer->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(layer->scaleY(), 2);
    node->setdata(anim, false, false, false, 1);
    EXPECT_FLOAT_EQ(node->layers()[0]->positionX(), 30);
    EXPECT_FALSE(node->layers()[0]->flipX());
}

// A reused id shows the kept copy, but key frames come from the file handed in.
TEST_F(KitAniSpriteTest, ReusedIdKeepsItsFramesAndTakesNewKeyFrames) {
    node->setdata(frames(6, {1}), false, false, false, 7);
    node->setdata(frames(2, {0}), false, false, false, 7);
    EXPECT_EQ(node->framecount(), 6);
    EXPECT_EQ(node->keyframes(), std::vector<int>{0});
    EXPECT_EQ(node->cached(), 1);
    node->setdata(frames(2), false, false, false, 8);
    EXPECT_EQ(node->cached(), 2);
    node->clearjson();
    EXPECT_EQ(node->cached(), 0);
    EXPECT_TRUE(node->children().empty());
}

TEST_F(KitAniSpriteTest, SizeIsTheTallerOfLayersOneAndTwo) {
    auto layerWith = [](const char* name) {
        Json::Value frame;
        if (name) frame["name"] = name;
        Json::Value layer(Json::arrayValue);
        layer.append(name ? frame : Json::Value());
        return layer;
    };
    struct Case {
        std::vector<const char*> layers;
        Size size;
    } cases[] = {
        {{"tall.png"}, {0, 0}},  // a single layer is not measured
        {{"small.png", "small.png", "tall.png"}, {40, 90}},
        {{"small.png", "tall.png", "small.png"}, {40, 90}},
        {{"small.png", "small.png"}, {20, 30}},
        {{"small.png", nullptr, "small.png"}, {20, 30}},
        {{"small.png", "unknown.png"}, {0, 0}},
    };
    for (const auto& c : cases) {
        Json::Value anim(Json::arrayValue);
        for (const char* name : c.layers) anim.append(layerWith(name));
        auto fresh = AniSprite::create();
        fresh->setdata(anim, false, false, false, 0);
        EXPECT_EQ(fresh->anisize.width, c.size.width) << c.layers.size();
        EXPECT_EQ(fresh->anisize.height, c.size.height) << c.layers.size();
    }
    expectedFaults = log::faultCount();  // "unknown.png" is no frame
}

// A self-driven run that does not loop runs its end action once and leaves; with autoclean off it stays
// and repeats the end action at every step.
TEST_F(KitAniSpriteTest, SelfDrivenRunEndsAndCleansUp) {
    int ends = 0;
    node->endfunc = [&] { ++ends; };
    node->setdata(frames(3), false, false, true, 0);
    std::weak_ptr<void> alive = node->watch();
    scene->addChild(node);
    node.reset();
    player.wait(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(alive.expired());

    auto kept = AniSprite::create();
    kept->endfunc = [&] { ++ends; };
    kept->setautoclean(false);
    kept->setdata(frames(3), false, false, true, 0);
    scene->addChild(kept);
    ends = 0;
    for (int i = 0; i < 5; ++i) player.wait(0.04);
    EXPECT_GE(ends, 2);
    EXPECT_NE(kept->parent(), nullptr);
    EXPECT_FALSE(kept->layers()[0]->hasPicture());
    kept->removeFromParent();

    // A looping one plays on.
    auto looping = AniSprite::create();
    looping->endfunc = [&] { ++ends; };
    looping->setdata(frames(3), true, false, true, 0);
    scene->addChild(looping);
    ends = 0;
    player.wait(1.0);
    EXPECT_EQ(ends, 0);
    EXPECT_NE(looping->parent(), nullptr);
}

// Speeding the game up speeds the animation up.
TEST_F(KitAniSpriteTest, TimeScaleSpeedsTheRun) {
    auto normal = AniSprite::create();
    auto fast = AniSprite::create();
    normal->setdata(frames(1000), true, false, true, 0);
    fast->setdata(frames(1000), true, false, true, 0);
    scene->addChild(normal);
    player.wait(1.0);
    int slow = normal->currentframe();
    Director::shared().setTimeScale(2.0f);
    scene->addChild(fast);
    normal->removeFromParent();
    player.wait(1.0);
    EXPECT_GT(fast->currentframe(), slow);
}

TEST_F(KitAniSpriteTest, MissingFilesEndAtTheFirstStep) {
    int ends = 0;
    auto effect = createanisprite("animation/other/no_such_effect", false, false, true, 0);
    EXPECT_GE(log::faultCount(), 1);  // the missing atlas
    expectedFaults = log::faultCount();
    effect->endfunc = [&] { ++ends; };
    scene->addChild(effect);
    std::weak_ptr<void> alive = effect->watch();
    effect.reset();
    player.frames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(alive.expired());
}

}  // namespace
