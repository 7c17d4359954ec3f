/*
 * Plain value types for vectors, colours and rectangles, compared member by member.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 Scaled(const Vector3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    // Exact float comparison: results reached by different arithmetic may differ by rounding.
    friend bool operator==(const Vector3&, const Vector3&) = default;

    // t is not clamped: from 10 to 20, t = 0.5 gives 15 and t = 1.5 gives 25.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
};

// Colour with components in 0..1.
struct Color {
    // Opaque white by default, where the other types start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// x, y is the lower-left corner; used for viewports (0..1) and clip areas (pixels).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
