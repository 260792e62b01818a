// The small shape and colour helpers the world's drawings share (sprites, tube skins, themes).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/core/math.h"

namespace frontend::shapes {

inline constexpr float kPi = std::numbers::pi_v<float>;

// A colour tinted by another (each channel times the other's).
inline platform::Color tint(platform::Color c, platform::Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// Repeatable scatter in [0, 1) for backgrounds, bubbles and confetti.
inline float hash01(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// The outline of a tube of half size `h` with straight walls and a half-circle bottom, `inset`
// inside it (the bottom's centre stays put): the left wall from the top, the round bottom, the
// right wall up to the top. As a closed polygon it is convex.
inline constexpr int kArc = 14;
inline constexpr int kTubePoints = kArc + 3;
inline std::vector<platform::Vec2> roundContour(platform::Vec2 h, float inset, float topInset) {
    std::vector<platform::Vec2> out(kTubePoints);
    const float r = std::max(h.x - inset, 0.001f);
    const float centreY = std::min(-h.y + h.x, h.y);
    const float top = h.y - topInset;
    out[0] = {-r, top};
    out[1] = {-r, centreY};
    for (int i = 1; i < kArc; ++i) {
        const float a = kPi * (1.0f + static_cast<float>(i) / kArc);
        out[static_cast<size_t>(1 + i)] = {r * std::cos(a), centreY + r * std::sin(a)};
    }
    out[kArc + 1] = {r, centreY};
    out[kArc + 2] = {r, top};
    return out;
}

// A rectangle of half size `half` with corners of `radius`, `inset` inside it; convex.
inline constexpr int kCorner = 6;
inline constexpr int kRoundedPoints = 4 * kCorner;
inline void roundedRect(std::array<platform::Vec2, kRoundedPoints>& out, platform::Vec2 half, float radius, float inset) {
    const float r = std::clamp(radius - inset, 0.0f, std::min(half.x, half.y));
    const platform::Vec2 h{half.x - inset, half.y - inset};
    const std::array<platform::Vec2, 4> centres{platform::Vec2{h.x - r, h.y - r}, platform::Vec2{-h.x + r, h.y - r},
                                                platform::Vec2{-h.x + r, -h.y + r}, platform::Vec2{h.x - r, -h.y + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < kCorner; ++i) {
            const float a = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / (kCorner - 1));
            out[static_cast<size_t>(c * kCorner + i)] = centres[static_cast<size_t>(c)] + platform::Vec2{r * std::cos(a), r * std::sin(a)};
        }
}

}  // namespace frontend::shapes
