// The liquid surface: equal portions upright, area kept at any tilt, mirror symmetry; the bands a
// layout cuts and the surface line's ends.
#include "board/liquid_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace board {
namespace {

using platform::Mat4;
using platform::Vec3;

const TubeShape kShape;

Mat4 placed(Vec3 position, float tiltDegrees, float scaleX = 1) {
    return Mat4::trs(position, {0, 0, tiltDegrees}, {scaleX, 1, 1});
}

TEST(LiquidGeometry, UprightLevelsSplitTheTubeIntoEqualPortions) {
    const Mat4 upright = placed({0, 0, 0}, 0);
    EXPECT_NEAR(liquidSurfaceY(kShape, upright, 4), kShape.fullLineY, 1e-4);
    EXPECT_NEAR(liquidSurfaceY(kShape, upright, 0), kShape.bottomY, 1e-4);
    const Polygon interior = kShape.interior();
    float previous = kShape.bottomY;
    for (int level = 1; level <= 4; ++level) {
        const float y = liquidSurfaceY(kShape, upright, static_cast<float>(level));
        EXPECT_NEAR(polygonArea(clipBetween(interior, previous, y)), liquidArea(kShape, 1), 1e-4) << level;
        previous = y;
    }
}

TEST(LiquidGeometry, TiltKeepsTheAreaAndMovesTheSurfaceWithTheTube) {
    for (const float tilt : {30.0f, 60.0f, -75.0f, 90.0f}) {
        const Mat4 world = placed({2, 1, 0}, tilt);
        const float y = liquidSurfaceY(kShape, world, 2.5f);
        const Polygon inside = clipBelow(toWorld(kShape.interior(), world), y);
        EXPECT_NEAR(polygonArea(inside), liquidArea(kShape, 2.5f), 1e-4) << tilt;
        // Below the height of the mouth's centre, above the lowest point of the glass.
        EXPECT_LT(y, world.transformPoint({0, kShape.topY, 0}).y + 0.3f) << tilt;
    }
    // A tilted tube's surface sits lower than its upright surface, relative to its centre.
    EXPECT_LT(liquidSurfaceY(kShape, placed({0, 0, 0}, 70), 3), liquidSurfaceY(kShape, placed({0, 0, 0}, 0), 3));
}

TEST(LiquidGeometry, AMirroredTubeTiltedTheOtherWayHasTheSameSurface) {
    const float left = liquidSurfaceY(kShape, placed({0, 0, 0}, 50), 3);
    const float mirrored = liquidSurfaceY(kShape, placed({0, 0, 0}, -50, -1), 3);
    EXPECT_NEAR(left, mirrored, 1e-4);
}

struct Placement {
    float tilt, scaleX, level;
};
const Placement kPlacements[] = {{0, 1, 2.5f}, {-66, 1, 3.2f}, {-100, -1, 0.7f}, {40, 1.3f, 4}, {75, 1, 1}};

TEST(LiquidGeometry, ALayoutsBandsHoldOnePortionEachAndStopAtTheSurface) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.tilt);
        const Mat4 world = placed({0.7f, -1.1f, 0}, p.tilt, p.scaleX);
        LiquidLayout layout;
        ASSERT_TRUE(layoutLiquid(kShape, world, p.level, layout));
        // One calculation: the layout's surface is the rules' surface to the bit.
        EXPECT_EQ(layout.surfaceY, liquidSurfaceY(kShape, world, p.level));
        const float portion = liquidArea(kShape, 1) * std::abs(p.scaleX);
        ASSERT_EQ(layout.bands, static_cast<int>(std::ceil(p.level)));
        // A left and a right piece of the glass, as the drawing's columns cut it.
        SmallPolygon left, right;
        clipHalfPlane(layout.world, {1, 0}, world.transformPoint({0, 0, 0}).x, left);
        clipHalfPlane(layout.world, {-1, 0}, -world.transformPoint({0, 0, 0}).x, right);
        float total = 0;
        for (int k = 0; k < layout.bands; ++k) {
            SmallPolygon band, leftBand, rightBand;
            ASSERT_TRUE(liquidBand(layout.world, layout, k, band)) << k;
            const float expected = portion * std::min(1.0f, p.level - static_cast<float>(k));
            EXPECT_NEAR(polygonArea(band), expected, 1e-3) << k;
            liquidBand(left, layout, k, leftBand);
            liquidBand(right, layout, k, rightBand);
            EXPECT_NEAR(polygonArea(leftBand) + polygonArea(rightBand), polygonArea(band), 1e-4) << k;
            total += polygonArea(band);
        }
        SmallPolygon below;
        clipBelow(layout.world, layout.surfaceY, below);
        EXPECT_NEAR(total, polygonArea(below), 1e-4);
        SmallPolygon none;
        EXPECT_FALSE(liquidBand(layout.world, layout, layout.bands, none));
    }
}

TEST(LiquidGeometry, TheSurfaceSpanRunsFromGlassToGlass) {
    const Polygon upright = kShape.interior();
    const auto straight = spanAt(upright, 0.1f);
    ASSERT_TRUE(straight);
    EXPECT_FLOAT_EQ(straight->left, -kShape.halfWidth);
    EXPECT_FLOAT_EQ(straight->right, kShape.halfWidth);
    EXPECT_FALSE(spanAt(upright, kShape.topY + 0.1f));
    EXPECT_FALSE(spanAt(upright, kShape.bottomY - 0.1f));
    for (const Placement& p : kPlacements) {
        const Polygon world = toWorld(upright, placed({0.7f, -1.1f, 0}, p.tilt, p.scaleX));
        const float y = liquidSurfaceY(kShape, placed({0.7f, -1.1f, 0}, p.tilt, p.scaleX), p.level);
        const auto span = spanAt(world, y);
        ASSERT_TRUE(span) << p.tilt;
        // The ends of a thin slice of the glass at that height.
        float low = 1e9f, high = -1e9f;
        for (const platform::Vec2& q : clipBetween(world, y - 1e-4f, y + 1e-4f)) {
            low = std::min(low, q.x);
            high = std::max(high, q.x);
        }
        EXPECT_NEAR(span->left, low, 2e-3) << p.tilt;
        EXPECT_NEAR(span->right, high, 2e-3) << p.tilt;
    }
}

}  // namespace
}  // namespace board
