/*
 * Drives the scene: turns real time into fixed steps, draws frames, maps window pixels to scene
 * points and hands input to the touch dispatcher or the edit box in use. Each step runs the
 * scheduler and then the actions. Steps and input events run inside a Dispatch, and collect()
 * follows once it has closed; buried nodes are deleted only there, so code still running on a node
 * does not lose it. Renderer and platform fall back to headless ones, so neither is ever null.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Caches.h"
#include "engine/scene/Draw.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Headless.h"
#include "engine/scene/Scheduler.h"

namespace vorlan {

namespace {
// A stall of the host (a long save, the debugger) runs at most this many steps at once.
constexpr int kMostStepsAtOnce = 5;
}  // namespace

Director& Director::shared() {
    // Never destroyed: nodes held by other statics may still reach it at exit. shutdown() ends the scene.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : headlessRenderer_(std::make_unique<HeadlessRenderer>()),
      headlessPlatform_(std::make_unique<HeadlessPlatform>()),
      touches_(std::make_unique<TouchDispatcher>()),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionRunner>()),
      textCache_(std::make_unique<TextCache>()) {
    // Nothing made in this constructor may call Director::shared(), whose static is still being
    // initialised here.
    renderer_ = headlessRenderer_.get();
    platform_ = headlessPlatform_.get();
    refit();
}

Director::~Director() = default;

// The renderer is not owned and must outlive its use here; null goes back to the headless one. Its
// window size is taken over at once.
void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : headlessRenderer_.get();
    setWindowPixels(renderer_->windowPixels());
}
void Director::setPlatform(Platform* platform) {
    platform_ = platform ? platform : headlessPlatform_.get();
}
Renderer& Director::renderer() {
    return *renderer_;
}
Platform& Director::platform() {
    return *platform_;
}

void Director::setDesignResolution(Size design, Fit fit) {
    design_ = design;
    fit_ = fit;
    refit();
}

void Director::setWindowPixels(Size pixels) {
    window_ = pixels;
    refit();
}

// ShowAll fits the whole design and centres it: 960 x 640 in a 1920 x 1080 window gives scale
// 1.6875 and 150 pixels free on the left and right. Otherwise the height rules and the visible
// width follows the window: 1600 x 1280 gives scale 2 and 800 x 640 visible. A size of 0, in
// window or design, keeps the last fit and avoids dividing by 0.
void Director::refit() {
    if (design_.width <= 0 || design_.height <= 0 || window_.width <= 0 || window_.height <= 0) return;
    if (fit_ == Fit::ShowAll) {
        scale_ = std::min(window_.width / design_.width, window_.height / design_.height);
        visible_ = design_;
        offset_ = {(window_.width - design_.width * scale_) / 2,
                   (window_.height - design_.height * scale_) / 2};
    } else {
        scale_ = window_.height / design_.height;
        visible_ = {window_.width / scale_, design_.height};
        offset_ = {0, 0};
    }
}

Size Director::visibleSize() const {
    return visible_;
}

// Window y runs down and scene y up, hence the flip. In the ShowAll example of refit(), pixel
// (150, 0) is the scene's top left, (0, 640).
Vec2 Director::windowToScene(Vec2 pixel) const {
    return {(pixel.x - offset_.x) / scale_, (window_.height - pixel.y - offset_.y) / scale_};
}

Vec2 Director::sceneToWindow(Vec2 point) const {
    return {point.x * scale_ + offset_.x, window_.height - (point.y * scale_ + offset_.y)};
}

PixelRect Director::sceneToWindow(const Rect& rect) const {
    // After the flip the rectangle's greatest y is its top edge in the window.
    Vec2 topLeft = sceneToWindow({rect.minX(), rect.maxY()});
    return {topLeft.x, topLeft.y, rect.size.width * scale_, rect.size.height * scale_};
}

void Director::runWithScene(const Ptr<Scene>& scene) {
    Dispatch d;
    // Keeps the old scene alive until it has left the stage. scene_ already names the new one by
    // then. Nodes buried here wait for a later collect().
    Ptr<Scene> old = scene_;
    scene_ = scene;
    if (old && old->running()) old->exitStage();
    if (scene_ && !scene_->running()) scene_->enterStage();
}

// Time short of a whole step waits in pending_: 2.5 steps' worth runs two and keeps half. After a
// stall of 7.5, five run and the rest is dropped. Several steps share one drawing, and time passed
// while paused is not made up.
int Director::advance(double realSeconds) {
    if (paused_) return 0;
    pending_ += std::max(0.0, realSeconds);
    int steps = 0;
    while (pending_ >= kStep && steps < kMostStepsAtOnce) {
        pending_ -= kStep;
        step();
        ++steps;
    }
    if (pending_ >= kStep) pending_ = 0;  // drop what a stall left over
    if (steps > 0) drawFrame();
    return steps;
}

void Director::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        step();
        drawFrame();
    }
}

void Director::stepSeconds(double seconds) {
    // Rounded, so a quotient just under a whole number does not lose a step.
    stepFrames(static_cast<int>(std::lround(seconds / kStep)));
}

void Director::step() {
    if (paused_) return;
    {
        Dispatch d;
        platform_->poll();
        // The time scale changes what the scheduler and actions see; time_ below counts unscaled
        // steps.
        auto dt = static_cast<float>(kStep) * timeScale_;
        scheduler_->tick(dt);
        actions_->tick(dt);
        time_ += kStep;
        ++frames_;
    }
    // Must stay outside the block: with the Dispatch still open, collect() would return at once.
    collect();
}

void Director::drawFrame() {
    renderer_->beginFrame(clearColor);
    if (scene_) {
        DrawContext context(*renderer_);
        scene_->visit(context, Affine{}, 255);
    }
    renderer_->endFrame();
}

// The order matters. Editing and touches end while their nodes still exist, and collect() deletes
// nodes before the caches are emptied. Frames and fonts hold pictures, so they go before the
// textures.
void Director::shutdown() {
    endEditing();
    {
        Dispatch d;
        touches_->cancelled();
        Ptr<Scene> old = std::move(scene_);
        if (old && old->running()) old->exitStage();
        // Whoever else still holds the scene, what it shows goes now.
        if (old) old->removeAllChildren();
    }
    collect();
    SpriteFrameCache::shared().clear();
    BitmapFontCache::shared().clear();
    TextureCache::shared().clear();
    textCache_->clear();
}

void Director::touchDown(Vec2 pixel) {
    {
        Dispatch d;
        Vec2 at = windowToScene(pixel);
        // A touch outside the box ends editing before the touch is handed on, so the box has
        // returned by the time other nodes react.
        if (editing_ && !editing_->hitTest(at)) endEditing();
        if (scene_) touches_->began(scene_.get(), at);
    }
    collect();
}

void Director::touchMove(Vec2 pixel) {
    {
        Dispatch d;
        touches_->moved(windowToScene(pixel));
    }
    collect();
}

void Director::touchUp(Vec2 pixel) {
    {
        Dispatch d;
        touches_->ended(windowToScene(pixel));
    }
    collect();
}

void Director::touchCancel() {
    {
        Dispatch d;
        touches_->cancelled();
    }
    collect();
}

void Director::wheel(Vec2 pixel, float steps) {
    {
        Dispatch d;
        if (scene_) touches_->wheel(scene_.get(), windowToScene(pixel), steps);
    }
    collect();
}

// Text is dropped when no box is being edited; the same holds for composing and backspace.
void Director::textInput(std::string_view utf8) {
    {
        Dispatch d;
        if (editing_) editing_->insert(utf8);
    }
    collect();
}

void Director::textComposing(std::string_view utf8) {
    {
        Dispatch d;
        if (editing_) editing_->compose(utf8);
    }
    collect();
}

void Director::keyBackspace() {
    {
        Dispatch d;
        if (editing_) editing_->backspace();
    }
    collect();
}

void Director::keyReturn() {
    {
        Dispatch d;
        endEditing();
    }
    collect();
}

// Ends the editing of another box first; null does only that. The platform gets the box's area in
// window pixels.
void Director::beginEditing(EditBox* box) {
    if (editing_ == box) return;
    endEditing();
    if (!box) return;
    editing_ = box;
    // editing_ is a plain pointer; this share keeps the box alive while it is edited.
    editingHold_ = box;
    Rect area = transformedBox({{0, 0}, box->contentSize()}, box->nodeToWorld());
    platform_->startTextInput(sceneToWindow(area));
}

void Director::endEditing() {
    if (!editing_) return;
    Dispatch d;
    EditBox* box = editing_;
    // Cleared before returned(), so an endEditing() called from there finds nothing to do. The
    // hold goes last, as the box must outlive that call.
    editing_ = nullptr;
    platform_->stopTextInput();
    box->returned();
    editingHold_.reset();
}

void Director::bury(Node* node) {
    // The flag keeps a node in the list once; a second entry would be deleted twice.
    if (node->buried_) return;
    node->buried_ = true;
    graveyard_.push_back(node);
}

void Director::collect() {
    if (dispatchDepth_ > 0) return;
    ++dispatchDepth_;  // destructors may remove and drop further nodes; they wait for this loop
    // Goes by index because destructors may bury more nodes and so grow the vector, which would
    // break iterators.
    for (std::size_t i = 0; i < graveyard_.size(); ++i) {
        Node* node = graveyard_[i];
        node->buried_ = false;
        // A node that was taken up again after its burial has shares and lives on; with buried_
        // cleared it can be buried again later.
        if (node->shares_ == 0) delete node;
    }
    graveyard_.clear();
    --dispatchDepth_;
}

// A count, not a flag, since dispatches nest: endEditing() inside touchDown() makes it 2, and
// nodes wait until it is back at 0.
Director::Dispatch::Dispatch() {
    ++Director::shared().dispatchDepth_;
}
Director::Dispatch::~Dispatch() {
    --Director::shared().dispatchDepth_;
}

}  // namespace vorlan
