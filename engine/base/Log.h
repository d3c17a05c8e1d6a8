#pragma once
#include <functional>
#include <string>

namespace vorlan {

// How serious a logged line is. Assertions and missing resources are faults that tests watch for.
enum class LogLevel { Info, Warning, Error, Assertion, MissingResource };

// The one log of the program. Lines go to standard error unless a test installs its own listener.
namespace log {

using Listener = std::function<void(LogLevel, const std::string&)>;

void write(LogLevel level, const std::string& text);
void info(const std::string& text);
void warning(const std::string& text);
void error(const std::string& text);
// Logs "Assert failed: <message>" followed by "<file> function:<function> line:<line>" and goes on.
void assertion(const std::string& message, const char* file, const char* function, int line);
// Logs a missing picture, tune or file once per name.
void missingResource(const std::string& name);

// Replaces the listener (an empty one restores standard error); returns the previous one.
Listener setListener(Listener listener);

// How many assertions and missing resources were logged since the last reset.
int faultCount();
void resetFaultCount();

}  // namespace log
}  // namespace vorlan

// Logs a failed assertion naming this place in the source, then continues.
#define VORLAN_ASSERT(cond, message)                                                    \
    do {                                                                                \
        if (!(cond)) ::vorlan::log::assertion((message), __FILE__, __func__, __LINE__); \
    } while (false)
