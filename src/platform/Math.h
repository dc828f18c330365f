/*
 * Plain value types for points, colours and rectangles, with the small arithmetic that placement
 * and drawing build on. Everything is passed and returned by value and nothing here keeps shared
 * state. Colours are computed in floats and converted to and from 8-bit channels only at the
 * edges, through Rgba8 and the R8 family.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// t is not clamped, so values outside 0 to 1 run past the ends: Lerp(10, 20, 1.5) is 25. Callers
// that must stay between a and b clamp t first, for example with Clamp01.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// a + b held at the ends of int's range instead of overflowing (counters that only grow must
// never wrap to a negative number).
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which end was passed: INT32_MAX + 1 stays INT32_MAX, and INT32_MIN + -1 stays INT32_MIN.
        return b > 0 ? INT32_MAX : INT32_MIN;
    }
    return sum;
}

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend Vec2 operator-(Vec2 a, Vec2 b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend Vec2 operator*(Vec2 a, float s) {
        return {a.x * s, a.y * s};
    }
    friend Vec2 operator*(float s, Vec2 a) {
        return {a.x * s, a.y * s};
    }
    // Exact comparison of each float, with no tolerance: two points that differ only by rounding
    // are unequal.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const {
        return std::sqrt(x * x + y * y);
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {
    }
    Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {
    }  // NOLINT: a 2D point is a 3D point at z = 0

    friend Vec3 operator+(Vec3 a, Vec3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend Vec3 operator-(Vec3 a, Vec3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend Vec3 operator*(Vec3 a, float s) {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend Vec3 operator*(float s, Vec3 a) {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec2 XY() const {
        return {x, y};
    }
    float Length() const {
        return std::sqrt(x * x + y * y + z * z);
    }
    static Vec3 One() {
        return {1, 1, 1};
    }
};

inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// Colour with float channels in [0, 1].
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color x, Color y) = default;

    static constexpr Color White() {
        return {1, 1, 1, 1};
    }
    static constexpr Color Black() {
        return {0, 0, 0, 1};
    }
    // Transparent black, unlike a default-constructed Color, which is opaque white.
    static constexpr Color Clear() {
        return {0, 0, 0, 0};
    }
    Color WithAlpha(float alpha) const {
        return {r, g, b, alpha};
    }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    static Color Rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Clamping comes before the conversion so that an overbright channel cannot wrap: 1.2 gives
    // 255. Rounding to nearest, rather than cutting off, lets a value made by Rgba8 come back as
    // the same byte; 0.5 is 127.5 and gives 128.
    uint8_t R8() const {
        return static_cast<uint8_t>(std::lround(Clamp01(r) * 255));
    }
    uint8_t G8() const {
        return static_cast<uint8_t>(std::lround(Clamp01(g) * 255));
    }
    uint8_t B8() const {
        return static_cast<uint8_t>(std::lround(Clamp01(b) * 255));
    }
    uint8_t A8() const {
        return static_cast<uint8_t>(std::lround(Clamp01(a) * 255));
    }
};

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Tints channel by channel, alpha included: white leaves the other colour unchanged, and two
// alphas of 0.5 give 0.25.
inline Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Axis-aligned rectangle; (x, y) is the minimum corner.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // All four edges count as inside, so a rectangle at (0, 0) of size 10 by 10 contains (10, 10),
    // and two rectangles that share an edge both contain the points on it.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    Vec2 Center() const {
        return {x + w / 2, y + h / 2};
    }
    friend bool operator==(Rect a, Rect b) = default;
};

}  // namespace eng
