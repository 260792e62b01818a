// Placeholder until the world layer is drawn.
#include "frontend/sdl/world_renderer.h"

#include <SDL.h>

namespace frontend {

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, platform::Log& log) : renderer_(renderer), log_(log) {}
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(platform::Engine&) {
    SDL_SetRenderDrawColor(renderer_, 24, 28, 46, 255);
    SDL_RenderClear(renderer_);
}

}  // namespace frontend
