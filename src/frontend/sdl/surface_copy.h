// An image copied straight into a 32-bit surface, as SDL's blit of a blended (or unblended)
// surface of the same format would, without going through the renderer's queue.
#pragma once

#include <SDL.h>

namespace frontend {

// `image` (the same pixel format as `surface`) with its top left at `dest`'s, inside `clip`
// (already inside the surface). `blend` false copies the pixels as they are. False, and nothing
// drawn, when either surface cannot be drawn on directly or their formats differ.
bool copySurface(const SDL_Surface* image, SDL_Surface* surface, SDL_Point dest, const SDL_Rect& clip, bool blend);

}  // namespace frontend
