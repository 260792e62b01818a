/*
 * Copies the part of an image that falls inside the clip, row by row, into another 32-bit surface,
 * blended or raw; canFillDirectly and the format check let both be reached as plain words.
 */
#include "frontend/sdl/surface_copy.h"

#include <cstdint>
#include <cstring>

#include "frontend/sdl/pixel_blend.h"
#include "frontend/sdl/surface_fill.h"

namespace frontend {

bool copySurface(const SDL_Surface* image, SDL_Surface* surface, SDL_Point dest, const SDL_Rect& clip, bool blend) {
    if (!canFillDirectly(image) || !canFillDirectly(surface) || image->format->format != surface->format->format)
        return false;
    const SDL_Rect placed{dest.x, dest.y, image->w, image->h};
    SDL_Rect area;
    // Nothing visible counts as done, so the result is still true.
    if (!SDL_IntersectRect(&placed, &clip, &area)) return true;
    const int shift = surface->format->Ashift;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Pitch counts bytes, hence the byte pointer first. With dest.x = -3 and a clip from 0,
        // reading starts at column 3.
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image->pixels) +
                                                                  (y - dest.y) * image->pitch) +
                           (area.x - dest.x);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch) +
                   area.x;
        if (blend)
            blendRow(to, from, area.w, shift);
        else
            std::memcpy(to, from, static_cast<size_t>(area.w) * 4);
    }
    return true;
}

}  // namespace frontend
