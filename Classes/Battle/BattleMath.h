#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// The battle's number conversions. Hits, heals and stats come from tables that can hold any value,
// so products are formed wide and every result is saturated into int instead of wrapping.
namespace battlemath {

// int(x): truncation toward zero, saturated at the ends of int; NaN reads 0.
inline int toInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

inline int clamp(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline int add(int a, int b) {
    return clamp(static_cast<std::int64_t>(a) + b);
}
inline int sub(int a, int b) {
    return clamp(static_cast<std::int64_t>(a) - b);
}
inline int mul(int a, int b) {
    return clamp(static_cast<std::int64_t>(a) * b);
}
// a * b / c in 64 bits, truncated toward zero, then saturated; c must not be 0.
inline int muldiv(int a, int b, int c) {
    return clamp(static_cast<std::int64_t>(a) * b / c);
}

}  // namespace battlemath
