#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace vorlan {

// A picture the renderer holds for the scene; kNoTexture stands for none.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// A loaded picture or rasterised text, with its size in pixels. An invalid one means the load failed.
struct TextureInfo {
    TextureId id = kNoTexture;
    int width = 0;
    int height = 0;
    bool valid() const { return id != kNoTexture; }
};

// A rectangle on the window's own axes: pixels, origin at the top left, y down.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// One textured quad. The scene has already turned design units into window pixels; the renderer
// only copies `source` of the texture onto `target`, turned by `rotation` degrees clockwise about
// `pivot` (relative to the target's top left), mirrored, multiplied by the tint and the opacity.
struct QuadDraw {
    TextureId texture = kNoTexture;
    PixelRect source;  // texture pixels, origin at the top left
    PixelRect target;  // window pixels before the turn
    float rotation = 0;
    Vec2 pivot;
    bool flipX = false;
    bool flipY = false;
    Color3B tint = colors::kWhite;
    std::uint8_t opacity = 255;
    bool greyscale = false;  // drawn in shades of grey (missing suit pieces and the like)
};

// A run of text in a system font at a size in window pixels. Every font name maps to the one
// Chinese font of the machine, so names only tell styles apart.
struct TextStyle {
    std::string font;
    float pixelSize = 0;
    constexpr bool operator==(const TextStyle&) const = default;
};

// What the scene draws through. The desktop implements it over the window; HeadlessRenderer
// implements it for tests. All calls come from the main thread.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // The drawable size of the window in pixels.
    virtual Size windowPixels() const = 0;

    // Loads a picture file (a full path). An invalid answer means missing or undecodable; the scene logs it.
    virtual TextureInfo loadImage(const std::string& path) = 0;
    virtual void releaseTexture(TextureId texture) = 0;

    // Text metrics in pixels: the height of a line, and the advance of each code point of the run in order
    // (the vector is cleared and refilled). Text is laid out by the scene, a line at a time.
    virtual float lineHeight(const TextStyle& style) = 0;
    virtual void measureCharacters(const TextStyle& style, std::string_view utf8,
                                   std::vector<float>& advances) = 0;
    // Rasterises one line as white on transparent (the scene tints it when drawing). The scene caches the
    // result and asks again only when the text, the font or the pixel size changes. Release it when done.
    virtual TextureInfo rasterizeText(const TextStyle& style, std::string_view utf8) = 0;

    virtual void beginFrame(Color4B clear) = 0;
    // Limits drawing to the rectangle until the next call; null lifts the limit.
    virtual void setClip(const PixelRect* clip) = 0;
    virtual void drawQuad(const QuadDraw& quad) = 0;
    virtual void fillRect(const PixelRect& rect, Color4B color) = 0;
    virtual void endFrame() = 0;

    // Writes the last finished frame as a PNG file; false when this renderer cannot or the write failed.
    virtual bool writeScreenshot(const std::string& path) = 0;
};

}  // namespace vorlan
