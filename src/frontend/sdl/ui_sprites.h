// The interface's sprites, drawn from shapes: round power-up buttons with their icons, stars, the
// star bar, badges, the video mark, cards, the key and the shop's cell frames ("itemLocked",
// "itemUnlocked", "itemSelected", "itemUnlocked2"). An empty name is a plain rect of the tint.
//
// The tint multiplies each sprite's body; icons, outlines and highlights keep their hue and take
// only the tint's brightness and alpha, so a red badge keeps a white rim and a pressed button
// darkens as a whole.
#pragma once

#include <SDL_rect.h>

#include <string_view>

#include "frontend/sdl/mesh.h"
#include "platform/core/math.h"

struct SDL_Renderer;

namespace frontend {

bool isUiSprite(std::string_view name);

// Adds the sprite, fitted to `rect` (output pixels, origin top-left), to `mesh`. Unknown names
// add nothing and return false. `index` picks a variant where a sprite has several (none yet).
bool paintUiSprite(Mesh& mesh, std::string_view name, int index, const SDL_FRect& rect, platform::Color tint);

// Builds and draws one sprite at once (inline icons in text, world-space labels).
bool drawUiSprite(SDL_Renderer* renderer, std::string_view name, int index, const SDL_FRect& rect,
                  platform::Color tint);

}  // namespace frontend
