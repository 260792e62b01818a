// A tube's liquid as the player sees it: the interior in world space cut at the surface, which
// stays level however the tube tilts, in one horizontal band per portion (band k between the
// heights that enclose k and k + 1 quarters of the full amount), shaded darker at the glass and
// lighter where the light falls; the foam line on the surface, bubbles while liquid comes in, and
// the sweep of a completed tube's shine. Heights follow board/liquid_geometry.h exactly.
#pragma once

#include <array>

#include "frontend/sdl/painter.h"
#include "platform/core/math.h"

namespace board {
class TubeData;
struct TubeShape;
}  // namespace board

namespace frontend {

// A convex polygon on the stack; each clip adds at most one point.
struct SmallPolygon {
    static constexpr int kCapacity = 48;
    std::array<platform::Vec2, kCapacity> points{};
    int count = 0;
};

// Keeps the part where dot(normal, p) <= offset.
void clipHalfPlane(const SmallPolygon& in, platform::Vec2 normal, float offset, SmallPolygon& out);
float areaOf(const SmallPolygon& polygon);
float areaBelow(const SmallPolygon& polygon, float y);
// The height whose area below is `area`, by the same bisection as board::surfaceHeightForArea.
float heightForArea(const SmallPolygon& polygon, float area);

// Where a tube's liquid stands this frame, in world units.
struct LiquidLayout {
    SmallPolygon local;  // the interior in the visual part's space
    SmallPolygon world;
    Affine2 localToWorld;
    float surfaceY = 0;
    // bandY[k] encloses k quarters of the full amount; bandY[0] is the lowest point.
    std::array<float, 5> bandY{};
    // Bands with liquid in them (up to ceil(level)).
    int bands = 0;
};

// False for a tube with no usable shape. `localToWorld` places the tube's visual part.
bool layoutLiquid(const board::TubeData& data, const platform::Mat4& localToWorld, LiquidLayout& out);

// `view` maps world units to output pixels.
void drawLiquid(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view);
void drawFoam(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view);

}  // namespace frontend
