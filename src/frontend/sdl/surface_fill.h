// Colour triangles filled straight into a 32-bit surface, the way SDL's software renderer covers
// them (vertices cut to whole pixels, pixel centres, the top-left rule) but without its scratch
// surface and blit per blended triangle. Source-over blending, clipped to a rect.
#pragma once

#include <SDL.h>

namespace frontend {

// True for surfaces this can draw on: 32 bits a pixel, 8 bits a channel, no RLE.
bool canFillDirectly(const SDL_Surface* surface);

// True when what `renderer` draws now lands on `surface` (its own output: no render target, the
// plain mapping of points to pixels) and it can be filled directly; `clip`, the renderer's clip
// inside the surface.
bool directFillClip(SDL_Renderer* renderer, const SDL_Surface* surface, SDL_Rect& clip);

// Triangles `indices` (three a triangle; none: the vertices in threes) of `vertices`, inside
// `clip` (already inside the surface). `blend` false writes the colours as they are, alpha too.
void fillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, bool blend);

}  // namespace frontend
