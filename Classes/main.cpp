// The program: reads the command line, opens the window and runs the game until it is closed.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Files.h"
#include "engine/desktop/Desktop.h"

namespace {

// The id the desktop hands the game in place of the phone's device and channel id.
constexpr const char* kDesktopId = "desktop";
constexpr int kSmallestSide = 320;
constexpr int kLargestSide = 8192;

// "WxH" with both sides in range; false for anything else.
bool parseSize(const std::string& text, vorlan::Size& out) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Reads the options, then hands the window to the desktop layer until the player closes it.
int runGame(int argc, char** argv) {
    CLI::App app{"Vorlan: a pirate crew, six captains and the islands of the Vorlan sea."};
    LaunchOptions options;
    std::string size;
    app.add_option("--size", size, "window size in points, WxH (default 1024x660)")
        ->check([](const std::string& text) {
            vorlan::Size s;
            return parseSize(text, s) ? std::string() : "expected WxH, each side 320 to 8192, as 1280x720";
        });
    app.add_option("--save-dir", options.saveDir, "folder for the saves (default $XDG_DATA_HOME/vorlan)");
    app.add_option("--resources", options.resources,
                   "folder of the game's resources (default: beside the program)");
    CLI11_PARSE(app, argc, argv);

    if (!size.empty()) parseSize(size, options.windowSize);
    if (options.saveDir.empty()) options.saveDir = defaultSaveDir();
    if (options.resources.empty()) options.resources = defaultResources();

    std::error_code ec;
    if (!std::filesystem::is_directory(options.resources, ec)) {
        std::fprintf(stderr, "vorlan: no resources at %s (build them, or pass --resources DIR)\n",
                     options.resources.c_str());
        return 1;
    }
    if (!vorlan::files::makeDirectories(options.saveDir)) {
        std::fprintf(stderr, "vorlan: cannot make the save folder %s\n", options.saveDir.c_str());
        return 1;
    }
    vorlan::files::setResourceRoot(options.resources);
    vorlan::files::setWritableDir(options.saveDir);
    setQudao(kDesktopId);

    vorlan::desktop::DesktopOptions window;
    window.windowSize = options.windowSize;
    return vorlan::desktop::run(window, &AppDelegate::applicationDidFinishLaunching);
}

}  // namespace

// An error nothing inside could answer ends the program with its message rather than an abort.
int main(int argc, char** argv) {
    try {
        return runGame(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorlan: %s\n", error.what());
        return 1;
    }
}
