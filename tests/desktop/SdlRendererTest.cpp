/*
 * Draws small frames through SdlRenderer into a hidden window and judges them by single pixels of
 * the screenshot. Pictures are generated as PNG files, loaded as textures and drawn as quads
 * between beginFrame and endFrame; shot() then has the renderer write the frame to disk and reads
 * it back as RGBA bytes. The text tests look at texture ids and counters instead of pixels. The
 * fixture makes a new window and renderer for each of its tests, while the UTF-8 test at the end
 * needs neither.
 */
#include "engine/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>

using namespace vorlan;
using namespace vorlan::desktop;

namespace {

// Channels run from 0 to 255; picture() casts them to bytes, so a larger value would wrap.
struct Pixel {
    int r, g, b, a;
};

// An offscreen window with the renderer under test and a scratch folder for pictures.
class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kSide, kSide, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_TRUE(window_) << SDL_GetError();
        // Index -1 with no flags takes the first render driver that works, so the backend can
        // differ between machines.
        sdl_ = SDL_CreateRenderer(window_, -1, 0);
        ASSERT_TRUE(sdl_) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("vorlan_render_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The order matters: renderer_ works on sdl_, and sdl_ draws to window_, so each goes
        // before what it stands on. The null checks cover a SetUp that stopped halfway, since
        // TearDown runs then too.
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(dir_);
    }

    // Writes a picture of w x h pixels whose colours come from the function, and answers its path.
    template <class F>
    std::string picture(const std::string& name, int w, int h, F colourAt) {
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either endianness,
        // which the four writes below rely on.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Pixel p = colourAt(x, y);
                // Rows are pitch bytes apart, which may be more than w * 4, so the row offset must
                // not be computed from the width.
                auto* at = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                at[0] = static_cast<std::uint8_t>(p.r);
                at[1] = static_cast<std::uint8_t>(p.g);
                at[2] = static_cast<std::uint8_t>(p.b);
                at[3] = static_cast<std::uint8_t>(p.a);
            }
        const std::string path = (dir_ / name).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    // Takes a screenshot of the last frame and reads it back.
    SDL_Surface* shot() {
        // Each shot overwrites the same file; an earlier surface stays valid because its pixels
        // are already in memory.
        const std::string path = (dir_ / "shot.png").string();
        if (!renderer_->writeScreenshot(path)) return nullptr;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        // The loader picks a format to suit the PNG, so the surface is converted to the byte order
        // that at() reads.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // The surface is owned here and freed with the fixture, so a test may take several shots
        // and never frees one.
        shots_.emplace_back(rgba, SDL_FreeSurface);
        return rgba;
    }
    // Reads an RGBA32 surface counted from its top left corner. There is no bounds check: x and y
    // must lie inside the surface.
    static Pixel at(SDL_Surface* s, int x, int y) {
        auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The source is the whole texture, so the target stretches it: a 2 x 1 picture on a 32 x 16
    // target gives each pixel a 16 x 16 block. Fields not set here keep their defaults, and tests
    // change the one they are about.
    QuadDraw quad(TextureInfo texture, PixelRect target) {
        QuadDraw q;
        q.texture = texture.id;
        q.source = {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)};
        q.target = target;
        return q;
    }

    static constexpr int kSide = 64;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::filesystem::path dir_;
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> shots_;
};

// Alpha is not compared. The tolerance of 3 leaves room for rounding in scaling and blending.
void expectNear(Pixel p, Pixel want, const char* what, int tolerance = 3) {
    EXPECT_NEAR(p.r, want.r, tolerance) << what;
    EXPECT_NEAR(p.g, want.g, tolerance) << what;
    EXPECT_NEAR(p.b, want.b, tolerance) << what;
}

}  // namespace

// Six quads fill separate 32 x 16 cells of one frame, so a wrong effect shows up in its own cell.
// The two-coloured cells are read 4 pixels from either end, beyond the centres of the stretched
// pixels at 8 and 24, where even a smoothing filter leaves the colours unmixed.
TEST_F(SdlRendererTest, QuadsHonourFlipTintOpacityAndGreyscale) {
    // Left half red, right half blue.
    const auto halves = renderer_->loadImage(picture("halves.png", 2, 1, [](int x, int) {
        return x == 0 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
    }));
    const auto white = renderer_->loadImage(picture("white.png", 1, 1, [](int, int) {
        return Pixel{255, 255, 255, 255};
    }));
    ASSERT_TRUE(halves.valid());
    ASSERT_TRUE(white.valid());
    EXPECT_EQ(halves.width, 2);
    EXPECT_EQ(halves.height, 1);

    renderer_->beginFrame({0, 0, 0, 255});
    renderer_->drawQuad(quad(halves, {0, 0, 32, 16}));  // as it is
    auto flipped = quad(halves, {32, 0, 32, 16});
    flipped.flipX = true;
    renderer_->drawQuad(flipped);
    auto tinted = quad(white, {0, 16, 32, 16});
    tinted.tint = {0, 255, 0};
    renderer_->drawQuad(tinted);
    auto faded = quad(white, {32, 16, 32, 16});
    faded.opacity = 128;
    renderer_->drawQuad(faded);
    auto grey = quad(halves, {0, 32, 32, 16});
    grey.greyscale = true;
    renderer_->drawQuad(grey);
    auto turned = quad(halves, {32, 32, 32, 16});
    turned.rotation = 180;
    // The pivot counts from the target's corner, not the window's: (16, 8) is the middle of a 32 x
    // 16 quad, so half a turn keeps it in its cell and swaps its ends.
    turned.pivot = {16, 8};
    renderer_->drawQuad(turned);
    renderer_->endFrame();

    SDL_Surface* s = shot();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, kSide);
    expectNear(at(s, 4, 8), {255, 0, 0, 255}, "plain left");
    expectNear(at(s, 28, 8), {0, 0, 255, 255}, "plain right");
    expectNear(at(s, 36, 8), {0, 0, 255, 255}, "flipped left");
    expectNear(at(s, 60, 8), {255, 0, 0, 255}, "flipped right");
    expectNear(at(s, 16, 24), {0, 255, 0, 255}, "tinted");
    // White at opacity 128 over black gives 255 * 128 / 255 = 128.
    expectNear(at(s, 48, 24), {128, 128, 128, 255}, "half opacity over black");
    // Grey is weighted by brightness: 0.299 * 255 is about 76 for red and 0.114 * 255 about 29 for
    // blue. A plain average would give 85 for both.
    expectNear(at(s, 4, 40), {76, 76, 76, 255}, "grey red");
    expectNear(at(s, 28, 40), {29, 29, 29, 255}, "grey blue");
    expectNear(at(s, 36, 40), {0, 0, 255, 255}, "turned left");
    expectNear(at(s, 60, 40), {255, 0, 0, 255}, "turned right");
}

TEST_F(SdlRendererTest, ClipLimitsDrawingUntilLifted) {
    renderer_->beginFrame({0, 0, 0, 255});
    const PixelRect clip{8, 8, 16, 16};
    renderer_->setClip(&clip);
    renderer_->fillRect({0, 0, 64, 64}, {255, 255, 255, 255});
    // An empty clip must hide everything rather than count as no clip; otherwise the red fill
    // would show at (40, 40).
    const PixelRect nothing{40, 40, 0, 0};
    renderer_->setClip(&nothing);
    renderer_->fillRect({0, 0, 64, 64}, {255, 0, 0, 255});
    renderer_->setClip(nullptr);
    // This lies outside the first clip, which ended at 24, so it can appear only once the clip is
    // lifted. Its alpha of 128 over black leaves blue at 128.
    renderer_->fillRect({48, 0, 16, 16}, {0, 0, 255, 128});
    renderer_->endFrame();
    SDL_Surface* s = shot();
    ASSERT_TRUE(s);
    expectNear(at(s, 10, 10), {255, 255, 255, 255}, "inside the clip");
    expectNear(at(s, 4, 4), {0, 0, 0, 255}, "outside the clip");
    expectNear(at(s, 40, 40), {0, 0, 0, 255}, "an empty clip shows nothing");
    expectNear(at(s, 56, 8), {0, 0, 128, 255}, "clip lifted, colour blended");
}

TEST_F(SdlRendererTest, ViewportMovesDrawingAndClipsButNotTheBorders) {
    // Covers x 16 to 48 and y 8 to 56 of the window. It is set before beginFrame and must still
    // hold for the drawing after it.
    const PixelRect area{16, 8, 32, 48};
    renderer_->setViewport(&area);
    EXPECT_EQ(renderer_->windowPixels(), (Size{32, 48}));
    renderer_->beginFrame({0, 0, 0, 255});
    // Lands at x 20 to 28 and y 12 to 20 of the window, so (22, 14) is inside, while (18, 10) is
    // in the viewport but outside the clip.
    const PixelRect clip{4, 4, 8, 8};  // in the viewport's pixels
    renderer_->setClip(&clip);
    renderer_->fillRect({0, 0, 64, 64}, {255, 255, 255, 255});
    renderer_->setClip(nullptr);
    // Starts at 16 + 24 = 40 in the window and is far larger than the area, so the viewport has to
    // cut it off at x 48 and y 56.
    renderer_->fillRect({24, 0, 64, 64}, {255, 0, 0, 255});
    renderer_->endFrame();
    SDL_Surface* s = shot();
    ASSERT_TRUE(s);
    // The screenshot shows the whole window, borders included, though windowPixels answers the
    // viewport's size.
    EXPECT_EQ(s->w, kSide);
    expectNear(at(s, 22, 14), {255, 255, 255, 255}, "clip inside the viewport");
    expectNear(at(s, 18, 10), {0, 0, 0, 255}, "outside the clip");
    expectNear(at(s, 44, 30), {255, 0, 0, 255}, "moved by the viewport");
    expectNear(at(s, 52, 30), {0, 0, 0, 255}, "nothing drawn in the border");
    expectNear(at(s, 44, 60), {0, 0, 0, 255}, "nothing drawn below it");
    renderer_->setViewport(nullptr);
    EXPECT_EQ(renderer_->windowPixels(), (Size{kSide, kSide}));
}

TEST_F(SdlRendererTest, MissingOrBrokenPictureIsInvalid) {
    EXPECT_FALSE(renderer_->loadImage((dir_ / "nowhere.png").string()).valid());
    const std::string broken = (dir_ / "broken.png").string();
    // This file exists and opens, so the failure has to come from decoding it, unlike the missing
    // one above.
    FILE* f = fopen(broken.c_str(), "wb");
    fputs("not a picture", f);
    fclose(f);
    EXPECT_FALSE(renderer_->loadImage(broken).valid());
    // Drawing an id that is not (or no longer) there is harmless.
    renderer_->beginFrame({0, 0, 0, 255});
    QuadDraw stale;
    stale.texture = 12345;
    stale.source = stale.target = {0, 0, 8, 8};
    renderer_->drawQuad(stale);
    renderer_->endFrame();
}

TEST_F(SdlRendererTest, TextIsMeasuredPerCharacterAndRasterisedOnce) {
    ASSERT_TRUE(renderer_->hasFont());
    const TextStyle style{"Arial", 20};
    std::vector<float> advances;
    renderer_->measureCharacters(style, "中文ab", advances);
    // The text is eight bytes of UTF-8 but four characters, and there is one advance for each
    // character.
    ASSERT_EQ(advances.size(), 4u);
    EXPECT_GT(advances[0], 10.0f);  // a real Chinese glyph, about the font size wide
    EXPECT_GT(advances[0], advances[2]);
    EXPECT_GT(renderer_->lineHeight(style), 20.0f);

    const auto first = renderer_->rasterizeText(style, "中文ab");
    ASSERT_TRUE(first.valid());
    const float total = std::accumulate(advances.begin(), advances.end(), 0.0f);
    EXPECT_NEAR(first.width, total, 2.0f);
    EXPECT_EQ(renderer_->rasterizedLines(), 1);

    // Asked again while in use, and again after being let go: the same texture, not rasterised anew.
    const auto again = renderer_->rasterizeText(style, "中文ab");
    EXPECT_EQ(again.id, first.id);
    // The line was asked for twice, so it is let go twice. No frame begins in between, and the
    // next request still finds the texture.
    renderer_->releaseTexture(first.id);
    renderer_->releaseTexture(again.id);
    EXPECT_EQ(renderer_->rasterizeText(style, "中文ab").id, first.id);
    EXPECT_EQ(renderer_->rasterizedLines(), 1);

    // Another size, another name that asks for bold, or other text, are other lines.
    EXPECT_NE(renderer_->rasterizeText({"Arial", 30}, "中文ab").id, first.id);
    EXPECT_NE(renderer_->rasterizeText({"Arial-BoldMT", 20}, "中文ab").id, first.id);
    EXPECT_NE(renderer_->rasterizeText(style, "中文abc").id, first.id);
    // One for the first line and one for each of the three variants; the repeats added none.
    EXPECT_EQ(renderer_->rasterizedLines(), 4);
    EXPECT_FALSE(renderer_->rasterizeText(style, "").valid());
}

TEST_F(SdlRendererTest, IdleTextIsEventuallyFreed) {
    const TextStyle style{"Arial", 12};
    // Each number is a different text, so this leaves 2000 separate lines that nobody uses.
    for (int i = 0; i < 2000; ++i)
        renderer_->releaseTexture(renderer_->rasterizeText(style, std::to_string(i)).id);
    // What is let go of stays until the next frame begins, so a screenshot can still draw it.
    renderer_->beginFrame({0, 0, 0, 255});
    renderer_->endFrame();
    EXPECT_LT(renderer_->liveTextures(), 1000);
}

TEST_F(SdlRendererTest, ScreenshotDrawsTheLastFrameEvenAfterItsPictureIsLetGo) {
    const auto red = renderer_->loadImage(picture("red.png", 4, 4, [](int, int) {
        return Pixel{255, 0, 0, 255};
    }));
    renderer_->beginFrame({0, 0, 0, 255});
    renderer_->drawQuad(quad(red, {0, 0, 32, 32}));
    renderer_->endFrame();
    // shot() has the renderer draw the frame again, so the texture must outlive its release until
    // the next beginFrame.
    renderer_->releaseTexture(red.id);
    SDL_Surface* s = shot();
    ASSERT_TRUE(s);
    expectNear(at(s, 8, 8), {255, 0, 0, 255}, "released after the frame");
    expectNear(at(s, 40, 40), {0, 0, 0, 255}, "cleared");
    renderer_->beginFrame({0, 0, 0, 255});
    renderer_->drawQuad(quad(red, {0, 0, 32, 32}));  // gone now: nothing drawn, nothing broken
    renderer_->endFrame();
    s = shot();
    ASSERT_TRUE(s);
    expectNear(at(s, 8, 8), {0, 0, 0, 255}, "the next frame");
}

TEST_F(SdlRendererTest, ScreenshotFollowsTheWindowSize) {
    EXPECT_FALSE(renderer_->writeScreenshot((dir_ / "early.png").string()));  // no frame yet
    SDL_SetWindowSize(window_, 100, 50);
    // Lets SDL handle the resize before the renderer is asked for its size.
    SDL_PumpEvents();
    EXPECT_EQ(renderer_->windowPixels(), (Size{100, 50}));
    renderer_->beginFrame({10, 20, 30, 255});
    renderer_->endFrame();
    SDL_Surface* s = shot();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 100);
    EXPECT_EQ(s->h, 50);
    // The last pixel of the enlarged window shows that the clear reaches the new size.
    expectNear(at(s, 99, 49), {10, 20, 30, 255}, "cleared");
}

// E4 B8 AD is one whole character, 4E2D. FF can never start one, C0 AF is an overlong form refused
// byte by byte, and the final E4 B8 is cut short, which makes 1 + 2 + 2 = 5 replacements.
TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    std::vector<char32_t> codes;
    decodeUtf8("a\xE4\xB8\xAD\xFF\xC0\xAF\xE4\xB8", codes);
    EXPECT_EQ(codes, (std::vector<char32_t>{'a', 0x4E2D, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
}
