// The liquid surface: equal portions upright, area kept at any tilt, mirror symmetry.
#include "board/liquid_geometry.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace board
