/*
 * Fetches web addresses with libcurl on one worker thread and hands the answers back on the thread
 * that calls deliver(). get() stores the handler and queues a transfer; the worker runs it and
 * puts the response into arrived; deliver() matches it to its handler by id. One mutex guards the
 * queues and the handlers, while the curl transfers themselves belong to the worker. Refused
 * requests take the same way back, so a handler is never called from inside get().
 */
#include "engine/desktop/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace vorlan::desktop {
namespace {

// Longest single wait of the worker; it is woken earlier by new work or by shutdown.
constexpr int kIdleWaitMs = 1000;

// curl_global_init is meant to run once, before other curl calls, however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A line break inside a line would smuggle a further header into the request, so such a line is
// refused. "Accept: text/plain" passes, while "Accept" alone fails for want of a colon.
bool isSafeHeader(const std::string& line) {
    return line.find_first_of("\r\n") == std::string::npos && line.find(':') != std::string::npos;
}

bool hasWebScheme(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// A transfer the worker is running: the easy handle and what it has gathered so far.
struct Transfer {
    HttpClient::RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;

    // curl does not copy the header list, so it is kept with the transfer and freed here.
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit. With a limit of 1000 and
    // 900 bytes held, a block of 100 is taken and one of 101 ends the transfer.
    if (transfer->body.size() + bytes > transfer->request.sizeLimit) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpResponse refusedBeforeSending(const std::string& why) {
    HttpResponse response;
    response.outcome = HttpOutcome::Failed;
    response.error = why;
    return response;
}

HttpResponse finish(Transfer& transfer, CURLcode code) {
    HttpResponse response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Asked first, because a transfer stopped by writeBody() ends with curl's general write error
    // and would otherwise be reported as Failed.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.outcome = HttpOutcome::TooLarge;
        response.error = "answer larger than " + std::to_string(transfer.request.sizeLimit) + " bytes";
        return response;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        response.outcome = HttpOutcome::TimedOut;
        response.error = curl_easy_strerror(code);
        return response;
    }
    if (code != CURLE_OK) {
        response.outcome = HttpOutcome::Failed;
        response.error = curl_easy_strerror(code);
        return response;
    }
    response.body = std::move(transfer.body);
    // A status outside 200 to 299 still carries its body, so the handler can read an error page.
    if (response.status >= 200 && response.status < 300) {
        response.outcome = HttpOutcome::Answered;
    } else {
        response.outcome = HttpOutcome::ErrorStatus;
        response.error = "status " + std::to_string(response.status);
    }
    return response;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    RequestId nextId = 1;
    std::deque<std::unique_ptr<Transfer>> queued;            // waiting for the worker
    std::deque<std::pair<RequestId, HttpResponse>> arrived;  // waiting for deliver()
    std::map<RequestId, Handler> handlers;                   // touched on the caller's thread only

    Impl() {
        initCurlOnce();
        multi = curl_multi_init();
        worker = std::thread([this] { run(); });
    }

    ~Impl() {
        // Set before the wakeup: the other way round, the worker could wake, see no reason to stop
        // and wait again for up to a second.
        stopping = true;
        curl_multi_wakeup(multi);
        // Once the worker is joined, nothing else uses the multi handle, and it can be cleaned up.
        // Answers not yet delivered are dropped without calling their handlers.
        worker.join();
        curl_multi_cleanup(multi);
    }

    bool start(Transfer& transfer) {
        transfer.easy = curl_easy_init();
        if (!transfer.easy) return false;
        CURL* easy = transfer.easy;
        // To curl a timeout of 0 means its default instead of no time at all, so a limit of 0 or
        // less becomes 1 ms.
        const auto limit = static_cast<long>(
            std::max<std::chrono::milliseconds::rep>(1, transfer.request.timeLimit.count()));
        curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A name lookup still running when the client goes is left to end by itself, instead of holding
        // up the exit until the name server answers.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed; a 302 comes back as ErrorStatus with "status 302".
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limit);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limit);
        // This stops an answer whose announced length is too large; writeBody() also counts the
        // bytes as they come, for answers that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(transfer.request.sizeLimit));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        // curl keeps this address, so the Transfer must not move in memory. Passing its unique_ptr
        // from queue to map leaves the object where it is.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        for (const auto& line : transfer.request.headers)
            transfer.headers = curl_slist_append(transfer.headers, line.c_str());
        if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        return curl_multi_add_handle(multi, easy) == CURLM_OK;
    }

    void publish(RequestId id, HttpResponse response) {
        std::lock_guard lock(mutex);
        arrived.emplace_back(id, std::move(response));
    }

    void run() {
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        while (!stopping) {
            std::deque<std::unique_ptr<Transfer>> incoming;
            {
                std::lock_guard lock(mutex);
                // Taking the whole queue in one swap keeps the lock short, so get() does not wait
                // while curl works.
                incoming.swap(queued);
            }
            for (auto& transfer : incoming) {
                if (!start(*transfer)) {
                    publish(transfer->id, refusedBeforeSending("could not start the transfer"));
                    continue;
                }
                CURL* easy = transfer->easy;
                running.emplace(easy, std::move(transfer));
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto found = running.find(message->easy_handle);
                if (found == running.end()) continue;
                curl_multi_remove_handle(multi, message->easy_handle);
                publish(found->second->id, finish(*found->second, message->data.result));
                running.erase(found);
            }
            // Sleeps until a socket is ready, a wakeup comes or the limit passes. A wakeup sent
            // just before this call still ends it at once, so newly queued work is not left
            // waiting.
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        // Transfers cut off by the shutdown leave the multi handle before the map destroys their
        // easy handles.
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::get(HttpRequest request, Handler handler) {
    const bool headersSafe = std::all_of(request.headers.begin(), request.headers.end(), isSafeHeader);
    std::lock_guard lock(impl_->mutex);
    const RequestId id = impl_->nextId++;
    // Stored under the same lock that queues the work, so no answer can be looked up before its
    // handler is there.
    impl_->handlers.emplace(id, std::move(handler));
    if (!hasWebScheme(request.url)) {
        impl_->arrived.emplace_back(id, refusedBeforeSending("only http and https addresses are fetched"));
        return id;
    }
    if (!headersSafe) {
        impl_->arrived.emplace_back(id, refusedBeforeSending("a header line is malformed"));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    impl_->queued.push_back(std::move(transfer));
    curl_multi_wakeup(impl_->multi);
    return id;
}

void HttpClient::cancel(RequestId id) {
    std::lock_guard lock(impl_->mutex);
    // Only the handler goes: a queued or running transfer carries on, and deliver() drops its
    // answer for want of a handler. An unknown id changes nothing.
    impl_->handlers.erase(id);
}

int HttpClient::deliver() {
    std::deque<std::pair<RequestId, HttpResponse>> ready;
    {
        std::lock_guard lock(impl_->mutex);
        // Answers arriving while the handlers run, including requests they make that are refused
        // at once, wait for the next call.
        ready.swap(impl_->arrived);
    }
    int delivered = 0;
    for (auto& [id, response] : ready) {
        Handler handler;
        {
            std::lock_guard lock(impl_->mutex);
            auto found = impl_->handlers.find(id);
            // Looked up afresh for each answer, so a handler may cancel a request whose answer is
            // later in this batch.
            if (found == impl_->handlers.end()) continue;
            handler = std::move(found->second);
            impl_->handlers.erase(found);
        }
        // Called without the lock, because a handler that calls get() or cancel() would otherwise
        // block on the mutex this thread already holds. It was removed beforehand, so it runs at
        // most once.
        if (handler) handler(response);
        ++delivered;
    }
    return delivered;
}

// Counts requests whose handler has not been taken yet, including answers waiting for deliver().
// Cancelled ones no longer count, even while their transfer runs.
int HttpClient::pending() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->handlers.size());
}

}  // namespace vorlan::desktop
