// Hit-area outlines in world space and the overlap tests between them (circles, convex polygons).
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

// A circle, or a convex polygon (either winding). A box is a polygon of four corners.
struct WorldShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    // Circles: centre and radius; polygons: the corners.
    Vec2 center{};
    float radius = 0;
    std::vector<Vec2> points;
    // Axis-aligned bounds, for a cheap rejection before the exact test.
    Rect bounds{};

    static WorldShape circle(Vec2 center, float radius);
    static WorldShape polygon(std::vector<Vec2> points);

    // Fewer than three points or a zero radius: nothing can touch it.
    bool empty() const;
};

// Points on the outline count as inside.
bool containsPoint(const WorldShape& shape, Vec2 point);
// Shapes that only touch count as overlapping. Polygons by separating axes.
bool overlaps(const WorldShape& a, const WorldShape& b);

// The convex hull, counter-clockwise, without repeated or collinear points.
std::vector<Vec2> convexHull(std::vector<Vec2> points);

}  // namespace platform
