#include "engine/desktop/HttpClient.h"

#include "tests/desktop/LoopbackServer.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

using namespace vorlan;
using namespace vorlan::desktop;
using vorlan::loopback::LoopbackServer;
using vorlan::loopback::reply;
using namespace std::chrono_literals;

namespace {

// A name whose lookup hangs until the test lets it go, as with a name server that never answers.
constexpr const char* kHangingName = "hanging-name.test";
// Guards the flag and the counter below, which the resolver thread and the test both use.
std::mutex gLookupMutex;
// Signals three things: a lookup has begun, lookups may end, a lookup has ended. Hence notify_all
// at every change and a predicate of its own for each waiter.
std::condition_variable gLookupChanged;
bool gLookupReleased = false;
// Lookups now blocked in the wait. It rises before the wait and falls after it, so the test can
// see both the start and the end of a lookup.
int gLookupsWaiting = 0;

}  // namespace

// Stands in for the C library's lookup (libcurl's resolver thread calls it) for the one hanging name.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the definition after this one, where a call by name would come straight back
    // here. The static is initialised once even if several resolver threads arrive together.
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    // node may be null, which getaddrinfo allows when a service is given, so it is tested before
    // strcmp.
    if (node && std::strcmp(node, kHangingName) == 0) {
        std::unique_lock lock(gLookupMutex);
        ++gLookupsWaiting;
        gLookupChanged.notify_all();
        // Waiting gives up the mutex, so the test can read the counter and set the flag. If the
        // release has already happened, this returns at once.
        gLookupChanged.wait(lock, [] { return gLookupReleased; });
        --gLookupsWaiting;
        gLookupChanged.notify_all();
        return EAI_NONAME;
    }
    return real(node, service, hints, res);
}

namespace {

// Pumps deliveries the way the main loop does until the one answer arrives.
std::optional<HttpResponse> fetch(HttpClient& client, HttpRequest request, std::chrono::seconds wait = 10s) {
    // Stays empty if no answer comes in time, which the callers catch with ASSERT_TRUE.
    std::optional<HttpResponse> got;
    const auto callerThread = std::this_thread::get_id();
    client.get(std::move(request), [&](const HttpResponse& response) {
        EXPECT_EQ(std::this_thread::get_id(), callerThread);
        got = response;
    });
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!got && std::chrono::steady_clock::now() < deadline) {
        client.deliver();
        std::this_thread::sleep_for(2ms);
    }
    return got;
}

// The port is left at 0, so bind() picks a free one and getsockname() reads it back.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);  // bound but never listening: connections are refused
    return ntohs(address.sin_port);
}

}  // namespace

TEST(HttpClient, AnswerArrivesOnCallerThreadWithHeaderSent) {
    LoopbackServer server(reply(200, R"({"stime":1490000000})"));
    HttpClient client;
    auto response = fetch(client, {server.url(), {"apikey:0123456789abcdef0123456789abcdef"}});
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, R"({"stime":1490000000})");
    const std::string sent = server.lastRequest();
    EXPECT_TRUE(sent.starts_with("GET /3023/time/time HTTP/1.1\r\n")) << sent;
    EXPECT_NE(sent.find("\r\napikey:0123456789abcdef0123456789abcdef\r\n"), std::string::npos) << sent;
    EXPECT_EQ(client.pending(), 0);
}

TEST(HttpClient, ErrorStatusIsNotSuccess) {
    // 302 is in the list because a redirect is no success either and must be reported with its own
    // status.
    for (int status : {404, 500, 302}) {
        LoopbackServer server(reply(status, "nope"));
        HttpClient client;
        auto response = fetch(client, {server.url(), {}});
        ASSERT_TRUE(response) << status;
        EXPECT_FALSE(response->succeeded()) << status;
        EXPECT_EQ(response->outcome, HttpOutcome::ErrorStatus) << status;
        EXPECT_EQ(response->status, status);
    }
}

TEST(HttpClient, RefusedConnectionFails) {
    HttpClient client;
    auto response = fetch(client, {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", {}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, HttpOutcome::Failed);
    EXPECT_FALSE(response->error.empty());
}

TEST(HttpClient, SilentServerTimesOutWithoutStallingTheCaller) {
    LoopbackServer server("");
    HttpClient client;
    const auto before = std::chrono::steady_clock::now();
    bool answered = false;
    client.get({server.url(), {}, 300ms}, [&](const HttpResponse&) { answered = true; });
    // The server stays silent, so a get() that blocked would take at least the 300 ms of its
    // timeout; the 200 ms limit tells the two apart.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 200ms);  // get() returns at once
    EXPECT_EQ(client.deliver(), 0);
    EXPECT_FALSE(answered);
    // The server is still busy with the first connection, so this request is not even read and
    // times out too. The first may time out during this call and set answered, which is why that
    // flag is checked before.
    auto response = fetch(client, {server.url(), {}, 300ms});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->outcome, HttpOutcome::TimedOut);
}

TEST(HttpClient, ShutdownAbortsATransferThatNeverEnds) {
    LoopbackServer server("");
    bool answered = false;
    auto client = std::make_unique<HttpClient>();
    client->get({server.url(), {}, std::chrono::minutes(5)}, [&](const HttpResponse&) { answered = true; });
    std::this_thread::sleep_for(100ms);  // the request is on the wire
    const auto before = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(answered);
}

TEST(HttpClient, ShutdownDoesNotWaitForANameLookupThatNeverEnds) {
    {
        // An earlier pass in the same process, as with gtest's repeat option, leaves the flag
        // true, and the lookup would then not hang.
        std::lock_guard lock(gLookupMutex);
        gLookupReleased = false;
    }
    auto client = std::make_unique<HttpClient>();
    bool answered = false;
    client->get({std::string("http://") + kHangingName + "/", {}, std::chrono::minutes(5)},
                [&](const HttpResponse&) { answered = true; });
    {
        std::unique_lock lock(gLookupMutex);
        // Goes on only once the resolver thread is inside the lookup; a shutdown before that would
        // not test the case.
        ASSERT_TRUE(gLookupChanged.wait_for(lock, 5s, [] { return gLookupsWaiting > 0; }));
    }
    // Should the shutdown wait for the lookup after all, this ends the wait, and the test fails.
    auto releaseLookup = [] {
        std::unique_lock lock(gLookupMutex);
        // Three seconds is more than the two allowed below, so a shutdown that waits for the
        // lookup is measured as too slow instead of hanging the test.
        gLookupChanged.wait_for(lock, 3s, [] { return gLookupReleased; });
        gLookupReleased = true;
        gLookupChanged.notify_all();
        // Let the lookup end, and its thread with it, before the next test.
        gLookupChanged.wait_for(lock, 5s, [] { return gLookupsWaiting == 0; });
    };
    std::thread releaser(releaseLookup);
    const auto before = std::chrono::steady_clock::now();
    client.reset();
    const auto took = std::chrono::steady_clock::now() - before;
    {
        // The shutdown has been timed, so the releaser need not sit out its three seconds.
        std::lock_guard lock(gLookupMutex);
        gLookupReleased = true;
        gLookupChanged.notify_all();
    }
    releaser.join();
    // The counter reaches zero shortly before the lookup thread has returned, hence the extra
    // pause.
    std::this_thread::sleep_for(50ms);
    EXPECT_LT(took, 2s);
    EXPECT_FALSE(answered);
}

TEST(HttpClient, OversizedAnswerIsCutOff) {
    const std::string big(5000, 'x');
    LoopbackServer announced(reply(200, big));
    // The same body without a length header, so only the running count can catch it.
    LoopbackServer streamed("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
    HttpClient client;
    for (LoopbackServer* server : {&announced, &streamed}) {
        // The last value is the size limit: 1000 bytes against a body of 5000.
        auto response = fetch(client, {server->url(), {}, 5s, 1000});
        ASSERT_TRUE(response);
        EXPECT_EQ(response->outcome, HttpOutcome::TooLarge);
        EXPECT_TRUE(response->body.empty());
    }
    // A body exactly as long as the limit is accepted: 5000 bytes pass a limit of 5000.
    auto fits = fetch(client, {announced.url(), {}, 5s, big.size()});
    ASSERT_TRUE(fits);
    EXPECT_TRUE(fits->succeeded());
}

TEST(HttpClient, UnsafeRequestsAreRefusedWithoutSending) {
    HttpClient client;
    // Two schemes other than HTTP, and a header whose line break would add a second header line to
    // the request.
    for (const HttpRequest& request :
         {HttpRequest{"file:///etc/passwd", {}}, HttpRequest{"ftp://127.0.0.1/", {}},
          HttpRequest{"http://127.0.0.1:1/", {"apikey:1\r\nHost: elsewhere"}}}) {
        auto response = fetch(client, request);
        ASSERT_TRUE(response) << request.url;
        EXPECT_EQ(response->outcome, HttpOutcome::Failed) << request.url;
    }
}

TEST(HttpClient, CancelledHandlerIsNeverCalledAndHandlersMayChain) {
    LoopbackServer server(reply(200, "ok"));
    HttpClient client;
    bool cancelledCalled = false;
    auto id = client.get({server.url(), {}}, [&](const HttpResponse&) { cancelledCalled = true; });
    client.cancel(id);
    int chained = 0;
    client.get({server.url(), {}}, [&](const HttpResponse&) {
        // This get() runs inside deliver(), so it would fail or hang if deliver() held on to
        // something that get() needs while calling handlers.
        client.get({server.url(), {}},
                   [&](const HttpResponse& second) { chained = second.succeeded() ? 2 : -1; });
        // chained goes from 0 to 1 here and to 2 with the second answer. If that one fails it
        // becomes -1, the loop runs to its deadline and the check fails.
        chained = 1;
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (chained != 2 && std::chrono::steady_clock::now() < deadline) {
        client.deliver();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(chained, 2);
    EXPECT_FALSE(cancelledCalled);
}
