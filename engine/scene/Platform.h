#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Renderer.h"

namespace vorlan {

// One plain GET: the address, extra header lines ("Name:value"), and the limits that keep a slow or
// hostile server from stalling the game or filling its memory.
struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;
    std::chrono::milliseconds timeLimit{10000};
    std::size_t sizeLimit = 1 << 20;
};

enum class HttpOutcome {
    Answered,     // the server answered 2xx within the limits
    ErrorStatus,  // the server answered with another status
    Failed,       // no connection, refused, bad address or a transfer error
    TimedOut,     // the time limit ran out
    TooLarge,     // the body grew beyond the size limit
    Cancelled,    // the host shut down first; never delivered to a handler
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;  // the HTTP status, 0 when none arrived
    std::string body;
    std::string error;  // a short reason for the log when it did not succeed
    bool succeeded() const { return outcome == HttpOutcome::Answered; }
};

using HttpHandler = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

// What the scene needs from the host besides drawing. The desktop implements it; HeadlessPlatform
// stands in for tests. Every call, and every handler the host calls back, runs on the main thread.
class Platform {
  public:
    virtual ~Platform() = default;

    // Called by the director once at the start of every frame step: the host delivers what has arrived
    // since (HTTP answers) from here, so handlers run inside the frame on the main thread.
    virtual void poll() {}

    // Text input: an edit box starts editing with its place on the window (for the input method's window)
    // and stops when editing returns. Typed and input-method text then comes in through Director::textInput.
    virtual void startTextInput(const PixelRect& area) = 0;
    virtual void stopTextInput() = 0;

    // Background music. play answers false when the file is missing or cannot be played (the host logs it
    // once by name); no sound device means silence, and play still answers true. The volume (0..1) is kept
    // across tracks.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // Queues a GET and returns at once; the handler is called from poll() in a later frame. Cancelling drops
    // a handler not yet called. Use HttpCall (Http.h) to tie a request to the node that waits for it.
    virtual HttpRequestId httpGet(HttpRequest request, HttpHandler handler) = 0;
    virtual void cancelHttp(HttpRequestId id) = 0;

    // A plain message box of the host, outside the scene (the town's community button).
    virtual void showMessageBox(const std::string& title, const std::string& text) = 0;
};

}  // namespace vorlan
