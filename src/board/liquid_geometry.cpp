// Area and half-plane clipping on small convex polygons.
#include "board/liquid_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

using platform::Vec2;

Polygon TubeShape::interior(int arcSegments) const {
    Polygon points;
    const float centreY = bottomY + bottomRadius;
    // The rounded bottom from the right wall to the left one, then up to the mouth.
    points.push_back({halfWidth, topY});
    points.push_back({-halfWidth, topY});
    points.push_back({-halfWidth, centreY});
    for (int i = 1; i < arcSegments; ++i) {
        const float angle = std::numbers::pi_v<float> * (1.0f + static_cast<float>(i) / arcSegments);
        points.push_back({halfWidth * std::cos(angle), centreY + bottomRadius * std::sin(angle)});
    }
    points.push_back({halfWidth, centreY});
    return points;
}

float polygonArea(const Polygon& polygon) {
    float twice = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

namespace {

// Sutherland-Hodgman against one horizontal line; `keepBelow` chooses the side.
Polygon clipHorizontal(const Polygon& polygon, float y, bool keepBelow) {
    Polygon out;
    const auto inside = [&](Vec2 p) { return keepBelow ? p.y <= y : p.y >= y; };
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            const float t = (y - a.y) / (b.y - a.y);
            out.push_back({a.x + (b.x - a.x) * t, y});
        }
    }
    return out;
}

}  // namespace

Polygon clipBelow(const Polygon& polygon, float y) { return clipHorizontal(polygon, y, true); }

Polygon clipBetween(const Polygon& polygon, float low, float high) {
    return clipHorizontal(clipHorizontal(polygon, high, true), low, false);
}

float liquidArea(const TubeShape& shape, float level) {
    const float full = polygonArea(clipBelow(shape.interior(), shape.fullLineY));
    return full * std::clamp(level, 0.0f, 4.0f) / 4.0f;
}

float surfaceHeightForArea(const Polygon& polygon, float area) {
    if (polygon.empty()) return 0;
    float low = polygon[0].y, high = polygon[0].y;
    for (const Vec2& p : polygon) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    if (area <= 0) return low;
    // The area below grows monotonically with the height: bisect to well under a pixel.
    for (int i = 0; i < 40 && high - low > 1e-6f; ++i) {
        const float mid = 0.5f * (low + high);
        if (polygonArea(clipBelow(polygon, mid)) < area)
            low = mid;
        else
            high = mid;
    }
    return 0.5f * (low + high);
}

Polygon toWorld(const Polygon& local, const platform::Mat4& localToWorld) {
    Polygon world;
    world.reserve(local.size());
    for (const Vec2& p : local) world.push_back(localToWorld.transformPoint({p.x, p.y, 0}).xy());
    return world;
}

float liquidSurfaceY(const TubeShape& shape, const platform::Mat4& localToWorld, float level) {
    const Polygon world = toWorld(shape.interior(), localToWorld);
    // Scale changes areas: measure the liquid in world units.
    const float scale = polygonArea(world) / polygonArea(shape.interior());
    return surfaceHeightForArea(world, liquidArea(shape, level) * scale);
}

}  // namespace board
