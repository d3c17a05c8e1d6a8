#pragma once
#include <string>

#include "engine/base/Geometry.h"

// AppDelegate: the game's start on the desktop. Once the window is open it builds the main scene, fits
// the 1024 x 660 design area to the window, seeds the random source, opens the title page and runs the
// scene. Going to the background and back only pauses and resumes the frame loop (the desktop does that).
class AppDelegate {
  public:
    // The launch; answers true (it cannot fail once the window is open).
    static bool applicationDidFinishLaunching();
};

// What the program is told on its command line.
struct LaunchOptions {
    vorlan::Size windowSize{1024, 660};
    std::string saveDir;    // where the saves go
    std::string resources;  // where the packaged resources are
};

// The folder the saves go to by default: $XDG_DATA_HOME/vorlan, else ~/.local/share/vorlan.
std::string defaultSaveDir();
// The resources beside the program: the folder of the running binary + "/resources".
std::string defaultResources();
