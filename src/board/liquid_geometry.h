// Where the liquid stands in a tube of any tilt: the tube's interior is a convex polygon in the
// visual part's local space; an amount of liquid is an area of it; in world space the liquid fills
// the interior up to the horizontal line that encloses that area. Logic and drawing both use it.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace board {

using Polygon = std::vector<platform::Vec2>;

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

float polygonArea(const Polygon& polygon);
// The part of a convex polygon at or below the height.
Polygon clipBelow(const Polygon& polygon, float y);
// The part between two heights (a band of one portion).
Polygon clipBetween(const Polygon& polygon, float low, float high);

// The liquid area of an animated level (0..4 portions, fractional while pouring).
float liquidArea(const TubeShape& shape, float level);
// The height at which the area of the polygon below equals `area` (clamped to its extent).
float surfaceHeightForArea(const Polygon& polygon, float area);

// The interior in world space through a local-to-world matrix.
Polygon toWorld(const Polygon& local, const platform::Mat4& localToWorld);

// The world height of the surface for the level, with the visual part placed by the matrix.
float liquidSurfaceY(const TubeShape& shape, const platform::Mat4& localToWorld, float level);

}  // namespace board
