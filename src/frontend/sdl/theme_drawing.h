// A background theme drawn from its data (board/themes.h): the gradient over the rectangle, then
// each layer of shapes in order. Nothing here knows one theme from another.
#pragma once

#include "frontend/sdl/painter.h"
#include "platform/core/math.h"

namespace board {
struct ThemeLook;
}

namespace frontend {

// `size` is the rectangle, centred on the origin of `map`; every colour is multiplied by `tint`.
void drawTheme(Painter& painter, const board::ThemeLook& theme, platform::Vec2 size, platform::Color tint,
               const Affine2& map);

}  // namespace frontend
