// Overlap tests of world outlines, where a bounds check alone would give the wrong answer.
#include "platform/input/shapes2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

// A box of half extents (hx, hy) at `c`, turned by `deg` counter-clockwise.
WorldShape box(Vec2 c, float hx, float hy, float deg = 0) {
    const float r = degToRad(deg), cs = std::cos(r), sn = std::sin(r);
    std::vector<Vec2> pts;
    for (Vec2 p : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        pts.push_back({c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs});
    return WorldShape::polygon(pts);
}

struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, AgreesBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(overlaps(c.b, c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"BoxesApart", box({0, 0}, 1, 1), box({2.5f, 0}, 1, 1), false},
        OverlapCase{"BoxesTouchingEdges", box({0, 0}, 1, 1), box({2, 0}, 1, 1), true},
        // Bounds overlap, but the diamond's corner stops short of the square's corner.
        OverlapCase{"DiamondShortOfCorner", box({0, 0}, 1, 1), box({2.3f, 2.3f}, 1, 1, 45), false},
        OverlapCase{"DiamondIntoCorner", box({0, 0}, 1, 1), box({1.6f, 1.6f}, 1, 1, 45), true},
        // Two thin bars crossing like an X: no corner of either lies inside the other.
        OverlapCase{"CrossedBars", box({0, 0}, 2, 0.1f, 45), box({0, 0}, 2, 0.1f, -45), true},
        OverlapCase{"ParallelBarsApart", box({0, 0}, 2, 0.1f, 45), box({0.5f, -0.5f}, 2, 0.1f, 45), false},
        OverlapCase{"CircleNearCornerOutside", WorldShape::circle({1.6f, 1.6f}, 0.8f), box({0, 0}, 1, 1), false},
        OverlapCase{"CircleOverCorner", WorldShape::circle({1.5f, 1.5f}, 0.8f), box({0, 0}, 1, 1), true},
        OverlapCase{"CircleInsideBox", WorldShape::circle({0, 0}, 0.1f), box({0, 0}, 1, 1), true},
        OverlapCase{"CircleOnTurnedBoxEdge", WorldShape::circle({1.5f, 0}, 0.1f), box({0, 0}, 1, 1, 45), true},
        OverlapCase{"CirclesTouching", WorldShape::circle({0, 0}, 1), WorldShape::circle({2, 0}, 1), true},
        OverlapCase{"CirclesApart", WorldShape::circle({0, 0}, 1), WorldShape::circle({1.5f, 1.5f}, 1), false},
        OverlapCase{"EmptyPolygonNeverTouches", WorldShape::polygon({{0, 0}, {1, 1}}), box({0, 0}, 5, 5), false},
        OverlapCase{"ZeroCircleNeverTouches", WorldShape::circle({0, 0}, 0), box({0, 0}, 5, 5), false}),
    [](const auto& info) { return info.param.name; });

TEST(ShapesTest, PointInTurnedBoxIsExactNotBounds) {
    const WorldShape bar = box({0, 0}, 2, 0.25f, 45);
    EXPECT_TRUE(containsPoint(bar, {1, 1}));
    EXPECT_FALSE(containsPoint(bar, {1.4f, 0}));  // inside the bounds, off the bar
    EXPECT_TRUE(containsPoint(box({0, 0}, 1, 1), {1, 1}));  // the outline counts
}

TEST(ShapesTest, HullDropsInnerRepeatedAndCollinearPoints) {
    const auto hull = convexHull({{0, 0}, {2, 0}, {1, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 0}});
    ASSERT_EQ(hull.size(), 4u);
    float twiceArea = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    EXPECT_FLOAT_EQ(twiceArea, 8);  // counter-clockwise, area 4
}

}  // namespace
}  // namespace platform
