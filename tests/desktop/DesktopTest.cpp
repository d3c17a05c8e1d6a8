/*
 * Feeds hand-built SDL events to an open desktop and checks what the scene, the director and the
 * text input make of them. The fixture opens a hidden window, sets a design size of 1024 x 660 and
 * runs an empty scene, so window pixels and design units match one to one until a test resizes the
 * window. Events usually go straight into handle(), while the loop test queues them with SDL or
 * raises signals. The DesktopRun tests do without the fixture and call run(), which opens the
 * desktop, launches the game and closes everything again.
 */
#include "engine/desktop/Desktop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/desktop/DesktopPlatform.h"
#include "engine/desktop/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Touch.h"
#include "tests/desktop/LoopbackServer.h"

using namespace vorlan;
using namespace vorlan::desktop;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into a string before the change, because setenv and unsetenv may
    // invalidate the pointer that getenv returned. A null value removes the variable for the life
    // of the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // Empty means that the variable did not exist, which differs from one set to an empty string:
    // the destructor then removes it again instead of leaving an empty value behind.
    std::optional<std::string> old_;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// No button state is filled in, so a motion before a press looks just like one during it. The
// desktop has to tell them apart by the button events it handled earlier.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the kind of window event is filled in, not the new size SDL would put in data1 and data2.
// The resizing tests therefore change the real window before they send the event.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// An open desktop on the offscreen driver with a scene of the design size on a 1024 x 660 window.
class DesktopTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use desktop_ without
    // checking it. TearDown still runs then, and resetting the null desktop_ does nothing.
    void SetUp() override {
        DesktopOptions options;
        options.hidden = true;
        std::string error;
        desktop_ = Desktop::open(options, error);
        ASSERT_TRUE(desktop_) << error;
        Director::shared().setDesignResolution({1024, 660}, Fit::ShowAll);
        scene_ = Scene::create();
        Director::shared().runWithScene(scene_);
    }
    // The scene reference is dropped first, so the fixture holds no nodes while the desktop
    // closes. A test may already have reset desktop_ itself; a second reset is harmless.
    void TearDown() override {
        scene_.reset();
        desktop_.reset();
    }
    std::unique_ptr<Desktop> desktop_;
    Ptr<Scene> scene_;
};

}  // namespace

// Each callback is recorded as text, so the one comparison at the end checks kinds, order and
// coordinates, and also that the ignored events left no entry.
TEST_F(DesktopTest, LeftMouseButtonDrivesOneTouch) {
    Node* pad = scene_->addChild(Node::create());
    pad->setContentSize({1024, 660});
    std::vector<std::string> seen;
    TouchListener* listener = pad->addTouchListener(true);
    listener->onBegan = [&](const Touch& t) {
        seen.push_back("began " + std::to_string(int(t.location.x)) + "," +
                       std::to_string(int(t.location.y)));
        return true;
    };
    listener->onMoved = [&](const Touch& t) { seen.push_back("moved " + std::to_string(int(t.location.x))); };
    listener->onEnded = [&](const Touch& t) { seen.push_back("ended " + std::to_string(int(t.location.x))); };
    listener->onCancelled = [&](const Touch&) { seen.push_back("cancelled"); };

    desktop_->handle(mouseMotion(5, 5));                                         // no button: nothing
    desktop_->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_RIGHT));  // not the left button
    // At a scale of 1, window (100, 60) is scene (100, 660 - 60) = (100, 600).
    desktop_->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));  // y down on the window, y up in the scene
    desktop_->handle(mouseMotion(150, 60));
    desktop_->handle(mouseButton(SDL_MOUSEBUTTONUP, 200, 60));
    desktop_->handle(mouseMotion(250, 60));  // after the release: nothing
    // Window (10, 10) becomes scene (10, 650). No release follows, so this touch is still held
    // when the window is minimised.
    desktop_->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    desktop_->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // a touch held while leaving ends as cancelled
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,600", "moved 150", "ended 200", "began 10,650",
                                              "cancelled"}));
}

TEST_F(DesktopTest, WheelScrollsTheViewUnderTheMouse) {
    ScrollView* view = scene_->addChild(ScrollView::create({1024, 660}));
    view->setDirection(ScrollDirection::Vertical);
    view->setContainerSize({1024, 2000});
    // Starts at one end of the range so that the wheel has room to move the view; at the other end
    // the offset could not change and the check would fail.
    view->setContentOffset(view->minOffset());
    const Vec2 before = view->contentOffset();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // SDL gives whole notches in y and the finer amount in preciseY, so both are set alike. A
    // negative value means the wheel was turned towards the user.
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2;
    // The pointer position travels in the event itself, as no real mouse is over the hidden
    // window.
    wheel.wheel.mouseX = 500;
    wheel.wheel.mouseY = 300;
    desktop_->handle(wheel);
    EXPECT_NE(view->contentOffset(), before);
}

TEST_F(DesktopTest, ResizingRefitsAndMinimisingPausesTheScene) {
    // Half the design size both ways: 512 / 1024 = 330 / 660 = 0.5, so the fit leaves no border.
    SDL_SetWindowSize(desktop_->window(), 512, 330);
    desktop_->handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(Director::shared().windowPixels(), (Size{512, 330}));
    EXPECT_FLOAT_EQ(Director::shared().pixelScale(), 0.5f);

    desktop_->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(desktop_->inBackground());
    EXPECT_TRUE(Director::shared().paused());
    // A paused director must ignore the whole second offered to it, so the clock is compared
    // exactly and not within a tolerance.
    const double before = Director::shared().seconds();
    Director::shared().advance(1.0);
    EXPECT_EQ(Director::shared().seconds(), before);
    desktop_->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(desktop_->inBackground());
    EXPECT_FALSE(Director::shared().paused());
    EXPECT_FALSE(desktop_->quitRequested());
}

// Reads one pixel of a PNG written by the renderer.
std::vector<int> pixelOf(const std::string& path, int x, int y) {
    // An unreadable file gives an empty vector, which equals no expected colour, so the caller's
    // check fails with a clear difference.
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) return {};
    // The conversion fixes the layout at four bytes per pixel in the order R, G, B, A, whatever
    // the PNG holds; the offsets below depend on it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows lie pitch bytes apart, which can be more than width * 4. Pixel (512, 20) is at 20 *
    // pitch + 2048.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    std::vector<int> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    return rgb;
}

TEST_F(DesktopTest, AfterLaunchResizingScalesTheLaidOutPictureWithBorders) {
    // Laid out on a wide window with the fixed-height fit: the pages span 1173 design units.
    SDL_SetWindowSize(desktop_->window(), 1280, 720);
    desktop_->handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    // The fixed height gives a scale of 720 / 660 = 1.0909, so 1280 pixels of width show 1280 /
    // 1.0909 = 1173.3 design units.
    Director::shared().setDesignResolution({1024, 660}, Fit::FixedHeight);
    const Size laidOut = Director::shared().visibleSize();
    ASSERT_NEAR(laidOut.width, 1173.3f, 0.1f);
    // One colour covers exactly the laid-out area, so in the screenshots black means border and
    // this colour means picture.
    scene_->addChild(LayerColor::create({200, 30, 40, 255}, laidOut));
    std::vector<Vec2> touched;
    TouchListener* listener = scene_->addTouchListener(true);
    listener->onBegan = [&](const Touch& t) {
        touched.push_back(t.location);
        return true;
    };
    // From here on resizing scales the finished layout instead of fitting anew. Without this call
    // a 1024-pixel window would show only 1024 / 1.0909 = 938.7 units and lose the right side.
    desktop_->keepPicture();
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vorlan_fit_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();

    // Narrower than at launch: all of the laid-out width stays in view, with borders above and below.
    SDL_SetWindowSize(desktop_->window(), 1024, 720);
    desktop_->handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    // The width is the limit: 1024 / 1280 = 0.8, so the picture is 720 * 0.8 = 576 pixels high and
    // (720 - 576) / 2 = 72 rows stay free above and below. Row 20 is border, row 360 picture.
    EXPECT_EQ(Director::shared().windowPixels(), (Size{1024, 576}));
    EXPECT_NEAR(Director::shared().visibleSize().width, laidOut.width, 1.0f);
    // A frame is drawn at the new size before the screenshot is taken.
    Director::shared().stepFrames(1);
    ASSERT_TRUE(desktop_->renderer().writeScreenshot(shot));
    EXPECT_EQ(pixelOf(shot, 512, 20), (std::vector<int>{0, 0, 0}));        // border
    EXPECT_EQ(pixelOf(shot, 1020, 360), (std::vector<int>{200, 30, 40}));  // the right edge is not cut off
    // Presses the top right corner of the picture, as row 72 is the first below the border. It
    // must map to nearly (1173.3, 660); one pixel is about 1.15 units here, which the tolerance of
    // 2 covers.
    desktop_->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1023, 72));
    desktop_->handle(mouseButton(SDL_MOUSEBUTTONUP, 1023, 72));
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_NEAR(touched[0].x, laidOut.width, 2.0f);
    EXPECT_NEAR(touched[0].y, 660, 2.0f);

    // Wider than at launch: borders left and right, the same picture scaled.
    SDL_SetWindowSize(desktop_->window(), 1600, 720);
    desktop_->handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    // Now the height is the limit, so the picture is back at 1280 x 720 and the spare 320 pixels
    // make 160 on each side. Column 100 is border and column 800 the middle of the picture.
    EXPECT_EQ(Director::shared().windowPixels(), (Size{1280, 720}));
    Director::shared().stepFrames(1);
    ASSERT_TRUE(desktop_->renderer().writeScreenshot(shot));
    EXPECT_EQ(pixelOf(shot, 100, 360), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixelOf(shot, 800, 360), (std::vector<int>{200, 30, 40}));
    std::filesystem::remove_all(dir);
}

TEST_F(DesktopTest, TypedAndComposedTextReachTheEditBox) {
    EditBox* box = scene_->addChild(EditBox::create({300, 40}));
    box->setPosition(100, 100);
    // The limit counts characters, not bytes: the two characters typed first take six bytes in
    // UTF-8 and still leave room for three more.
    box->setMaxLength(5);
    box->beginEditing();
    EXPECT_TRUE(desktop_->platform().textInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "船长");
    desktop_->handle(text);
    // Starts a composition, which lasts until text is committed. Meanwhile key presses belong to
    // the input method.
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "hai");
    desktop_->handle(editing);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    desktop_->handle(key);  // the input method's own: it deletes from "hai", not from the box
    EXPECT_EQ(box->text(), "船长");
    // Committing text ends the composition. Two characters and four more would make six, so the
    // last is dropped and the box holds "船长海盗王".
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "海盗王国");  // one over the limit
    desktop_->handle(text);
    // The same key event now reaches the box, since nothing is being composed, and removes one
    // whole character.
    desktop_->handle(key);
    EXPECT_EQ(box->text(), "船长海盗");
    key.key.keysym.sym = SDLK_RETURN;
    desktop_->handle(key);
    EXPECT_FALSE(box->editing());
    EXPECT_FALSE(desktop_->platform().textInputActive());
}

TEST_F(DesktopTest, ClosingOrASignalEndsTheLoop) {
    // Turns 0 and 1 queue SDL events, turn 2 raises SIGTERM and turn 3 SIGINT. The signals need a
    // handler in place once the desktop is open, as their default action would end the test
    // program.
    for (int way = 0; way < 4; ++way) {
        if (way == 0) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        } else if (way == 1) {
            SDL_Event close = windowEvent(SDL_WINDOWEVENT_CLOSE);
            SDL_PushEvent(&close);
        } else {
            // raise() returns after the handler has run, so the request exists before loop()
            // starts and must be kept until the loop looks for it.
            std::raise(way == 2 ? SIGTERM : SIGINT);
        }
        const auto before = std::chrono::steady_clock::now();
        desktop_->loop();  // would run for ever otherwise
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << way;
        EXPECT_TRUE(desktop_->quitRequested()) << way;
        // A fresh desktop starts without the old request.
        desktop_.reset();
        std::string error;
        DesktopOptions options;
        options.hidden = true;
        // The reset above comes first because a plain assignment would call open() while the old
        // desktop still existed.
        desktop_ = Desktop::open(options, error);
        ASSERT_TRUE(desktop_) << error;
        EXPECT_FALSE(desktop_->quitRequested()) << way;
    }
}

TEST_F(DesktopTest, HttpAnswersArriveInsideAFrameAndNoneHoldsUpTheEnd) {
    loopback::LoopbackServer server(loopback::reply(200, "ok"));
    // With an empty reply the server takes the request and never answers, so this transfer is
    // still open when the desktop is destroyed.
    loopback::LoopbackServer silent("");
    bool answered = false;
    Platform& platform = Director::shared().platform();
    platform.httpGet({server.url(), {}},
                     [&](const HttpResponse& response) { answered = response.succeeded(); });
    // The timeout is far longer than the test, so a quick end below cannot come from it. The
    // handler fails the test if it is called at all, even during the shutdown.
    platform.httpGet({silent.url(), {}, std::chrono::minutes(5)}, [](const HttpResponse&) { FAIL(); });
    while (server.lastRequest().empty()) SDL_Delay(5);
    // The server stores the request before it writes the reply, so the reply needs a moment to
    // travel before the next check means anything.
    SDL_Delay(50);
    EXPECT_FALSE(answered);  // nothing is handed over outside a frame
    // The count bounds the wait, so a lost answer fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 500 && !answered; ++i) {
        Director::shared().stepFrames(1);
        SDL_Delay(2);
    }
    EXPECT_TRUE(answered);
    const auto before = std::chrono::steady_clock::now();
    desktop_.reset();  // the silent server still holds its request
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

TEST(DesktopRun, NoDisplayIsOneMessageAndAFailingStatus) {
    ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
    // The null entry removes SDL_VIDEODRIVER, and with it the headless default of the test
    // program, so SDL must choose a driver by itself. The cast is needed because a bare nullptr
    // and a string literal give the list no common type.
    for (const char* driver : {static_cast<const char*>(nullptr), "no-such-driver"}) {
        ScopedEnv video("SDL_VIDEODRIVER", driver);
        bool launched = false;
        testing::internal::CaptureStderr();
        const int status = run({}, [&] { return launched = true; });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(status, 0);
        EXPECT_FALSE(launched);
        EXPECT_NE(said.find("No display"), std::string::npos) << said;
        // One newline means that the message is the whole output.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST(DesktopRun, RunsTheGameAndEndsInOrderWithAScreenshot) {
    const auto dir = std::filesystem::temp_directory_path() / ("vorlan_run_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    DesktopOptions options;
    options.hidden = true;
    options.windowSize = {200, 100};
    // Without a frame limit run() would go on until something asked it to quit.
    options.stopAfterFrames = 5;
    options.screenshotPath = shot;

    // The scene's last node reports its end, which must come before run() returns.
    struct Witness : Node {
        // The flag belongs to the test body, so it can still be read once the node is gone.
        bool* gone;
        explicit Witness(bool* g) : gone(g) {}
        ~Witness() override { *gone = true; }
    };
    bool sceneGone = false;
    const int status = run(options, [&] {
        Director::shared().setDesignResolution({200, 100}, Fit::ShowAll);
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({200, 30, 40, 255}, {200, 100}));
        scene->addChild(makeNode<Witness>(&sceneGone));
        // The local reference ends with this lambda and the test keeps none, so the scene lives on
        // through the director, and letting it go is what sets the flag.
        Director::shared().runWithScene(scene);
        return true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sceneGone);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_TRUE(picture) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 100);
    // Pixel (100, 50) is the middle of the picture.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + 50 * rgba->pitch + 100 * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{200, 30, 40}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
    std::filesystem::remove_all(dir);

    // A launch that fails (it says why itself) ends with a failing status.
    options.screenshotPath.clear();
    // The frame limit still applies, so this run would end, and the check fail, even if the false
    // were taken for success.
    EXPECT_NE(run(options, [] { return false; }), 0);
}
