/*
 * Brings the game up in an already open window and works out the default folders for saves and
 * packaged resources.
 */
#include "Classes/AppDelegate.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace vorlan;

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = Director::shared();
    Ptr<Scene> scene = MainScene::createScene();
    MainScene::fitscreen(director.windowPixels());
    // Seeded before the title page opens, so random draws made from there on follow this run's
    // seed.
    Random::shared().seed(static_cast<std::uint32_t>(std::time(nullptr)));
    MainScene::getIns()->changeLayer(LT_TITLE, 0, true);
    director.runWithScene(scene);
    return true;
}

std::string defaultSaveDir() {
    namespace fs = std::filesystem;
    // An unset, empty or relative value falls through to HOME; a value of /data gives
    // /data/vorlan.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute()) {
        return (fs::path(data) / "vorlan").string();
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return "vorlan-saves";
    return (fs::path(home) / ".local" / "share" / "vorlan").string();
}

std::string defaultResources() {
    std::error_code ec;
    // The link names the running binary, so the working directory matters just when reading it
    // fails.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "resources";
    return (exe.parent_path() / "resources").string();
}
