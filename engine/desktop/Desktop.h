#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace vorlan::desktop {

class SdlRenderer;
class DesktopPlatform;

// How the window opens and, for tests and screenshots, when the program ends by itself.
struct DesktopOptions {
    std::string title = "vorlan";
    Size windowSize{1024, 660};  // in window points; the picture is drawn at the window's pixels
    bool hidden = false;
    // Ends the program after this many drawn frames (0: runs until closed).
    int stopAfterFrames = 0;
    // Writes the last frame as a PNG here when the program ends by itself after stopAfterFrames.
    std::string screenshotPath;
};

// The window and everything the scene needs of the desktop. Opening it installs its renderer and
// platform into the director; destroying it shuts the director down first (the scene and its panels go
// while the devices are still there), then the devices, then SDL.
class Desktop {
  public:
    // Opens the window, or answers null with one clear message in `error` (no display, no renderer).
    static std::unique_ptr<Desktop> open(const DesktopOptions& options, std::string& error);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Hands one event to the scene: mouse as touch, wheel, text and keys, resizing, minimising, closing.
    void handle(const SDL_Event& event);
    // Handles every event waiting.
    void pumpEvents();
    // The main loop: fixed steps through the director, drawing, and sleeping until the next frame is due.
    // Returns when the window is closed, SIGINT or SIGTERM arrives, the director is asked to end, or
    // after the frames the options ask for.
    void loop();

    // Keeps the picture the scene is laid out for now: from then on resizing the window scales that
    // picture, with borders where the window's shape differs, instead of fitting the design area afresh.
    // The game places its pages once, at launch, for the visible width it had then; run() calls this
    // after the launch.
    void keepPicture();

    // Whether the program was asked to end (window closed or a signal).
    bool quitRequested() const;
    bool inBackground() const { return background_; }

    SdlRenderer& renderer() { return *renderer_; }
    DesktopPlatform& platform() { return *platform_; }
    SDL_Window* window() const { return window_; }
    const DesktopOptions& options() const { return options_; }

  private:
    Desktop() = default;
    Vec2 toPixels(int x, int y) const;
    void windowChanged();
    void goBackground();
    void goForeground();
    void cancelTouch();
    void handleWindow(std::uint8_t windowEvent);

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<DesktopPlatform> platform_;
    float keptAspect_ = 0;  // width / height of the kept picture; 0 while none is kept
    Vec2 viewOrigin_;       // window pixels where the scene's drawing starts
    bool background_ = false;
    bool touching_ = false;
    bool composing_ = false;  // the input method holds text not yet committed
    bool closed_ = false;
};

// The whole program around the game: opens the desktop, calls `launch` (which sets the design resolution
// and runs the first scene; false means it could not start and has said why), runs the main loop and
// closes everything in order. Answers the exit status: 0 after a normal end (window closed, SIGINT,
// SIGTERM), non-zero when there is no display or the launch failed.
int run(const DesktopOptions& options, const std::function<bool()>& launch);

}  // namespace vorlan::desktop
