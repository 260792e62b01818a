// Easing curves: exact ends, the right shape in between, names as content files write them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/anim/easing.h"

namespace platform {
namespace {

// Holds the easing functions to their contract by walking every Ease value, cast from 0 to
// kEaseCount - 1. One test pins the ends and bad input, the next samples each curve densely and
// compares its behaviour with a table, the third checks single values that separate similar
// curves, and the last sends names through easeName and easeFromName. The casts rely on the
// enumerators being contiguous from zero. This helper copies the name into a std::string so a
// failure message says which curve broke.
std::string nameOf(Ease e) { return std::string(easeName(e)); }

TEST(EasingTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(ease(e, 0.0f), 0.0f) << nameOf(e);
        EXPECT_EQ(ease(e, 1.0f), 1.0f) << nameOf(e);
        // Out of range time is clamped, NaN counts as the start.
        EXPECT_EQ(ease(e, -0.5f), 0.0f) << nameOf(e);
        // Exact comparison matters here: 3.0 must give the same 1.0 as the true end, even for
        // curves that overshoot on the way.
        EXPECT_EQ(ease(e, 3.0f), 1.0f) << nameOf(e);
        EXPECT_EQ(ease(e, std::numeric_limits<float>::quiet_NaN()), 0.0f) << nameOf(e);
    }
}

struct Shape {
    Ease ease;
    bool monotonic;   // never goes back
    bool staysInside; // never leaves 0..1
};

TEST(EasingTest, CurvesHaveTheirShape) {
    const Shape shapes[] = {
        {Ease::Linear, true, true},      {Ease::InQuad, true, true},      {Ease::OutQuad, true, true},
        {Ease::InOutQuad, true, true},   {Ease::InSine, true, true},      {Ease::OutSine, true, true},
        {Ease::InOutSine, true, true},   {Ease::InCubic, true, true},     {Ease::OutCubic, true, true},
        {Ease::InOutCubic, true, true},  {Ease::InExpo, true, true},      {Ease::OutExpo, true, true},
        {Ease::InOutExpo, true, true},   {Ease::InBack, false, false},    {Ease::OutBack, false, false},
        {Ease::InOutBack, false, false}, {Ease::InBounce, false, true},   {Ease::OutBounce, false, true},
        {Ease::InOutBounce, false, true}, {Ease::InElastic, false, false}, {Ease::OutElastic, false, false},
        {Ease::InOutElastic, false, false},
    };
    // A curve added to the enum fails here until it gets a row in the table.
    ASSERT_EQ(std::size(shapes), static_cast<std::size_t>(kEaseCount));
    constexpr int kSamples = 2000;
    for (const Shape& s : shapes) {
        bool wentBack = false;
        bool left = false;
        float previous = 0;
        for (int i = 1; i <= kSamples; ++i) {
            const float v = ease(s.ease, static_cast<float>(i) / kSamples);
            ASSERT_TRUE(std::isfinite(v)) << nameOf(s.ease);
            // The 1e-6 slack absorbs float rounding, so a flat stretch of a monotonic curve does
            // not count as going back. The previous value starts at 0, which is what every curve
            // gives at time 0.
            if (v < previous - 1e-6f) wentBack = true;
            if (v < -1e-6f || v > 1 + 1e-6f) left = true;
            previous = v;
        }
        // Equality checks both directions: a Back curve that no longer dips fails just as a Quad
        // curve that does.
        EXPECT_EQ(!wentBack, s.monotonic) << nameOf(s.ease);
        EXPECT_EQ(!left, s.staysInside) << nameOf(s.ease);
    }
}

TEST(EasingTest, KnownPointsTellTheCurvesApart) {
    struct Point {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // OutExpo at 0.1 is 1 - 2^-1 = 0.5, and OutSine at 1/3 is sin(30 degrees) = 0.5.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InSine, 2.0f / 3, 0.5f},   {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutExpo, 0.1f, 0.5f},     {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Point& p : points) EXPECT_NEAR(ease(p.ease, p.t), p.expected, 1e-5f) << nameOf(p.ease) << " at " << p.t;
    // Back overshoots by about a tenth, the classic 1.70158 tension.
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.005f);
}

TEST(EasingTest, NamesRoundTripIgnoringCase) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_EQ(easeFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(easeFromName("INOUTSINE"), Ease::InOutSine);
    // One letter too many must not match, so a lookup by prefix would fail here.
    EXPECT_EQ(easeFromName("OutQuadd"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace platform
