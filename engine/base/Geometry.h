/*
 * Float value types for positions, extents and rectangles, whose operators return new values and
 * leave their operands unchanged.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace vorlan {

// A point or a distance in design pixels, y up.
struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares floats exactly, with no tolerance, so results reached by different arithmetic may
    // differ.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle from its lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr bool contains(Vec2 p) const {
        // All four edges count as inside: with origin x 0 and width 10, x = 10 is contained, and
        // also belongs to a neighbour starting at 10. A negative width or height contains nothing.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
};

}  // namespace vorlan
