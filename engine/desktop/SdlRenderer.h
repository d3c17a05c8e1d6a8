#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vorlan::desktop {

// Draws the scene into an SDL window with SDL_RenderCopyExF. Each frame is drawn straight into the
// window and also noted down (a few words a draw), so that the last frame can be drawn again into a
// texture and written out as a PNG at any time, also without a display; pictures let go of stay until
// the next frame begins for that. Text is rasterised with the machine's one Chinese font at the pixel size
// the scene asks for, so it stays sharp at any window size; the same line asked for again while it is in use,
// or shortly after, is handed back without rasterising it anew.
class SdlRenderer : public Renderer {
  public:
    // Looks at the SDL renderer, which must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The part of the window the scene is drawn in, from the next frame on (null: the whole window).
    // Outside it the frame shows the clear colour, as borders.
    void setViewport(const PixelRect* area);
    // The window's drawable size, or the viewport's when one is set: what the scene draws into.
    Size windowPixels() const override;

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

    // Waits at each frame's end until the graphics driver has drawn it. For a window nobody sees: there
    // presenting does not wait, and a software driver then piles up frames (and the pictures they use) in
    // memory faster than it draws them. Does nothing on a renderer without OpenGL.
    void finishEachFrame();

    // How many lines of text were rasterised so far; the caches are judged by it.
    int rasterizedLines() const { return rasterizedLines_; }
    // Draw calls (quads and fills) of the last finished frame.
    int lastFrameDraws() const;
    // Textures alive (pictures and text), including idle text kept for reuse.
    int liveTextures() const { return static_cast<int>(textures_.size()); }
    // Whether a Chinese font was found; without one, text measures as nothing and is not drawn.
    bool hasFont() const { return !fontPath_.empty(); }

  private:
    // Identifies a rasterised line: its text, whole-pixel size and whether it is drawn bold.
    struct TextKey {
        std::string text;
        int size = 0;
        bool bold = false;
        bool operator<(const TextKey& o) const {
            return std::tie(size, bold, text) < std::tie(o.size, o.bold, o.text);
        }
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Texture* grey = nullptr;  // made on the first greyscale draw
        int width = 0;
        int height = 0;
        std::string imagePath;  // pictures: where to read the greyscale copy from
        bool isText = false;
        TextKey text;
        int users = 1;
    };

    // One call of the last frame, kept for drawing it again.
    struct Step {
        enum class Kind { Clip, NoClip, Quad, Fill } kind;
        QuadDraw quad;
        PixelRect rect;
        Color4B color;
    };

    TTF_Font* font(const TextStyle& style);
    void clipTo(const PixelRect* clip);
    void copy(const QuadDraw& quad);
    void fill(const PixelRect& rect, Color4B color);
    TextureId keep(Texture texture);
    SDL_Texture* greyOf(Texture& texture);
    void destroy(TextureId id);
    void forgetIdleText(TextureId id);
    void destroyDoomed();

    SDL_Renderer* renderer_;
    std::string fontPath_;
    int fontIndex_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;

    TextureId nextId_ = 1;
    std::unordered_map<TextureId, Texture> textures_;
    std::map<TextKey, TextureId> textByKey_;
    std::list<TextureId> idleText_;  // released lines kept for reuse, oldest first
    int rasterizedLines_ = 0;

    std::vector<TextureId> doomed_;  // let go of, destroyed when the next frame begins
    std::vector<Step> steps_;        // the frame being drawn
    std::vector<Step> lastSteps_;    // the last finished frame
    Color4B clear_;
    Color4B lastClear_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::optional<PixelRect> viewport_;
    std::optional<PixelRect> lastViewport_;
    bool finished_ = false;
    bool drawing_ = false;
    void (*glFinish_)() = nullptr;  // set by finishEachFrame
};

// Turns UTF-8 into code points; each byte of a malformed sequence counts as one U+FFFD.
void decodeUtf8(std::string_view utf8, std::vector<char32_t>& out);

}  // namespace vorlan::desktop
