#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Platform.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Touch.h"

namespace vorlan {

class EditBox;
class Scheduler;
class ActionRunner;
class TextCache;

// How the fixed design area is fitted to the window.
enum class Fit {
    ShowAll,      // the whole design area, scaled evenly, with borders where the aspects differ
    FixedHeight,  // the design height fills the window; the visible width follows the window
};

// Runs the scene: a fixed step of 1/60 s on a real or simulated clock, the time scale, the fit of the
// design area to the window (y up, origin at the lower left of the visible area), pause and resume,
// and the input that the host feeds in. One per program.
class Director {
  public:
    static constexpr double kStep = 1.0 / 60.0;

    static Director& shared();

    // --- The host ---
    // Both default to headless stand-ins, so the scene runs without a window (tests). The director does
    // not own them; the host keeps them alive until shutdown().
    void setRenderer(Renderer* renderer);
    void setPlatform(Platform* platform);
    Renderer& renderer();
    Platform& platform();

    // --- Geometry ---
    void setDesignResolution(Size design, Fit fit);
    // The window's drawable size in pixels; the host calls it at start and whenever the window resizes.
    void setWindowPixels(Size pixels);
    Size windowPixels() const { return window_; }
    // The visible area in design units (wider than the design under FixedHeight on wide windows).
    Size visibleSize() const;
    // Window pixels per design unit.
    float pixelScale() const { return scale_; }
    Vec2 windowToScene(Vec2 pixel) const;
    Vec2 sceneToWindow(Vec2 point) const;
    PixelRect sceneToWindow(const Rect& rect) const;

    // --- The scene ---
    // Shows the scene (the previous one leaves the stage and is dropped).
    void runWithScene(const Ptr<Scene>& scene);
    Scene* runningScene() const { return scene_.get(); }

    // --- Time ---
    // Real time passed: runs the fixed steps now due (at most a few, so a stall does not snowball) and
    // draws once when any ran. Answers the steps run. The desktop main loop calls this.
    int advance(double realSeconds);
    // Simulated clock: exactly n fixed steps, drawing after each.
    void stepFrames(int n = 1);
    // Simulated clock: as many steps as fit in the seconds (rounded to the nearest step).
    void stepSeconds(double seconds);
    // One fixed step without drawing.
    void step();
    void drawFrame();
    double seconds() const { return time_; }
    std::uint64_t frames() const { return frames_; }
    // Multiplies the time that calls and actions see (the battle speed).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }
    // Going to the background: no steps run until resume.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    // Asks the host to end the program (the host checks ending()).
    void end() { ending_ = true; }
    bool ending() const { return ending_; }
    // Destroys the scene and everything waiting to die, and empties the caches. The host calls this before
    // the game data goes, so an open panel's destructor still saves.
    void shutdown();

    // --- Input from the host, in window pixels ---
    void touchDown(Vec2 pixel);
    void touchMove(Vec2 pixel);
    void touchUp(Vec2 pixel);
    void touchCancel();
    // The mouse wheel: positive steps scroll the content up (towards its start).
    void wheel(Vec2 pixel, float steps);
    // Committed text (typed or from the input method) and the input method's text being composed.
    void textInput(std::string_view utf8);
    void textComposing(std::string_view utf8);
    void keyBackspace();
    void keyReturn();

    // --- Services ---
    TouchDispatcher& touches() { return *touches_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionRunner& actions() { return *actions_; }
    TextCache& textCache() { return *textCache_; }
    Color4B clearColor = {0, 0, 0, 255};

    // The edit box being typed into, if any.
    EditBox* editing() const { return editing_; }
    void beginEditing(EditBox* box);
    void endEditing();

    // A node whose count reached zero waits here until the current dispatch is over.
    void bury(Node* node);
    // Destroys what waits, unless a dispatch is running. Called after each step and each input.
    void collect();
    int buriedCount() const { return static_cast<int>(graveyard_.size()); }
    // Marks a dispatch (a callback may run inside it); nothing is destroyed while one is open.
    struct Dispatch {
        Dispatch();
        ~Dispatch();
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;
    };

  private:
    Director();
    ~Director();
    void refit();

    Renderer* renderer_ = nullptr;
    Platform* platform_ = nullptr;
    std::unique_ptr<Renderer> headlessRenderer_;
    std::unique_ptr<Platform> headlessPlatform_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionRunner> actions_;
    std::unique_ptr<TextCache> textCache_;
    Ptr<Scene> scene_;
    std::vector<Node*> graveyard_;
    int dispatchDepth_ = 0;
    EditBox* editing_ = nullptr;
    Ptr<Node> editingHold_;

    Size design_{1024, 660};
    Fit fit_ = Fit::ShowAll;
    Size window_{1024, 660};
    float scale_ = 1;
    Vec2 offset_;  // window pixels of the design origin, from the lower left
    Size visible_{1024, 660};

    double time_ = 0;
    double pending_ = 0;
    std::uint64_t frames_ = 0;
    float timeScale_ = 1;
    bool paused_ = false;
    bool ending_ = false;
};

}  // namespace vorlan
