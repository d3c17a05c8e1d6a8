#pragma once
#include "engine/desktop/HttpClient.h"
#include "engine/desktop/Music.h"
#include "engine/scene/Platform.h"

struct SDL_Window;

namespace vorlan::desktop {

// The host services the scene asks for on the desktop: text input through SDL (with the input method's
// window placed over the edit box), music through SDL_mixer, HTTP through libcurl, and the host's plain
// message box. HTTP answers are handed to the scene from poll(), inside the frame, on the main thread.
class DesktopPlatform : public Platform {
  public:
    // Looks at the window (may be null without one); it must outlive this object.
    explicit DesktopPlatform(SDL_Window* window);
    ~DesktopPlatform() override;

    void poll() override;

    // Where the scene's pixels start in the window's, when the picture is drawn with borders.
    void setViewOrigin(Vec2 pixels) { viewOrigin_ = pixels; }
    void startTextInput(const PixelRect& area) override;
    void stopTextInput() override;
    bool textInputActive() const { return textInput_; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool musicPlaying() const override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;
    // Going to the background and back keeps the tune where it was.
    Music& music() { return music_; }

    HttpRequestId httpGet(HttpRequest request, HttpHandler handler) override;
    void cancelHttp(HttpRequestId id) override;
    HttpClient& http() { return http_; }

    void showMessageBox(const std::string& title, const std::string& text) override;

  private:
    SDL_Window* window_;
    bool textInput_ = false;
    Vec2 viewOrigin_;
    Music music_;
    HttpClient http_;
};

}  // namespace vorlan::desktop
