// A background theme drawn from its data (board/themes.h): the gradient over the rectangle, then
// each layer of shapes in order; and its shop preview. Nothing here knows one theme from another.
#pragma once

#include <SDL_rect.h>

#include <string_view>

#include "frontend/sdl/painter.h"
#include "platform/core/math.h"

namespace board {
struct ThemeLook;
}

namespace frontend {

// `size` is the rectangle, centred on the origin of `map`; every colour is multiplied by `tint`.
void drawTheme(Painter& painter, const board::ThemeLook& theme, platform::Vec2 size, platform::Color tint,
               const Affine2& map);

// The shop's picture of theme `number`, "ShopThemes/NNN": a card as the skins' previews have,
// holding the theme as the game shows it (its backdrop, the theme over it at its alpha; theme 1
// the backdrop alone) behind two small tubes, fitted into `rect` (output pixels, y down).
void drawThemePreview(Painter& painter, const board::ThemeLook& theme, int number, const SDL_FRect& rect,
                      platform::Color tint);

// The theme number a theme preview's name names; false for any other name.
bool isThemePreview(std::string_view name, int& number);

}  // namespace frontend
