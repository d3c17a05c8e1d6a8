/*
 * Runs the program's desktop shell: it opens an SDL window, connects its renderer and platform to
 * the shared director, and turns SDL events into touches, text and keys. run() sets the order:
 * open, launch, keep the picture, loop, close. In the foreground, a pass of the loop handles the
 * waiting events, advances the director by the time gone by and sleeps until the next step is due.
 * Drawing and input share viewOrigin_, which windowChanged() sets and toPixels() subtracts, so a
 * touch lands where the scene is drawn.
 */
#include "engine/desktop/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/base/Log.h"
#include "engine/desktop/DesktopPlatform.h"
#include "engine/desktop/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace vorlan::desktop {
namespace {

// Answered whenever open() gives null, so also when the window or its renderer cannot be created.
constexpr int kExitNoDisplay = 2;
constexpr int kExitLaunchFailed = 3;
// While minimised nothing is drawn; the loop only waits for the window to come back.
constexpr int kBackgroundWaitMs = 100;
// A frame late by more than this is not caught up; the loop starts counting afresh.
constexpr double kLongestCatchUp = 0.25;

// Written by the signal handler and read by quitRequested(). A volatile sig_atomic_t can be
// written from a handler without tearing, and the loop does the real closing outside it.
volatile std::sig_atomic_t gSignalled = 0;

extern "C" void onEndSignal(int) {
    gSignalled = 1;
}

void installEndSignals() {
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool isHeadlessDriver(const char* driver) {
    return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

// SDL falls back to a window nobody sees when there is no display; that only counts when asked for.
bool askedForHeadless() {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return isHeadlessDriver(wanted);
}

// A variable that is set but empty counts as not set.
bool isSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

// Without a display named and no driver chosen there is nothing to try; probing anyway only adds the
// complaints of the display libraries to the one message.
bool nothingToOpen() {
    return !isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

constexpr const char* kNoDisplayAdvice =
    "Start it on a desktop with a display, or set SDL_VIDEODRIVER=offscreen to run without one.";

}  // namespace

std::unique_ptr<Desktop> Desktop::open(const DesktopOptions& options, std::string& error) {
    // The program handles SIGINT and SIGTERM itself, so they end it in order like closing the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The hint about signal handlers has to come before SDL_Init, because SDL decides there
    // whether to install its own.
    installEndSignals();
    // The flag outlives a Desktop, so a signal that ended an earlier one would stop the new loop
    // at once.
    gSignalled = 0;
    if (nothingToOpen()) {
        error =
            std::string("No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). ") +
            kNoDisplayAdvice;
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("No display to open the window on (") + SDL_GetError() + "). " + kNoDisplayAdvice;
        return nullptr;
    }
    if (isHeadlessDriver(SDL_GetCurrentVideoDriver()) && !askedForHeadless()) {
        // No Desktop exists yet whose destructor would do this, so SDL is closed by hand.
        SDL_Quit();
        error = std::string("No display to open the window on (the display named cannot be reached). ") +
                kNoDisplayAdvice;
        return nullptr;
    }
    // From here on an early return is cleaned up by the destructor, which copes with a missing
    // window or renderer. The error text is built before that, while SDL still holds its message.
    std::unique_ptr<Desktop> desktop(new Desktop());
    desktop->options_ = options;
    // With high density allowed, the renderer's output can have more pixels than the window has
    // points, which is why toPixels() has to scale.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    desktop->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(options.windowSize.width),
                                        static_cast<int>(options.windowSize.height), flags);
    if (!desktop->window_) {
        error = std::string("Cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    desktop->sdlRenderer_ = SDL_CreateRenderer(desktop->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without a usable accelerated renderer, SDL's software one is tried before giving up.
    if (!desktop->sdlRenderer_)
        desktop->sdlRenderer_ = SDL_CreateRenderer(desktop->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!desktop->sdlRenderer_) {
        error = std::string("Cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    desktop->renderer_ = std::make_unique<SdlRenderer>(desktop->sdlRenderer_);
    if (isHeadlessDriver(SDL_GetCurrentVideoDriver())) desktop->renderer_->finishEachFrame();
    desktop->platform_ = std::make_unique<DesktopPlatform>(desktop->window_);
    Director& director = Director::shared();
    // The director gets plain pointers while this object keeps ownership, so the destructor has to
    // take them back before the two are freed.
    director.setRenderer(desktop->renderer_.get());
    director.setPlatform(desktop->platform_.get());
    director.setWindowPixels(desktop->renderer_->windowPixels());
    return desktop;
}

Desktop::~Desktop() {
    Director& director = Director::shared();
    // renderer_ is set only once the window and the SDL renderer exist. When open() failed
    // earlier, the director was given nothing and is left alone here.
    if (renderer_) {
        director.shutdown();
        director.setRenderer(nullptr);
        director.setPlatform(nullptr);
    }
    // The platform goes while the window it points to and SDL itself are still there, since its
    // destructor may still stop text input.
    platform_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool Desktop::quitRequested() const {
    return closed_ || gSignalled != 0;
}

// Turns window points into the scene's pixels. With 1024 points across 2048 pixels and a border 50
// pixels wide on the left, x = 100 becomes 100 * 2 - 50 = 150. A point on the left or top border
// comes out negative.
Vec2 Desktop::toPixels(int x, int y) const {
    int points = 0, pointsH = 0, pixels = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &points, &pointsH);
    SDL_GetRendererOutputSize(sdlRenderer_, &pixels, &pixelsH);
    const float sx = points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    const float sy = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
    return {static_cast<float>(x) * sx - viewOrigin_.x, static_cast<float>(y) * sy - viewOrigin_.y};
}

void Desktop::keepPicture() {
    // Read from the director as the launch left it, so calling this before the design resolution
    // is set would keep the wrong shape. A height of 0 keeps no shape.
    const Size visible = Director::shared().visibleSize();
    keptAspect_ = visible.height > 0 ? visible.width / visible.height : 0;
    windowChanged();
}

void Desktop::windowChanged() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    // Without a kept shape, or while the window has no area, the viewport is cleared and the
    // origin returns to the corner.
    if (keptAspect_ <= 0 || w <= 0 || h <= 0) {
        renderer_->setViewport(nullptr);
        viewOrigin_ = {};
    } else {
        // The largest area of the kept shape, centred; the rest of the window is border.
        const float window = static_cast<float>(w), windowH = static_cast<float>(h);
        // For a kept aspect of 1.5, a window of 1000 x 500 gives 750 x 500 at x = 125. A window of
        // 800 x 1000 gives 800 x 533 at y = 233. Rounding and flooring keep the area on whole
        // pixels.
        const float width = std::min(window, std::round(windowH * keptAspect_));
        const float height = std::min(windowH, std::round(width / keptAspect_));
        const PixelRect area{std::floor((window - width) / 2), std::floor((windowH - height) / 2), width,
                             height};
        renderer_->setViewport(&area);
        viewOrigin_ = {area.x, area.y};
    }
    // The platform adds the same origin when it places the input method's window, so it must
    // change together with the viewport.
    platform_->setViewOrigin(viewOrigin_);
    Director::shared().setWindowPixels(renderer_->windowPixels());
}

void Desktop::goBackground() {
    // Minimising and hiding can both be reported for one disappearance; the check makes the
    // director pause once, matched by one resume in goForeground().
    if (background_) return;
    background_ = true;
    cancelTouch();
    Director::shared().pause();
}

// A touch held when the window loses the pointer never ends by itself.
void Desktop::cancelTouch() {
    if (!touching_) return;
    touching_ = false;
    Director::shared().touchCancel();
}

void Desktop::goForeground() {
    if (!background_) return;
    background_ = false;
    Director::shared().resume();
}

void Desktop::handle(const SDL_Event& event) {
    Director& director = Director::shared();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press during a touch is ignored, so the director sees one touch at a time.
            if (event.button.button != SDL_BUTTON_LEFT || touching_) break;
            touching_ = true;
            director.touchDown(toPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (touching_) director.touchMove(toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // After cancelTouch() the button may still be released; touching_ is then false, and
            // the director gets no touchUp for a touch it already saw cancelled.
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
            touching_ = false;
            director.touchUp(toPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            float steps = event.wheel.preciseY;
            // With flipped scrolling SDL reports the opposite sign; turning it back gives the
            // director one direction for both settings.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) director.wheel(toPixels(event.wheel.mouseX, event.wheel.mouseY), steps);
            break;
        }
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so the next backspace or return reaches the
            // scene again.
            composing_ = false;
            director.textInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            // An empty composition means the input method has let go of its text, for instance
            // after the last syllable was deleted.
            composing_ = event.edit.text[0] != '\0';
            director.textComposing(event.edit.text);
            break;
        case SDL_KEYDOWN:
            // While the input method composes, these keys are its own (deleting or choosing a syllable).
            if (composing_) break;
            if (event.key.keysym.sym == SDLK_BACKSPACE) director.keyBackspace();
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                director.keyReturn();
            break;
        default:
            break;
    }
}

// Closing, resizing, hiding and showing the window, and losing its focus.
void Desktop::handleWindow(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            windowChanged();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            goBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Does nothing unless the window was in the background. The size is taken again in
            // either case, because maximising also changes it.
            goForeground();
            windowChanged();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Losing the focus ends only the touch; the game keeps running until the window is
            // minimised or hidden.
            cancelTouch();
            break;
        default:
            break;
    }
}

void Desktop::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void Desktop::loop() {
    using Clock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Director::kStep));
    Director& director = Director::shared();
    auto last = Clock::now();
    auto nextFrame = last + step;
    // Frames are counted from here, so those the director had before the loop do not use up
    // stopAfterFrames.
    const std::uint64_t startFrames = director.frames();
    while (!quitRequested() && !director.ending()) {
        pumpEvents();
        // A close request found just now ends the loop before the scene advances once more.
        if (quitRequested()) break;
        if (background_) {
            SDL_Event event;
            // Waiting with a limit lets the loop look at the signal flag again after at most 100
            // ms, even when no event comes.
            if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
            // Both clocks are moved along, so the time spent in the background is not handed to
            // the director as one long step on return.
            last = Clock::now();
            nextFrame = last + step;
            continue;
        }
        const auto now = Clock::now();
        director.advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (options_.stopAfterFrames > 0 &&
            director.frames() - startFrames >= static_cast<std::uint64_t>(options_.stopAfterFrames)) {
            if (!options_.screenshotPath.empty() && !renderer_->writeScreenshot(options_.screenshotPath))
                log::error("Cannot write the screenshot " + options_.screenshotPath);
            break;
        }
        // Sleep until the next step is due instead of spinning; after a long stall, start afresh.
        const auto after = Clock::now();
        // If the deadline passed 0.3 s ago, it is set to now and the missed frames are dropped. If
        // it passed 0.1 s ago, it stays, and the next passes run without sleeping until it lies
        // ahead again.
        if (after - nextFrame > std::chrono::duration<double>(kLongestCatchUp)) nextFrame = after;
        if (nextFrame > after) std::this_thread::sleep_until(nextFrame);
        nextFrame += step;
    }
}

int run(const DesktopOptions& options, const std::function<bool()>& launch) {
    std::string error;
    auto desktop = Desktop::open(options, error);
    if (!desktop) {
        std::fprintf(stderr, "%s: %s\n", options.title.c_str(), error.c_str());
        return kExitNoDisplay;
    }
    // The launch needs the renderer and platform that open() installed. On failure the local
    // pointer closes the desktop on the way out.
    if (launch && !launch()) return kExitLaunchFailed;
    desktop->keepPicture();
    desktop->loop();
    // Closes the director, the devices and SDL before the exit status is answered.
    desktop.reset();
    return 0;
}

}  // namespace vorlan::desktop
