// Placeholder until the interface layer is drawn.
#include "frontend/sdl/canvas_renderer.h"

namespace frontend {

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, platform::Log& log) : renderer_(renderer), log_(log) {}
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::draw(platform::Engine&) {}

}  // namespace frontend
