// A tube's liquid as the player sees it: the interior in world space cut at the surface, which
// stays level however the tube tilts, in one horizontal band per portion (band k between the
// heights that enclose k and k + 1 quarters of the full amount), shaded darker at the glass and
// lighter where the light falls; the foam line on the surface, bubbles while liquid comes in, and
// the sweep of a completed tube's shine. The heights and the band cuts are board/liquid_geometry.h's.
#pragma once

#include "board/liquid_geometry.h"
#include "frontend/sdl/painter.h"
#include "platform/core/math.h"

namespace board {
class TubeData;
}  // namespace board

namespace frontend {

// Where a tube's liquid stands this frame (board/liquid_geometry.h), and the map that placed it.
struct LiquidLayout : board::LiquidLayout {
    Affine2 localToWorld;
};

// False for a tube with no usable shape. `localToWorld` places the tube's visual part.
bool layoutLiquid(const board::TubeData& data, const platform::Mat4& localToWorld, LiquidLayout& out);

// `view` maps world units to output pixels.
void drawLiquid(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view);
void drawFoam(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view);

}  // namespace frontend
