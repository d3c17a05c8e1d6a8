#pragma once
#include <memory>

#include "engine/scene/Platform.h"

namespace vorlan::desktop {

// Runs GET requests on one worker thread and hands each answer back on the thread that calls
// deliver(), which the main loop does once a frame. Destroying the client aborts what is still in
// flight at once, so a server that never answers does not hold up the exit.
class HttpClient {
  public:
    using Handler = HttpHandler;
    using RequestId = HttpRequestId;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and returns at once. Only http and https addresses are fetched.
    RequestId get(HttpRequest request, Handler handler);
    // Drops the handler of a request that has not been delivered yet; its answer is thrown away.
    void cancel(RequestId id);
    // Calls the handlers of the answers that have arrived, in arrival order, on the calling thread.
    // Handlers may start new requests. Returns how many were delivered.
    int deliver();
    // Requests queued, running or waiting for delivery.
    int pending() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorlan::desktop
