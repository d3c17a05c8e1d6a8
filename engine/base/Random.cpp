/*
 * Draws random numbers from a seeded generator, unless scripted values are waiting. The script is
 * one queue shared by raw(), below() and unit(), so a test must list its values in the order the
 * code draws them.
 */
#include "engine/base/Random.h"

#include <cmath>

#include "engine/base/Log.h"

namespace vorlan {

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(std::uint32_t value) {
    engine_.seed(value);
    // Values left from an earlier script would otherwise be answered before the newly seeded
    // sequence.
    scripted_.clear();
}

void Random::script(std::initializer_list<int> values) {
    scripted_.insert(scripted_.end(), values);
}
void Random::script(const std::deque<int>& values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

int Random::raw() {
    if (!scripted_.empty()) {
        int v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return static_cast<int>(engine_() % 2147483647u);
}

int Random::below(int n) {
    // This returns before any draw, so neither the script nor the generator moves on.
    if (n <= 0) return 0;
    if (!scripted_.empty()) {
        int v = scripted_.front();
        scripted_.pop_front();
        VORLAN_ASSERT(v >= 0 && v < n, "scripted draw out of range");
        return v;
    }
    return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
}

float Random::unit() {
    // In single precision the largest draws round up to 1; they are kept just below it.
    const float u = static_cast<float>(raw()) / 2147483647.0f;
    return u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
}

}  // namespace vorlan
