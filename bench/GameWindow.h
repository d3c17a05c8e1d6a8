#pragma once
// The game's window for the benchmarks that run the real game: hidden, with no display unless one is
// asked for (an explicit SDL_VIDEODRIVER stands), no sound, the built resources, and the saves in a folder
// of the benchmark's own.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Files.h"
#include "engine/desktop/Desktop.h"

namespace vorlan::bench {

struct GameWindow {
    // The saves' folder, for the benchmark to remove at its end.
    std::filesystem::path saves;
    // Null when the window could not open; the reason is printed, after the program's name.
    std::unique_ptr<desktop::Desktop> desktop;
};

// Opens the window and prints which renderer draws it, on which video driver.
inline GameWindow openGameWindow(const char* program, const std::string& savesName, Size size,
                                 const char* resources) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameWindow window;
    window.saves = std::filesystem::temp_directory_path() / (savesName + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(window.saves);
    files::setResourceRoot(resources);
    files::setWritableDir(window.saves.string());

    desktop::DesktopOptions options;
    options.windowSize = size;
    options.hidden = true;
    std::string error;
    window.desktop = desktop::Desktop::open(options, error);
    if (!window.desktop) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return window;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(window.desktop->window()), &info);
    std::printf("renderer: %s, on %s\n", info.name, SDL_GetCurrentVideoDriver());
    return window;
}

}  // namespace vorlan::bench
