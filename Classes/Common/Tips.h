#pragma once
// The rules show short notices above the current page ("already owned", refusals) without knowing the
// screens: they hand the text to a sink that the main scene installs when it is built. Before that, and in
// tests that install nothing, a tip is only logged.
#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace vorlan::tips {

using Sink = std::function<void(const std::string& text, Color3B color)>;

// Replaces the sink; an empty one restores logging only. Answers the previous sink.
Sink setSink(Sink sink);

// Shows a tip: green (0, 255, 0) for notices, red (255, 0, 0) for refusals.
void show(const std::string& text, Color3B color);

}  // namespace vorlan::tips
