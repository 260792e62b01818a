// Small value types of the engine: vectors, colours, rectangles and the affine matrix of a transform.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return a * s; }
    // Compares floats exactly, without tolerance: values reached by different calculations may
    // differ in the last bit.
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and lands on z =
    // 0. Going through xy() and back therefore loses z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped, so values outside 0 to 1 extrapolate: from 10 to 20 with t = 1.5 gives 25.
// Rounding can leave t = 1 slightly off b.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float degToRad(float deg) { return deg * std::numbers::pi_v<float> / 180.0f; }
inline float radToDeg(float rad) { return rad * 180.0f / std::numbers::pi_v<float>; }

// Linear RGBA in [0, 1].
struct Color {
    // The default is opaque white, which leaves a colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    // 255 maps to exactly 1 and 51 to about 0.2. Inputs are not clamped, so 510 gives 2.
    static Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges belong to the rectangle, so neighbours share their border: with x = 0 and x =
    // 10, both 10 wide, a point at x = 10 is in both. A negative width or height contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(Rect, Rect) = default;
};

// Column-major affine 4x4 matrix; only what transforms need.
struct Mat4 {
    // Starts as the identity, which the rotation and scale builders rely on when they write only
    // some entries.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another, so the translation, column 3, is in m[12], m[13] and m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        // The product applies b first, then a. It is built in a separate matrix, so the result may
        // be assigned back to either operand.
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
                r.at(row, col) = sum;
            }
        return r;
    }

    // Treats the point as having w = 1, so the translation is included, and ignores the bottom
    // row. A direction would have to leave column 3 out.
    Vec3 transformPoint(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Translation * rotation (Z, then X, then Y applied to the point in that order) * scale;
    // euler angles in degrees.
    static Mat4 trs(Vec3 t, Vec3 eulerDeg, Vec3 s);
    // Inverse of an affine matrix.
    Mat4 inverseAffine() const;
};

}  // namespace platform
