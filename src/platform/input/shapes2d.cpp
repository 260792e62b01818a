// Overlap tests of world-space outlines: circle-circle, circle-polygon, polygon-polygon (separating axes).
#include "platform/input/shapes2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Builds circle and polygon outlines and answers whether a point or another outline touches them.
// The factories fill in the bounds that containsPoint and overlaps use for early rejection, so an
// outline changed afterwards needs its bounds updated too. After that rejection, overlaps picks an
// exact test by kind: centre distance, centre-and-edge distance, or projection onto the edge
// normals of both polygons. The polygon tests rely on corners in order around a convex outline,
// which convexHull can make from loose points.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

bool boundsOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

float distanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = dot(ab, ab);
    // t is where p falls along the segment, 0 at a and 1 at b. A zero-length edge takes t = 0,
    // which avoids dividing by zero and measures to a.
    float t = len2 > 0 ? dot(p - a, ab) / len2 : 0;
    // Beyond an end the nearest point is that end: for a (0,0), b (4,0), p (6,1), t goes from 1.5
    // to 1 and the result is 5.
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec2 d = p - (a + ab * t);
    return dot(d, d);
}

// Needs at least one point; overlaps ensures this by rejecting empty shapes first.
void project(const std::vector<Vec2>& points, Vec2 axis, float& lo, float& hi) {
    lo = hi = dot(points.front(), axis);
    for (Vec2 p : points) {
        const float v = dot(p, axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

// True when some edge normal of `edges` separates the two point sets.
bool separatedByEdgesOf(const std::vector<Vec2>& edges, const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    const std::size_t n = edges.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 e = edges[(i + 1) % n] - edges[i];
        const Vec2 axis{-e.y, e.x};
        // A repeated corner gives a zero axis, on which everything projects to 0 and nothing can
        // be separated.
        if (axis.x == 0 && axis.y == 0) continue;
        float aLo, aHi, bLo, bHi;
        project(a, axis, aLo, aHi);
        project(b, axis, bLo, bHi);
        // The strict comparison keeps touching intervals as overlap. The axis need not have unit
        // length, since both intervals are scaled alike.
        if (aHi < bLo || bHi < aLo) return true;
    }
    return false;
}

bool circleOverlapsPolygon(const WorldShape& circle, const WorldShape& polygon) {
    // Catches a circle lying wholly inside, too far from the edges for the distance test below.
    if (containsPoint(polygon, circle.center)) return true;
    const float r2 = circle.radius * circle.radius;
    const auto& pts = polygon.points;
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (distanceSquaredToSegment(circle.center, pts[i], pts[(i + 1) % pts.size()]) <= r2) return true;
    return false;
}

}  // namespace

WorldShape WorldShape::circle(Vec2 center, float radius) {
    WorldShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::fabs(radius);
    s.bounds = {center.x - s.radius, center.y - s.radius, 2 * s.radius, 2 * s.radius};
    return s;
}

WorldShape WorldShape::polygon(std::vector<Vec2> points) {
    WorldShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    if (s.points.empty()) return s;
    float minX = s.points[0].x, maxX = minX, minY = s.points[0].y, maxY = minY;
    for (Vec2 p : s.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    s.bounds = {minX, minY, maxX - minX, maxY - minY};
    return s;
}

bool WorldShape::empty() const {
    if (kind == Kind::Circle) return !(radius > 0);
    if (points.size() < 3) return true;
    float twiceArea = 0;
    for (std::size_t i = 0; i < points.size(); ++i) twiceArea += cross(points[i], points[(i + 1) % points.size()]);
    // The shoelace sum is signed by winding, hence the absolute value; a unit square gives 2,
    // collinear corners about 0. The negated comparison also makes a NaN area empty.
    return !(std::fabs(twiceArea) > 1e-12f);
}

bool containsPoint(const WorldShape& shape, Vec2 p) {
    if (shape.empty() || !shape.bounds.contains(p)) return false;
    if (shape.kind == WorldShape::Kind::Circle) {
        const Vec2 d = p - shape.center;
        return dot(d, d) <= shape.radius * shape.radius;
    }
    // Inside a convex outline the point is on the same side of every edge, whatever the winding.
    bool anyLeft = false, anyRight = false;
    const auto& pts = shape.points;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float side = cross(pts[(i + 1) % pts.size()] - pts[i], p - pts[i]);
        if (side > 0) anyLeft = true;
        if (side < 0) anyRight = true;
        if (anyLeft && anyRight) return false;
    }
    return true;
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.empty() || b.empty() || !boundsOverlap(a.bounds, b.bounds)) return false;
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const Vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return dot(d, d) <= r * r;
    }
    if (a.kind == Kind::Circle) return circleOverlapsPolygon(a, b);
    if (b.kind == Kind::Circle) return circleOverlapsPolygon(b, a);
    // Both outlines must offer their normals, as the separating axis may belong to only one of
    // them.
    return !separatedByEdgesOf(a.points, a.points, b.points) && !separatedByEdgesOf(b.points, a.points, b.points);
}

std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    // Lower chain left to right, then upper chain right to left (Andrew's monotone chain).
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Starts left of the rightmost point, which is already in the hull; the lower limit stops this
    // pass from popping the first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends by adding the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

}  // namespace platform
