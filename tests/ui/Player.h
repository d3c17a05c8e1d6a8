#pragma once
// A small player for screen tests: it taps what is on screen by its text or its member name, lets
// simulated time pass and reads what is shown. UiTest runs the real scene on the simulated clock with the
// headless renderer over the built resources; an assertion or missing resource that a test does not
// expect fails it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Headless.h"
#include "engine/scene/Scene.h"

namespace vorlan::testing {

class Player {
  public:
    // Taps the middle of what shows these words (the topmost visible label holding them) or, failing
    // that, of the visible node of that member name. A test fails when neither is on screen.
    bool tap(std::string_view textOrName) {
        Node* node = shownText(textOrName);
        if (!node) node = shownNamed(textOrName);
        if (!node) {
            ADD_FAILURE() << "nothing to tap shows \"" << textOrName << "\"";
            return false;
        }
        tapAt(middle(*node));
        return true;
    }
    // Taps a point of the scene (design units, y up).
    void tapAt(Vec2 at) {
        simulate::tap(at);
        Director::shared().stepFrames(1);
    }
    // Lets simulated time pass (drawing every step).
    void wait(double seconds) { Director::shared().stepSeconds(seconds); }
    void frames(int n = 1) { Director::shared().stepFrames(n); }

    // Whether a visible label holds the words.
    bool shows(std::string_view words) const { return shownText(words) != nullptr; }
    // The text of the label of that member name ("" when there is none); `visible` says whether it shows.
    std::string text(std::string_view name) const {
        auto* label = dynamic_cast<Label*>(named(name));
        return label ? label->text() : std::string();
    }
    // Whether the node of that member name is on stage and visible with all its ancestors.
    bool visible(std::string_view name) const {
        Node* node = named(name);
        return node && node->running() && node->visibleOnStage();
    }
    // The first node of that name on the stage (shown or not), or null.
    Node* named(std::string_view name) const { return simulate::findByName(scene(), name); }
    template <class T>
    T* named(std::string_view name) const {
        return dynamic_cast<T*>(named(name));
    }
    // Every visible label's text, in drawing order (for failure messages).
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        walk(scene(), [&](Node& n) {
            if (auto* l = dynamic_cast<Label*>(&n); l && shown(n) && !l->text().empty())
                out.push_back(l->text());
        });
        return out;
    }

    // The middle of a node's content on the scene.
    static Vec2 middle(const Node& node) {
        Size s = node.contentSize();
        return node.toWorld({s.width / 2, s.height / 2});
    }

  private:
    static Node* scene() { return Director::shared().runningScene(); }
    static bool shown(const Node& n) { return n.running() && n.visibleOnStage(); }
    template <class F>
    static void walk(Node* n, const F& f) {
        if (!n) return;
        f(*n);
        for (const auto& c : n->children()) walk(c.get(), f);
    }
    // The last match in drawing order is the one on top.
    Node* shownText(std::string_view words) const {
        Node* found = nullptr;
        walk(scene(), [&](Node& n) {
            auto* l = dynamic_cast<Label*>(&n);
            if (l && shown(n) && !words.empty() && l->text().find(words) != std::string::npos) found = &n;
        });
        return found;
    }
    Node* shownNamed(std::string_view name) const {
        Node* found = nullptr;
        walk(scene(), [&](Node& n) {
            if (n.name() == name && shown(n)) found = &n;
        });
        return found;
    }
};

// The built resources: VORLAN_RESOURCES in the environment, the build's definition, or resources/ of the
// build folder that holds this test program (<build>/tests/ui/test_ui).
inline std::string testResources() {
    if (const char* env = std::getenv("VORLAN_RESOURCES"); env && *env) return env;
#ifdef VORLAN_TEST_RESOURCES
    return VORLAN_TEST_RESOURCES;
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / ".." / "resources").lexically_normal().string();
#endif
}

// The scene of a screen test on the built resources, at a window size of the test's choice, with a fresh
// game data (empty tables: a test fills in what it needs).
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameData::resetForTests();
        auto& d = Director::shared();
        d.setRenderer(&renderer);
        d.setPlatform(&platform);
        d.setDesignResolution({1024, 660}, Fit::ShowAll);
        d.setWindowPixels({1024, 660});
        d.setTimeScale(1);
        d.resume();
        files::setResourceRoot(testResources());
        clearLayoutCache();
        scene = Scene::create();
        d.runWithScene(scene);
        log::resetFaultCount();
    }
    void TearDown() override {
        EXPECT_EQ(log::faultCount(), expectedFaults);
        scene.reset();
        Director::shared().shutdown();
        Director::shared().setRenderer(nullptr);
        Director::shared().setPlatform(nullptr);
        GameData::resetForTests();
    }
    // Changes the window; the fit follows.
    void window(Size pixels) {
        renderer.setWindowPixels(pixels);
        Director::shared().setWindowPixels(pixels);
    }

    HeadlessRenderer renderer;
    HeadlessPlatform platform;
    Ptr<Scene> scene;
    Player player;
    int expectedFaults = 0;
};

// Puts the design fit back to the narrow window when a test that tried other window sizes ends.
struct NarrowFitOnExit {
    NarrowFitOnExit() = default;
    NarrowFitOnExit(const NarrowFitOnExit&) = delete;
    NarrowFitOnExit& operator=(const NarrowFitOnExit&) = delete;
    ~NarrowFitOnExit() { MainScene::fitscreen({1024, 660}); }
};

}  // namespace vorlan::testing
