// Draws what the game built: the world layer through the main camera (sprites in sorting order,
// tubes with their liquid), then the canvases on top. Reads the scene, keeps nothing the game
// needs, and works on any SDL renderer (a window's, or the software one on a surface).
#pragma once

#include <memory>

struct SDL_Renderer;

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace frontend {

class WorldRenderer;
class CanvasRenderer;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, platform::Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame for the renderer's current output size (clears, draws; does not present).
    void draw(platform::Engine& engine);
    // The last frame showed something that moves with time alone: draw the next one too.
    bool moving() const;

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<CanvasRenderer> canvas_;
};

}  // namespace frontend
