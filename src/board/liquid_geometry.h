// Where the liquid stands in a tube of any tilt: the tube's interior is a convex polygon in the
// visual part's local space; an amount of liquid is an area of it; in world space the liquid fills
// the interior up to the horizontal line that encloses that area, in one horizontal band per
// portion. The rules, the drawing and the automation's dump all take their heights from here.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace board {

using Polygon = std::vector<platform::Vec2>;

// A convex polygon on the stack, for the work done every frame; a clip adds at most one point,
// and points past the capacity are dropped.
struct SmallPolygon {
    static constexpr int kCapacity = 48;
    std::array<platform::Vec2, kCapacity> points{};
    int count = 0;

    std::size_t size() const { return static_cast<std::size_t>(count); }
    platform::Vec2 operator[](std::size_t i) const { return points[i]; }
    void clear() { count = 0; }
    void push_back(platform::Vec2 p) {
        if (count < kCapacity) points[static_cast<std::size_t>(count++)] = p;
    }
};

// The interior of a tube skin, local to its visual part: straight walls and a rounded bottom.
struct TubeShape {
    float halfWidth = 0.25f;
    float bottomY = -0.85f;  // lowest point of the rounded bottom
    float topY = 0.85f;      // the mouth
    float bottomRadius = 0.25f;
    // The upright surface of four portions; portions are equal areas below it.
    float fullLineY = 0.7f;

    // Counter-clockwise, convex.
    Polygon interior(int arcSegments = 12) const;
};

// Keeps the part where dot(normal, p) <= offset; what is left of fewer than three points is
// nothing.
void clipHalfPlane(const SmallPolygon& in, platform::Vec2 normal, float offset, SmallPolygon& out);
void clipHalfPlane(const Polygon& in, platform::Vec2 normal, float offset, Polygon& out);

float polygonArea(const SmallPolygon& polygon);
float polygonArea(const Polygon& polygon);
// The part of a convex polygon at or below the height.
void clipBelow(const SmallPolygon& polygon, float y, SmallPolygon& out);
Polygon clipBelow(const Polygon& polygon, float y);
// The part between two heights (a band of one portion).
void clipBetween(const SmallPolygon& polygon, float low, float high, SmallPolygon& out);
Polygon clipBetween(const Polygon& polygon, float low, float high);

// The height at which the area of the polygon below equals `area` (clamped to its extent).
float surfaceHeightForArea(const SmallPolygon& polygon, float area);
float surfaceHeightForArea(const Polygon& polygon, float area);

struct Span {
    float left = 0, right = 0;
};
// Where a horizontal line crosses the polygon's outline; nothing when it misses it or only
// touches it.
std::optional<Span> spanAt(const Polygon& polygon, float y);

// The liquid area of an animated level (0..4 portions, fractional while pouring), local units.
float liquidArea(const TubeShape& shape, float level);

// The interior in world space through a local-to-world matrix.
Polygon toWorld(const Polygon& local, const platform::Mat4& localToWorld);

// Where a tube's liquid stands, in world units.
struct LiquidLayout {
    SmallPolygon local;  // the interior in the visual part's space
    SmallPolygon world;
    float surfaceY = 0;
    // bandY[k] encloses k quarters of the full amount; bandY[0] is the lowest point.
    std::array<float, 5> bandY{};
    // Bands with liquid in them (up to ceil(level)).
    int bands = 0;
};

// False for a shape with no usable interior. `localToWorld` places the tube's visual part.
bool layoutLiquid(const TubeShape& shape, const platform::Mat4& localToWorld, float level, LiquidLayout& out);
// Band k's liquid within `part`, a piece of the world interior (a column of it, or all of it):
// between bandY[k] and bandY[k + 1], the top band up to the surface. False when there is none.
bool liquidBand(const SmallPolygon& part, const LiquidLayout& layout, int k, SmallPolygon& out);

// The world height of the surface for the level, with the visual part placed by the matrix; the
// same height the layout gives.
float liquidSurfaceY(const TubeShape& shape, const platform::Mat4& localToWorld, float level);

}  // namespace board
