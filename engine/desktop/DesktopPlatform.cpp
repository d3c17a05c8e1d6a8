#include "engine/desktop/DesktopPlatform.h"

#include "engine/base/Files.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"

namespace vorlan::desktop {

DesktopPlatform::DesktopPlatform(SDL_Window* window) : window_(window) {
    // SDL starts with text input on; the game wants it only while an edit box is being typed into.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// The HTTP client goes first (its worker is joined) while the rest is still whole.
DesktopPlatform::~DesktopPlatform() {
    stopTextInput();
}

void DesktopPlatform::poll() {
    http_.deliver();
}

void DesktopPlatform::startTextInput(const PixelRect& area) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The input method places its window in window coordinates, which differ from pixels on dense screens.
    float toWindow = 1.0f;
    if (window_) {
        int points = 0, pixels = 0, h = 0;
        SDL_GetWindowSize(window_, &points, &h);
        if (SDL_Renderer* renderer = SDL_GetRenderer(window_))
            SDL_GetRendererOutputSize(renderer, &pixels, &h);
        if (points > 0 && pixels > 0) toWindow = static_cast<float>(points) / static_cast<float>(pixels);
    }
    SDL_Rect rect{static_cast<int>(std::lround((area.x + viewOrigin_.x) * toWindow)),
                  static_cast<int>(std::lround((area.y + viewOrigin_.y) * toWindow)),
                  static_cast<int>(std::lround(area.w * toWindow)),
                  static_cast<int>(std::lround(area.h * toWindow))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
    textInput_ = true;
}

void DesktopPlatform::stopTextInput() {
    if (!textInput_) return;
    textInput_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool DesktopPlatform::playMusic(const std::string& path, bool loop) {
    return music_.play(files::resourcePath(path), loop);
}
void DesktopPlatform::stopMusic() {
    music_.stop();
}
bool DesktopPlatform::musicPlaying() const {
    return music_.playing();
}
void DesktopPlatform::setMusicVolume(float volume) {
    music_.setVolume(volume);
}
float DesktopPlatform::musicVolume() const {
    return music_.volume();
}

HttpRequestId DesktopPlatform::httpGet(HttpRequest request, HttpHandler handler) {
    return http_.get(std::move(request), std::move(handler));
}

void DesktopPlatform::cancelHttp(HttpRequestId id) {
    http_.cancel(id);
}

void DesktopPlatform::showMessageBox(const std::string& title, const std::string& text) {
    log::info("Message: " + title + ": " + text);
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onScreen = driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
    if (onScreen) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

}  // namespace vorlan::desktop
