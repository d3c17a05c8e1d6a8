#pragma once
#include <cstdint>
#include <limits>

// Arithmetic for stored game numbers. Levels, costs and experience come from tables and saves,
// so products and sums are formed in 64 bits and saturated back into int instead of wrapping.
namespace saturate {

// The ceiling of every stored integer of the game.
inline constexpr int kStoredMax = 2000000000;

constexpr int toInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

constexpr int add(int a, int b) {
    return toInt(static_cast<std::int64_t>(a) + b);
}
constexpr int sub(int a, int b) {
    return toInt(static_cast<std::int64_t>(a) - b);
}
constexpr int mul(int a, int b) {
    return toInt(static_cast<std::int64_t>(a) * b);
}

// The setter rule of stored numbers: above kStoredMax stores kStoredMax, anything else unchanged.
constexpr int capStored(int v) {
    return v > kStoredMax ? kStoredMax : v;
}
constexpr int capStored(std::int64_t v) {
    return toInt(v > kStoredMax ? kStoredMax : v);
}

// n x n x n in 64 bits, with n first kept within +-2,000,000 so that the cube cannot overflow;
// callers cut the result to the stored ceiling. Levels come from saves and may be anything.
constexpr std::int64_t cube(std::int64_t n) {
    constexpr std::int64_t kCubeRoot = 2000000;
    if (n > kCubeRoot) n = kCubeRoot;
    if (n < -kCubeRoot) n = -kCubeRoot;
    return n * n * n;
}

}  // namespace saturate
