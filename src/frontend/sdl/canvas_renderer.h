// The interface layer: every enabled canvas, scaled from its 1125 x 2436 reference to the output,
// drawn over the world: panel groups with their alpha, images (sprite, colour, fill), texts (the
// CJK font, rich-text runs with inline sprites) and buttons with their looks.
#pragma once

struct SDL_Renderer;

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace frontend {

class CanvasRenderer {
public:
    CanvasRenderer(SDL_Renderer* renderer, platform::Log& log);
    ~CanvasRenderer();
    void draw(platform::Engine& engine);

private:
    SDL_Renderer* renderer_;
    platform::Log& log_;
};

}  // namespace frontend
