// The frame's two layers in order.
#include "frontend/sdl/scene_renderer.h"

#include <SDL.h>

#include "frontend/sdl/canvas_renderer.h"
#include "frontend/sdl/world_renderer.h"

namespace frontend {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, platform::Log& log)
    : renderer_(renderer),
      world_(std::make_unique<WorldRenderer>(renderer, log)),
      canvas_(std::make_unique<CanvasRenderer>(renderer, log)) {
    world_->setTextRenderer(&canvas_->text());
}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::moving() const { return world_->moving(); }

void SceneRenderer::draw(platform::Engine& engine) {
    world_->draw(engine);
    canvas_->draw(engine);
}

}  // namespace frontend
