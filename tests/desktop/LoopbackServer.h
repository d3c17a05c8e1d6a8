// A tiny HTTP server on 127.0.0.1 for the HTTP tests.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace vorlan::loopback {

using namespace std::chrono_literals;

// A one-connection-at-a-time HTTP server on 127.0.0.1 that reads a request and answers with a fixed
// reply, or never answers at all when the reply is empty.
class LoopbackServer {
  public:
    // Port 0 makes the system choose a free port, so several servers can run side by side. The
    // socket listens before the thread starts, so a client may connect as soon as the constructor
    // returns.
    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag ends the wait loops, the join makes sure that the thread has
    // finished with the listener, and only then is it closed.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string url(const std::string& path = "/3023/time/time") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the mutex, empty until a first request has been read.
    std::string lastRequest() {
        std::lock_guard lock(mutex_);
        return request_;
    }

  private:
    // Polls in slices of 20 ms so that a stop is noticed soon; false therefore means that the
    // server is stopping.
    bool waitReadable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void serve() {
        while (waitReadable(listener_)) {
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string text;
            char buffer[4096];
            // A read may return any part of the request, so the pieces are joined until the blank
            // line that ends the headers.
            while (text.find("\r\n\r\n") == std::string::npos && waitReadable(connection)) {
                ssize_t n = read(connection, buffer, sizeof buffer);
                if (n <= 0) break;
                text.append(buffer, static_cast<size_t>(n));
            }
            {
                // Stored before the reply goes out, so a client that has its answer can rely on
                // lastRequest().
                std::lock_guard lock(mutex_);
                request_ = text;
            }
            if (reply_.empty()) {
                while (!stop_) std::this_thread::sleep_for(10ms);  // holds the line open, silent
            } else {
                (void)!write(connection, reply_.data(), reply_.size());
            }
            close(connection);
        }
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string request_;
    std::thread thread_;
};

// The length is counted in bytes: a body of "ok" announces 2.
inline std::string reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace vorlan::loopback
