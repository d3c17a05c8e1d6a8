/*
 * Keeps one sink for the whole process in a function-local static; show logs first, then calls it
 * unless empty.
 */
#include "Classes/Common/Tips.h"

#include <utility>

#include "engine/base/Log.h"

namespace vorlan::tips {
namespace {
Sink& current() {
    static Sink sink;
    return sink;
}
}  // namespace

Sink setSink(Sink sink) {
    return std::exchange(current(), std::move(sink));
}

void show(const std::string& text, Color3B color) {
    log::info("tip: " + text);
    if (current()) current()(text, color);
}

}  // namespace vorlan::tips
