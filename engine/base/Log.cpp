/*
 * Funnels each log call into write, which counts faults and then passes the line to the installed
 * listener or, without one, to standard error. One mutex guards both the listener and the output,
 * so lines from several threads do not mix.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

namespace vorlan::log {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}
Listener& listener() {
    static Listener l;
    return l;
}
std::atomic<int> faults{0};

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Assertion:
            return "";
        case LogLevel::MissingResource:
            return "missing resource: ";
    }
    return "";
}

}  // namespace

void write(LogLevel level, const std::string& text) {
    if (level == LogLevel::Assertion || level == LogLevel::MissingResource) ++faults;
    // Held while the listener runs, and not recursive: a listener must not log or call setListener
    // itself.
    std::lock_guard guard(lock());
    if (listener()) {
        listener()(level, text);
        return;
    }
    std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

void info(const std::string& text) {
    write(LogLevel::Info, text);
}
void warning(const std::string& text) {
    write(LogLevel::Warning, text);
}
void error(const std::string& text) {
    write(LogLevel::Error, text);
}

void assertion(const std::string& message, const char* file, const char* function, int line) {
    char place[512];
    // Cuts the place at 511 characters; the message is joined afterwards and keeps its full
    // length.
    std::snprintf(place, sizeof place, "%s function:%s line:%d", file, function, line);
    write(LogLevel::Assertion, "Assert failed: " + message + "\n" + place);
}

void missingResource(const std::string& name) {
    static std::mutex m;
    static std::set<std::string> seen;
    {
        std::lock_guard guard(m);
        // A repeated name stops here, so it does not raise the fault count again, even after
        // resetFaultCount, which leaves seen alone.
        if (!seen.insert(name).second) return;
    }
    write(LogLevel::MissingResource, name);
}

Listener setListener(Listener l) {
    std::lock_guard guard(lock());
    // Moved out under the lock, so no write sees a half-replaced listener.
    Listener old = std::move(listener());
    listener() = std::move(l);
    return old;
}

int faultCount() {
    return faults.load();
}
void resetFaultCount() {
    faults = 0;
}

}  // namespace vorlan::log
