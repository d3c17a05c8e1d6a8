// Frame cost of the desktop renderer against the same draws made straight through SDL, the text
// cache across frames, and how much of the main thread the main loop uses while it waits.
// Exits non-zero when the scene draws less than it should, rasterises unchanged text again or keeps the
// main thread busy while it waits, so it can stand in a check. The frame ratio is only reported: on a
// loaded machine the software OpenGL driver makes it swing by a factor of three from run to run.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/Files.h"
#include "engine/desktop/Desktop.h"
#include "engine/desktop/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace vorlan;
using namespace vorlan::desktop;

namespace {

constexpr int kSprites = 150;
constexpr int kLabels = 30;
constexpr float kSpriteSide = 48;
constexpr double kMostFrameRatio = 2.0;
constexpr double kMostLoopBusy = 0.5;

std::unique_ptr<Desktop> gDesktop;
std::filesystem::path gDir;

void writePicture(const std::filesystem::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 160, 60, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

std::string labelText(int i) {
    return "水手 " + std::to_string(i) + " 号 等级 " + std::to_string(i * 3);
}

// Where sprite i is in frame f: moving on its own circle.
Vec2 spot(int i, int frame) {
    const float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
    return {512 + 400 * std::cos(t * 0.3f), 330 + 280 * std::sin(t * 0.7f)};
}

struct SceneFixture {
    Ptr<Scene> scene = Scene::create();
    std::vector<Sprite*> sprites;
    std::vector<Label*> labels;
    SceneFixture() {
        for (int i = 0; i < kSprites; ++i) sprites.push_back(scene->addChild(Sprite::create("sprite.png")));
        for (int i = 0; i < kLabels; ++i) {
            Label* label = scene->addChild(Label::create(labelText(i), "Arial", 20));
            label->setPosition(20, 640 - 20.0f * static_cast<float>(i));
            labels.push_back(label);
        }
        Director::shared().runWithScene(scene);
    }
    void move(int frame) {
        for (int i = 0; i < kSprites; ++i) sprites[i]->setPosition(spot(i, frame));
    }
};

void BM_SceneFrame(benchmark::State& state) {
    SceneFixture fixture;
    Director::shared().drawFrame();
    const int before = gDesktop->renderer().rasterizedLines();
    int frame = 0;
    for (auto _ : state) {
        fixture.move(frame++);
        Director::shared().drawFrame();
        SDL_RenderFlush(SDL_GetRenderer(gDesktop->window()));
    }
    state.counters["rasterized_after_first"] = gDesktop->renderer().rasterizedLines() - before;
    state.counters["draws"] = gDesktop->renderer().lastFrameDraws();
}

// The floor: the same textures, the same quads, drawn and presented straight through SDL.
void BM_DirectSdlFrame(benchmark::State& state) {
    SDL_Renderer* sdl = SDL_GetRenderer(gDesktop->window());
    // Textures set up as the renderer sets up its own: pictures smoothed, text copied exactly.
    SDL_Texture* sprite = IMG_LoadTexture(sdl, (gDir / "sprite.png").c_str());
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_FRect> textRects;
    auto& renderer = gDesktop->renderer();
    const float scale = Director::shared().pixelScale();
    for (int i = 0; i < kLabels; ++i) {
        TextureInfo info = renderer.rasterizeText({"Arial", 20 * scale}, labelText(i));
        // Rasterise again with SDL_ttf itself would need the font; drawing a same-sized picture is the same
        // work.
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           info.width, info.height);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        texts.push_back(t);
        textRects.push_back({20 * scale, (20 + 20.0f * static_cast<float>(i)) * scale,
                             static_cast<float>(info.width), static_cast<float>(info.height)});
        renderer.releaseTexture(info.id);
    }
    const Size window = renderer.windowPixels();
    // The desktop waits for each frame to be drawn in a window nobody sees; so does the floor.
    void (*finish)() = nullptr;
    SDL_RendererInfo info{};
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen" && SDL_GetRendererInfo(sdl, &info) == 0 &&
        std::string(info.name).rfind("opengl", 0) == 0)
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    int frame = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 p = spot(i, frame);
            const SDL_FRect target{(p.x - kSpriteSide / 2) * scale,
                                   window.height - (p.y + kSpriteSide / 2) * scale, kSpriteSide * scale,
                                   kSpriteSide * scale};
            SDL_SetTextureColorMod(sprite, 255, 255, 255);
            SDL_SetTextureAlphaMod(sprite, 255);
            SDL_RenderCopyExF(sdl, sprite, nullptr, &target, 0, nullptr, SDL_FLIP_NONE);
        }
        for (int i = 0; i < kLabels; ++i)
            SDL_RenderCopyExF(sdl, texts[i], nullptr, &textRects[i], 0, nullptr, SDL_FLIP_NONE);
        SDL_RenderPresent(sdl);
        SDL_RenderFlush(sdl);
        if (finish) finish();
        ++frame;
    }
    for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    SDL_DestroyTexture(sprite);
}

// The renderer alone, given the quads the direct draws make: tells the scene's share from the renderer's.
void BM_RendererFrame(benchmark::State& state) {
    auto& renderer = gDesktop->renderer();
    const TextureInfo sprite = renderer.loadImage((gDir / "sprite.png").string());
    const float scale = Director::shared().pixelScale();
    const Size window = renderer.windowPixels();
    std::vector<TextureInfo> texts;
    for (int i = 0; i < kLabels; ++i)
        texts.push_back(renderer.rasterizeText({"Arial", 20 * scale}, labelText(i)));
    int frame = 0;
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 255});
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 p = spot(i, frame);
            QuadDraw quad;
            quad.texture = sprite.id;
            quad.source = {0, 0, kSpriteSide, kSpriteSide};
            quad.target = {(p.x - kSpriteSide / 2) * scale, window.height - (p.y + kSpriteSide / 2) * scale,
                           kSpriteSide * scale, kSpriteSide * scale};
            renderer.drawQuad(quad);
        }
        for (int i = 0; i < kLabels; ++i) {
            QuadDraw quad;
            quad.texture = texts[i].id;
            quad.source = {0, 0, static_cast<float>(texts[i].width), static_cast<float>(texts[i].height)};
            quad.target = {20 * scale, (20 + 20.0f * static_cast<float>(i)) * scale, quad.source.w,
                           quad.source.h};
            renderer.drawQuad(quad);
        }
        renderer.endFrame();
        ++frame;
    }
    for (const TextureInfo& t : texts) renderer.releaseTexture(t.id);
    renderer.releaseTexture(sprite.id);
}

// Main thread time used per second of running the real main loop with a still scene.
double loopBusyShare() {
    Director::shared().runWithScene(Scene::create());
    timespec cpuBefore{}, cpuAfter{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
    const auto wallBefore = std::chrono::steady_clock::now();
    gDesktop->loop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
    const double cpu = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                       1e-9 * static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec);
    return cpu / wall;
}

// Remembers each benchmark's time per iteration and counters, besides printing them.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    std::map<std::string, double> rasterized;
    std::map<std::string, double> draws;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Of repeated runs the median counts.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // Names carry their options ("BM_SceneFrame/min_time:1.000"); the part before them is kept.
            const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            seconds[name] = run.GetAdjustedRealTime();
            if (auto c = run.counters.find("rasterized_after_first"); c != run.counters.end())
                rasterized[name] = c->second;
            if (auto c = run.counters.find("draws"); c != run.counters.end()) draws[name] = c->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_SceneFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RendererFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectSdlFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    gDir = std::filesystem::temp_directory_path() / ("vorlan_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(gDir);
    writePicture(gDir / "sprite.png");
    files::setResourceRoot(gDir.string());

    DesktopOptions options;
    options.hidden = true;
    options.stopAfterFrames = 60;
    std::string error;
    gDesktop = Desktop::open(options, error);
    if (!gDesktop) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Director::shared().setDesignResolution({1024, 660}, Fit::ShowAll);

    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double busy = loopBusyShare();
    gDesktop.reset();
    std::filesystem::remove_all(gDir);

    int status = 0;
    const double scene = recorder.seconds["BM_SceneFrame"], direct = recorder.seconds["BM_DirectSdlFrame"];
    if (scene > 0 && direct > 0) {
        const double ratio = scene / direct;
        std::printf("frame ratio scene / direct SDL: %.2f (at most %.1f%s)\n", ratio, kMostFrameRatio,
                    ratio > kMostFrameRatio ? ", over: measure again on an idle machine" : "");
        if (const double alone = recorder.seconds["BM_RendererFrame"]; alone > 0)
            std::printf("frame ratio renderer alone / direct SDL: %.2f\n", alone / direct);
    }
    // The scene must really have drawn every sprite and label for the ratio to mean anything.
    const double drawn = recorder.draws["BM_SceneFrame"];
    std::printf("draws in a scene frame: %.0f (at least %d)\n", drawn, kSprites + kLabels);
    if (drawn < kSprites + kLabels) status = 1;
    const double again = recorder.rasterized["BM_SceneFrame"];
    std::printf("text lines rasterised after the first frame: %.0f (must be 0)\n", again);
    if (again != 0) status = 1;
    std::printf("main thread busy while the loop runs: %.0f%% (at most %.0f%%)\n", busy * 100,
                kMostLoopBusy * 100);
    if (busy > kMostLoopBusy) status = 1;
    return status;
}
