// Area, half-plane clipping and the height for an area, on small convex polygons. The same loops
// serve the stack polygons of the per-frame work and the plain lists of everything else.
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

namespace {

// Where the edge a-b crosses the line, from the signed distances of its ends.
Vec2 crossing(Vec2 a, Vec2 b, float da, float db) {
    const float t = da / (da - db);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Sutherland-Hodgman against one line, for either kind of polygon.
template <typename P>
void clip(const P& in, Vec2 normal, float offset, P& out) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % n];
        const float da = normal.x * a.x + normal.y * a.y - offset;
        const float db = normal.x * b.x + normal.y * b.y - offset;
        const bool aIn = da <= 0, bIn = db <= 0;
        if (aIn) out.push_back(a);
        if (aIn != bIn) out.push_back(crossing(a, b, da, db));
    }
    if (out.size() < 3) out.clear();
}

template <typename P>
float area(const P& polygon) {
    float twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

template <typename P>
float heightForArea(const P& polygon, float wanted) {
    if (polygon.size() == 0) return 0;
    float low = polygon[0].y, high = polygon[0].y;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        low = std::min(low, polygon[i].y);
        high = std::max(high, polygon[i].y);
    }
    if (wanted <= 0) return low;
    // The area below grows monotonically with the height: bisect to well under a pixel.
    P below;
    for (int i = 0; i < 40 && high - low > 1e-6f; ++i) {
        const float mid = 0.5f * (low + high);
        clip(polygon, {0, 1}, mid, below);
        if (area(below) < wanted)
            low = mid;
        else
            high = mid;
    }
    return 0.5f * (low + high);
}

// The plane part of the matrix, the way the renderer maps points too.
Vec2 place(const platform::Mat4& m, Vec2 p) {
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 3), m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 3)};
}

// The interior, local and placed, and the world area of four portions; false when the shape has
// no area or too many points for the stack polygons and the clips after.
bool placeInterior(const TubeShape& shape, const platform::Mat4& localToWorld, SmallPolygon& local, SmallPolygon& world,
                   float& full) {
    const Polygon interior = shape.interior();
    if (interior.size() < 3 || interior.size() > static_cast<std::size_t>(SmallPolygon::kCapacity) - 8) return false;
    local.count = world.count = static_cast<int>(interior.size());
    for (std::size_t i = 0; i < interior.size(); ++i) {
        local.points[i] = interior[i];
        world.points[i] = place(localToWorld, interior[i]);
    }
    const float localArea = area(local);
    if (localArea <= 0) return false;
    // Areas scale with the transform: measure the liquid in world units.
    const float scale = area(world) / localArea;
    SmallPolygon below;
    clip(local, {0, 1}, shape.fullLineY, below);
    full = area(below) * scale;
    return true;
}

}  // namespace

void clipHalfPlane(const SmallPolygon& in, Vec2 normal, float offset, SmallPolygon& out) {
    clip(in, normal, offset, out);
}
void clipHalfPlane(const Polygon& in, Vec2 normal, float offset, Polygon& out) { clip(in, normal, offset, out); }

float polygonArea(const SmallPolygon& polygon) { return area(polygon); }
float polygonArea(const Polygon& polygon) { return area(polygon); }

void clipBelow(const SmallPolygon& polygon, float y, SmallPolygon& out) { clip(polygon, {0, 1}, y, out); }
Polygon clipBelow(const Polygon& polygon, float y) {
    Polygon out;
    clip(polygon, {0, 1}, y, out);
    return out;
}

void clipBetween(const SmallPolygon& polygon, float low, float high, SmallPolygon& out) {
    SmallPolygon below;
    clip(polygon, {0, 1}, high, below);
    clip(below, {0, -1}, -low, out);
}
Polygon clipBetween(const Polygon& polygon, float low, float high) {
    Polygon below, out;
    clip(polygon, {0, 1}, high, below);
    clip(below, {0, -1}, -low, out);
    return out;
}

float surfaceHeightForArea(const SmallPolygon& polygon, float area) { return heightForArea(polygon, area); }
float surfaceHeightForArea(const Polygon& polygon, float area) { return heightForArea(polygon, area); }

std::optional<Span> spanAt(const Polygon& polygon, float y) {
    float left = 1e9f, right = -1e9f;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const float da = a.y - y, db = b.y - y;
        // An end on the line counts; an edge along it is counted by its neighbours.
        if ((da > 0 && db > 0) || (da < 0 && db < 0) || da == db) continue;
        const float x = crossing(a, b, da, db).x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    if (!(left < right)) return std::nullopt;
    return Span{left, right};
}

float liquidArea(const TubeShape& shape, float level) {
    const float full = polygonArea(clipBelow(shape.interior(), shape.fullLineY));
    return full * std::clamp(level, 0.0f, 4.0f) / 4.0f;
}

Polygon toWorld(const Polygon& local, const platform::Mat4& localToWorld) {
    Polygon world;
    world.reserve(local.size());
    for (const Vec2& p : local) world.push_back(place(localToWorld, p));
    return world;
}

bool layoutLiquid(const TubeShape& shape, const platform::Mat4& localToWorld, float level, LiquidLayout& out) {
    float full = 0;
    if (!placeInterior(shape, localToWorld, out.local, out.world, full)) return false;
    level = std::clamp(level, 0.0f, 4.0f);
    out.surfaceY = heightForArea(out.world, full * level / 4.0f);
    for (int k = 0; k <= 4; ++k) out.bandY[k] = heightForArea(out.world, full * static_cast<float>(k) / 4.0f);
    out.bands = std::clamp(static_cast<int>(std::ceil(level - 1e-4f)), 0, 4);
    return true;
}

bool liquidBand(const SmallPolygon& part, const LiquidLayout& layout, int k, SmallPolygon& out) {
    out.clear();
    if (k < 0 || k >= layout.bands) return false;
    const bool top = k + 1 == layout.bands;
    const float low = layout.bandY[static_cast<std::size_t>(k)];
    const float high = std::min(layout.bandY[static_cast<std::size_t>(k) + 1], layout.surfaceY);
    // The top band reaches the surface whatever rounding left between the cuts.
    if (high <= low && !top) return false;
    SmallPolygon below;
    clip(part, {0, 1}, top ? layout.surfaceY : high, below);
    clip(below, {0, -1}, -low, out);
    return out.count > 0;
}

float liquidSurfaceY(const TubeShape& shape, const platform::Mat4& localToWorld, float level) {
    SmallPolygon local, world;
    float full = 0;
    if (!placeInterior(shape, localToWorld, local, world, full))
        return localToWorld.transformPoint({0, shape.bottomY, 0}).y;
    return heightForArea(world, full * std::clamp(level, 0.0f, 4.0f) / 4.0f);
}

}  // namespace board
