#include <cstdlib>

// Every desktop test runs without a display or a sound card. Set before any test touches SDL;
// a value given from outside (for a run under Xvfb) is kept.
namespace {
const bool kHeadless = [] {
#if defined(__SANITIZE_ADDRESS__)
    // The software OpenGL driver behind the offscreen display keeps memory it never frees, which the leak
    // checker would blame on the tests; under the sanitizers SDL's own software renderer draws instead.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
