#include <cstdlib>

// Every desktop test runs without a display or a sound card. Set before any test touches SDL;
// a value given from outside (for a run under Xvfb) is kept.
namespace {
const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
