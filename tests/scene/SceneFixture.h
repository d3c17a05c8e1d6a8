#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Headless.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/TestFolder.h"

namespace vorlan::testing {

// A node that counts its destructions and says whether it is still alive.
class Probe : public Node {
  public:
    explicit Probe(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }
    static Ptr<Probe> make(int* destroyed, Size size = {100, 100}) {
        auto p = makeNode<Probe>(destroyed);
        p->setContentSize(size);
        return p;
    }

  private:
    int* destroyed_;
};

// The real scene on the simulated clock with the headless renderer and host; a resource folder of its own.
// An assertion or missing resource that a test does not expect fails it.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& d = director();
        d.setRenderer(&renderer);
        d.setPlatform(&platform);
        d.setDesignResolution({1024, 660}, Fit::ShowAll);
        d.setWindowPixels({1024, 660});
        d.setTimeScale(1);
        d.resume();
        root = freshTestFolder("vorlan-scene");
        files::setResourceRoot(root.string());
        clearLayoutCache();
        scene = Scene::create();
        d.runWithScene(scene);
        log::resetFaultCount();
    }

    void TearDown() override {
        EXPECT_EQ(log::faultCount(), expectedFaults);
        scene.reset();
        director().shutdown();
        director().setRenderer(nullptr);
        director().setPlatform(nullptr);
        std::filesystem::remove_all(root);
    }

    static Director& director() { return Director::shared(); }
    Vec2 px(Vec2 at) const { return Director::shared().sceneToWindow(at); }
    void down(Vec2 at) { director().touchDown(px(at)); }
    void move(Vec2 at) { director().touchMove(px(at)); }
    void up(Vec2 at) { director().touchUp(px(at)); }
    void tap(Vec2 at) {
        down(at);
        up(at);
    }
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        down(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
        up(to);
    }
    void frame(int n = 1) { director().stepFrames(n); }
    // Writes a resource file.
    void write(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    HeadlessRenderer renderer;
    HeadlessPlatform platform;
    Ptr<Scene> scene;
    std::filesystem::path root;
    int expectedFaults = 0;
};

}  // namespace vorlan::testing
