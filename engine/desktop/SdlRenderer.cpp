/*
 * Draws a scene through an SDL renderer and notes the calls of a frame down, so that they can be
 * replayed for a screenshot. Public draw calls record a step while a frame is open, then hand over
 * to private ones that draw without recording; the replay uses those same private ones. Textures
 * sit in one table under an id with a user count: unused pictures go to the doomed list, unused
 * lines of text to the idle list first. The doomed list is emptied when a frame begins, so the
 * steps of the last frame find their textures until then.
 */
#include "engine/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/desktop/FontLookup.h"

namespace vorlan::desktop {
namespace {

// Released lines of text kept for reuse, so a table that rebuilds its cells does not rasterise again.
constexpr std::size_t kIdleTextKept = 512;
constexpr int kLargestFontPixels = 512;
constexpr char32_t kReplacement = 0xFFFD;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads a picture as 32-bit RGBA, whatever its own format.
SurfacePtr loadRgba(const std::string& path) {
    // The surface as loaded is freed on return; null means the file could not be read or
    // converted.
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Expects four bytes a pixel in the order R, G, B, A, as loadRgba() delivers them; alpha is left
// alone. The weights add up to 1000, so the result fits a byte: pure red gives 255 * 299 / 1000 =
// 76.
void makeGrey(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through pitch, because SDL may pad them beyond w * 4 bytes.
        auto* row =
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            const auto lum = static_cast<std::uint8_t>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
            p[0] = p[1] = p[2] = lum;
        }
    }
    SDL_UnlockSurface(surface);
}

// Same weights as makeGrey(), so tint and picture turn grey alike. White stays 255 and leaves the
// texture's colours as they are.
Color3B greyOfTint(Color3B c) {
    const auto lum = static_cast<std::uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
    return {lum, lum, lum};
}

// Pictures are smoothed when the window's fit scales them; text is rasterised at the size it is drawn,
// so it is copied pixel for pixel and stays crisp.
enum class Filter { Smooth, Exact };

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface, Filter filter) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, filter == Filter::Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

// The font name decides nothing but boldness here, since one font file serves all text.
// "Title-BOLD" and "bolder" both match.
bool asksForBold(const std::string& fontName) {
    std::string lower(fontName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos;
}

// Rounds first, then clamps: 23.6 gives 24, 0.3 gives 1 and 900 gives 512. Fonts and text keys
// both go through this, so sizes 23.6 and 24 share one font and one cached line.
int wholePixels(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kLargestFontPixels);
}

// Sets where the scene draws; clip rectangles are then relative to it.
void applyViewport(SDL_Renderer* renderer, const std::optional<PixelRect>& area) {
    if (!area) {
        SDL_RenderSetViewport(renderer, nullptr);
        return;
    }
    const SDL_Rect rect{static_cast<int>(area->x), static_cast<int>(area->y), static_cast<int>(area->w),
                        static_cast<int>(area->h)};
    SDL_RenderSetViewport(renderer, &rect);
}

SDL_Rect outwardRect(const PixelRect& r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    const int right = static_cast<int>(std::ceil(r.x + std::max(0.0f, r.w)));
    const int bottom = static_cast<int>(std::ceil(r.y + std::max(0.0f, r.h)));
    return {left, top, right - left, bottom - top};
}

}  // namespace

// The lead byte gives the length and the first bits, and each following byte adds six more. E4 B8
// AD starts with 4, becomes 0x138 and ends as U+4E2D.
void decodeUtf8(std::string_view utf8, std::vector<char32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // The length is checked against the end first, so a sequence cut off by the end of the
        // text is not read past it. Length 0 marks a byte that cannot start a character.
        bool good = length > 0 && i + length <= utf8.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are as bad as broken ones.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by length. C0 80 decodes to 0, which is below the 0x80 that two
        // bytes must reach, so it is refused.
        if (good && (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            good = false;
        if (good) {
            out.push_back(code);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Moving on by one byte, not by the claimed length, lets a good character right after
            // a broken lead byte still be read.
            ++i;
        }
    }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        log::error(std::string("Cannot start the font engine: ") + TTF_GetError());
    // When nothing is found fontPath_ stays empty, which font() and hasFont() take to mean that
    // there is no font.
    if (const auto& found = chineseFont()) {
        fontPath_ = found->path;
        fontIndex_ = found->index;
    } else {
        log::error("No Chinese font was found through fontconfig; text will not be drawn");
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures_) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
        if (texture.grey) SDL_DestroyTexture(texture.grey);
    }
    // Fonts have to be closed before TTF_Quit() shuts the library down.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

// Copies the rectangle and leaves SDL alone; beginFrame() applies it. windowPixels() answers with
// the new size at once.
void SdlRenderer::setViewport(const PixelRect* area) {
    if (area) {
        viewport_ = *area;
    } else {
        viewport_.reset();
    }
}

Size SdlRenderer::windowPixels() const {
    if (viewport_) return {viewport_->w, viewport_->h};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Ids count up and are not handed out again, so a stale id finds nothing instead of a different
// texture. The entry starts with one user, the caller.
TextureId SdlRenderer::keep(Texture texture) {
    const TextureId id = nextId_++;
    textures_.emplace(id, std::move(texture));
    return id;
}

TextureInfo SdlRenderer::loadImage(const std::string& path) {
    SurfacePtr surface = loadRgba(path);
    if (!surface) return {};
    Texture texture;
    texture.texture = toTexture(renderer_, surface.get(), Filter::Smooth);
    if (!texture.texture) {
        log::warning("Cannot make a texture of " + path + ": " + SDL_GetError());
        return {};
    }
    texture.width = surface->w;
    texture.height = surface->h;
    texture.imagePath = path;
    const int w = texture.width, h = texture.height;
    return {keep(std::move(texture)), w, h};
}

// Takes one user away, and the last one leaving decides what happens. A picture is doomed at once;
// a line of text becomes idle and can be reused. With 512 lines idle, releasing one more dooms the
// oldest.
void SdlRenderer::releaseTexture(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    Texture& texture = found->second;
    if (texture.users <= 0) return;  // let go of already: a second release changes nothing
    if (--texture.users > 0) return;
    if (!texture.isText) {
        doomed_.push_back(id);
        return;
    }
    idleText_.push_back(id);
    if (idleText_.size() > kIdleTextKept) {
        const TextureId oldest = idleText_.front();
        idleText_.pop_front();
        doomed_.push_back(oldest);
    }
}

void SdlRenderer::destroy(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    // The key is stored in the entry itself, so the lookup by text is removed before the entry is
    // erased. Otherwise rasterizeText() would find an id without a texture.
    if (found->second.isText) textByKey_.erase(found->second.text);
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    if (found->second.grey) SDL_DestroyTexture(found->second.grey);
    textures_.erase(found);
}

// The line may be missing from the list: one already pushed out to doomed_ can be asked for again
// before it is destroyed.
void SdlRenderer::forgetIdleText(TextureId id) {
    auto idle = std::find(idleText_.begin(), idleText_.end(), id);
    if (idle != idleText_.end()) idleText_.erase(idle);
}

// Opens a font once for each pair of whole-pixel size and boldness and keeps it until the
// destructor. The pointer stays owned by fonts_, so callers must not close it.
TTF_Font* SdlRenderer::font(const TextStyle& style) {
    if (fontPath_.empty()) return nullptr;
    const auto key = std::make_pair(wholePixels(style.pixelSize), asksForBold(style.font));
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFontIndex(fontPath_.c_str(), key.first, fontIndex_);
    if (!opened) {
        log::error("Cannot open the font " + fontPath_ + ": " + TTF_GetError());
        // Clearing the path makes later calls return early, so the failure is logged once and
        // hasFont() turns false.
        fontPath_.clear();
        return nullptr;
    }
    // Advances are summed by the scene one character at a time, so rasterised lines must not kern.
    TTF_SetFontKerning(opened, 0);
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    if (key.second) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    fonts_.emplace(key, opened);
    return opened;
}

float SdlRenderer::lineHeight(const TextStyle& style) {
    TTF_Font* f = font(style);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

// Gives one advance for each code point, also without a font or for a glyph that cannot be
// measured; those count as 0, so positions in the result still match the characters.
void SdlRenderer::measureCharacters(const TextStyle& style, std::string_view utf8,
                                    std::vector<float>& advances) {
    advances.clear();
    // Kept between calls so that its memory is reused.
    static thread_local std::vector<char32_t> codes;
    decodeUtf8(utf8, codes);
    TTF_Font* f = font(style);
    for (char32_t code : codes) {
        int advance = 0;
        if (f && TTF_GlyphMetrics32(f, code, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        advances.push_back(static_cast<float>(advance));
    }
}

// Looks the line up by text, size and boldness before drawing it. A hit adds a user, so each
// successful call needs its own releaseTexture().
TextureInfo SdlRenderer::rasterizeText(const TextStyle& style, std::string_view utf8) {
    TTF_Font* f = font(style);
    if (!f || utf8.empty()) return {};
    TextKey key{std::string(utf8), wholePixels(style.pixelSize), asksForBold(style.font)};
    if (auto found = textByKey_.find(key); found != textByKey_.end()) {
        Texture& texture = textures_.at(found->second);
        // A line without users may be on the idle list; it has to leave it, or it could be pushed
        // out while in use.
        if (texture.users++ == 0) forgetIdleText(found->second);
        return {found->second, texture.width, texture.height};
    }
    // SDL_ttf stops at a NUL, and the key must match what is drawn.
    const std::string text = key.text.substr(0, key.text.find('\0'));
    // Drawn in white, so copy() can tint it to any colour; that is why the key holds no colour.
    SurfacePtr surface(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) return {};
    ++rasterizedLines_;
    Texture texture;
    texture.texture = toTexture(renderer_, surface.get(), Filter::Exact);
    if (!texture.texture) {
        log::warning(std::string("Cannot make a texture of a text line: ") + SDL_GetError());
        return {};
    }
    texture.width = surface->w;
    texture.height = surface->h;
    texture.isText = true;
    texture.text = key;
    const int w = texture.width, h = texture.height;
    const TextureId id = keep(std::move(texture));
    textByKey_.emplace(std::move(key), id);
    return {id, w, h};
}

// Makes the grey copy when first needed and keeps it with the texture. If the picture cannot be
// read again, the coloured one is drawn instead.
SDL_Texture* SdlRenderer::greyOf(Texture& texture) {
    if (texture.grey) return texture.grey;
    if (texture.isText) return texture.texture;  // white lines are grey already
    SurfacePtr surface = loadRgba(texture.imagePath);
    if (!surface) return texture.texture;
    makeGrey(surface.get());
    texture.grey = toTexture(renderer_, surface.get(), Filter::Smooth);
    return texture.grey ? texture.grey : texture.texture;
}

// Clip changes are left out: Clip, Quad, Fill, NoClip counts as 2. A quad or fill that is fully
// transparent is recorded, and so counted, too.
int SdlRenderer::lastFrameDraws() const {
    return static_cast<int>(std::count_if(lastSteps_.begin(), lastSteps_.end(), [](const Step& step) {
        return step.kind == Step::Kind::Quad || step.kind == Step::Kind::Fill;
    }));
}

void SdlRenderer::destroyDoomed() {
    for (TextureId id : doomed_) {
        auto found = textures_.find(id);
        // A line of text asked for again in the meantime is in use once more.
        if (found != textures_.end() && found->second.users <= 0) destroy(id);
    }
    doomed_.clear();
}

// Old textures go first, while no new step refers to them. The clear covers the borders as well;
// the viewport is set after it, and from there on coordinates count from its corner.
void SdlRenderer::beginFrame(Color4B clear) {
    destroyDoomed();
    drawing_ = true;
    steps_.clear();
    clear_ = clear;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    applyViewport(renderer_, viewport_);
}

// Outside a frame the clip still takes effect but is not recorded.
void SdlRenderer::setClip(const PixelRect* clip) {
    if (drawing_)
        steps_.push_back({clip ? Step::Kind::Clip : Step::Kind::NoClip, {}, clip ? *clip : PixelRect{}, {}});
    clipTo(clip);
}

void SdlRenderer::clipTo(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect = outwardRect(*clip);
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};  // nothing at all is visible
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::drawQuad(const QuadDraw& quad) {
    if (drawing_) steps_.push_back({Step::Kind::Quad, quad, {}, {}});
    copy(quad);
}

// Draws without recording, for drawQuad() and for the replay. An unknown id or an opacity of 0
// draws nothing.
void SdlRenderer::copy(const QuadDraw& quad) {
    auto found = textures_.find(quad.texture);
    if (found == textures_.end() || quad.opacity == 0) return;
    Texture& texture = found->second;
    SDL_Texture* sdl = quad.greyscale ? greyOf(texture) : texture.texture;
    const Color3B tint = quad.greyscale ? greyOfTint(quad.tint) : quad.tint;
    // Tint and opacity stay on an SDL texture, and several quads may share one, so both are set
    // anew for each draw.
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, quad.opacity);
    // The source is rounded to whole texels, while the target keeps its fractions.
    const SDL_Rect source{
        static_cast<int>(std::lround(quad.source.x)), static_cast<int>(std::lround(quad.source.y)),
        static_cast<int>(std::lround(quad.source.w)), static_cast<int>(std::lround(quad.source.h))};
    const SDL_FRect target{quad.target.x, quad.target.y, quad.target.w, quad.target.h};
    const SDL_FPoint pivot{quad.pivot.x, quad.pivot.y};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, sdl, &source, &target, quad.rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(const PixelRect& rect, Color4B color) {
    if (drawing_) steps_.push_back({Step::Kind::Fill, {}, rect, color});
    fill(rect, color);
}

// Relies on the blend mode that beginFrame() or writeScreenshot() has set; with it a
// half-transparent colour mixes with what is below.
void SdlRenderer::fill(const PixelRect& rect, Color4B color) {
    if (color.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect area{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &area);
}

// Without a matching beginFrame() this does nothing, so the last finished frame is not replaced by
// an empty one.
void SdlRenderer::endFrame() {
    if (!drawing_) return;
    drawing_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    if (glFinish_) glFinish_();
    // Swapping hands the older list's memory to the next frame, where beginFrame() clears it.
    // Colour, viewport and output size are stored along with the steps, because the replay needs
    // all of them.
    lastSteps_.swap(steps_);
    lastClear_ = clear_;
    lastViewport_ = viewport_;
    SDL_GetRendererOutputSize(renderer_, &lastWidth_, &lastHeight_);
    finished_ = true;
}

void SdlRenderer::finishEachFrame() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return;  // opengl, opengles, opengles2
    // The pointer stays null if the function is not found, and endFrame() then skips the wait.
    glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

// Needs a finished frame and none in progress, since the replay changes the renderer's target,
// clip and viewport. It returns false if the renderer cannot draw into textures.
bool SdlRenderer::writeScreenshot(const std::string& path) {
    if (!finished_ || drawing_ || lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    // Takes the output size of the recorded frame, so a window resized since then does not change
    // the picture.
    std::unique_ptr<SDL_Texture, TextureDeleter> target(SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lastWidth_, lastHeight_));
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, lastWidth_, lastHeight_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target || !surface || SDL_SetRenderTarget(renderer_, target.get()) != 0) return false;
    // The last frame once more, into the texture.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, lastClear_.r, lastClear_.g, lastClear_.b, lastClear_.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    applyViewport(renderer_, lastViewport_);
    // The steps run in their recorded order, because a clip applies to the draws after it and
    // later draws cover earlier ones.
    for (const Step& step : lastSteps_) {
        switch (step.kind) {
            case Step::Kind::Clip:
                clipTo(&step.rect);
                break;
            case Step::Kind::NoClip:
                clipTo(nullptr);
                break;
            case Step::Kind::Quad:
                copy(step.quad);
                break;
            case Step::Kind::Fill:
                fill(step.rect, step.color);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);  // the whole frame is read, borders too
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                           surface->pitch) == 0;
    // The window becomes the target again before the result is checked, so a failed read does not
    // leave later frames drawing into the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) {
        log::warning(std::string("Cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log::warning("Cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace vorlan::desktop
