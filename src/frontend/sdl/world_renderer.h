// The world layer: clears to the camera's background, then draws every visible sprite and every
// tube (glass, liquid cut at its surface, foam, stream, bubbles) through the main camera in
// sorting order.
#pragma once

struct SDL_Renderer;

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace frontend {

class WorldRenderer {
public:
    WorldRenderer(SDL_Renderer* renderer, platform::Log& log);
    ~WorldRenderer();
    void draw(platform::Engine& engine);

private:
    SDL_Renderer* renderer_;
    platform::Log& log_;
};

}  // namespace frontend
