// The easing formulas, the usual Penner family.
#include "platform/anim/easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Maps an Ease and a time to progress, and converts between Ease values and their names. ease()
// settles the two ends itself and passes only times strictly between 0 and 1 to curve(), which
// holds one formula per value. The names sit in a table indexed by the enum's number, so both must
// keep the same order.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. Their low
// points rise from 0 through 0.75 and 0.9375 to 0.984375. For t = 0.5 the second applies: t
// becomes about -0.0455, and the result is 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float curve(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        // Gives about 0.001 at t = 0, not 0, so it relies on the pinned start in ease(); OutExpo
        // needs the pinned end likewise.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // Dips below 0 early on: t = 0.2 gives about -0.047.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
        // 0.765625) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::Count: break;
    }
    // Reached for Count or a number outside the enum, which then behave as Linear.
    return t;
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InQuad",   "OutQuad",   "InOutQuad",  "InSine",      "OutSine",     "InOutSine",  "InCubic",
    "OutCubic",  "InOutCubic", "InExpo",  "OutExpo",    "InOutExpo",   "InBack",      "OutBack",    "InOutBack",
    "InBounce",  "OutBounce", "InOutBounce", "InElastic", "OutElastic", "InOutElastic",
};

// The casts matter: std::tolower is undefined for a negative char.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// A NaN time gives 0, because the first test is a negated comparison.
float ease(Ease e, float t) {
    // The ends are pinned rather than computed, so that a tween lands exactly on its end value
    // whatever rounding the formula has there.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return curve(e, t);
}

// A value outside the table, Count included, is named "Linear", matching what curve() does with
// it.
std::string_view easeName(Ease e) {
    const int i = static_cast<int>(e);
    return i >= 0 && i < kEaseCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (sameLetters(kNames[static_cast<std::size_t>(i)], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace platform
