#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Platform.h"
#include "engine/scene/Renderer.h"

namespace vorlan {

class Label;
class Node;

// A renderer without a window, for tests and tools: it draws nothing but keeps what the last finished
// frame drew. Pictures are "loaded" from the size in a PNG file's header, or from sizes a test gives;
// text measures half its size for an ASCII character and its full size for any other.
class HeadlessRenderer : public Renderer {
  public:
    // One thing drawn: the picture's path, "text:" and the line for text, or "fill" for a colour.
    struct Drawn {
        std::string what;
        PixelRect target;
        PixelRect source;
        float rotation = 0;
        bool flipX = false;
        bool flipY = false;
        Color3B tint = colors::kWhite;
        std::uint8_t opacity = 255;
        bool greyscale = false;
        Color4B fill;
        bool clipped = false;
        PixelRect clip;
    };

    explicit HeadlessRenderer(Size window = {1024, 660}) : window_(window) {}
    void setWindowPixels(Size window) { window_ = window; }
    // Makes a picture loadable without a file.
    void addImage(const std::string& path, int width, int height);

    Size windowPixels() const override { return window_; }
    TextureInfo loadImage(const std::string& path) override;
    void releaseTexture(TextureId texture) override;
    float lineHeight(const TextStyle& style) override;
    void measureCharacters(const TextStyle& style, std::string_view utf8,
                           std::vector<float>& advances) override;
    TextureInfo rasterizeText(const TextStyle& style, std::string_view utf8) override;
    void beginFrame(Color4B clear) override;
    void setClip(const PixelRect* clip) override;
    void drawQuad(const QuadDraw& quad) override;
    void fillRect(const PixelRect& rect, Color4B color) override;
    void endFrame() override;
    bool writeScreenshot(const std::string& path) override;

    const std::vector<Drawn>& lastFrame() const { return last_; }
    // The drawn items whose `what` is exactly this, or begins "text:" and holds it.
    std::vector<Drawn> find(const std::string& what) const;
    int rasterized() const { return rasterized_; }
    int loads() const { return loads_; }
    int texturesHeld() const { return static_cast<int>(textures_.size()); }

  private:
    Size window_;
    std::map<std::string, std::pair<int, int>> images_;
    std::map<TextureId, std::string> textures_;
    TextureId next_ = 1;
    std::vector<Drawn> current_;
    std::vector<Drawn> last_;
    bool clipOn_ = false;
    PixelRect clip_;
    int rasterized_ = 0;
    int loads_ = 0;
};

// A host without devices, for tests: it remembers what was asked of it and answers HTTP through a
// function the test gives (the answer arrives at the next poll, as on the desktop).
class HeadlessPlatform : public Platform {
  public:
    std::function<HttpResponse(const HttpRequest&)> answer;
    std::vector<std::string> messages;      // "title|text" of each message box
    std::vector<std::string> played;        // paths given to playMusic
    std::vector<std::string> missingMusic;  // paths that playMusic refuses
    bool textInputOn = false;
    PixelRect textInputArea;

    void poll() override;
    void startTextInput(const PixelRect& area) override;
    void stopTextInput() override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { playing_ = false; }
    bool musicPlaying() const override { return playing_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }
    HttpRequestId httpGet(HttpRequest request, HttpHandler handler) override;
    void cancelHttp(HttpRequestId id) override;
    void showMessageBox(const std::string& title, const std::string& text) override;
    int pendingHttp() const { return static_cast<int>(queue_.size()); }

  private:
    struct Pending {
        HttpRequestId id;
        HttpRequest request;
        HttpHandler handler;
    };
    std::vector<Pending> queue_;
    HttpRequestId next_ = 1;
    bool playing_ = false;
    float volume_ = 1;
};

// Plays the scene as a player would, in scene coordinates, for tests of screens; and finds what is shown.
namespace simulate {
void press(Vec2 at);
void moveTo(Vec2 at);
void release(Vec2 at);
void tap(Vec2 at);
void drag(Vec2 from, Vec2 to, int steps = 4);
void type(std::string_view utf8);
// The first node of that name below root (depth first), or null.
Node* findByName(Node* root, std::string_view name);
// The first label below root whose text holds the words and that is visible on stage, or null.
Label* findLabel(Node* root, std::string_view words);
}  // namespace simulate

}  // namespace vorlan
