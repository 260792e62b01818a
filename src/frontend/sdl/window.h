// The game's window: resizable, portrait, high-DPI aware, with the software renderer unless
// SDL_RENDER_DRIVER names another (vsync off: the app paces its own frames) and a fullscreen toggle.
#pragma once

#include <memory>
#include <string>

#include "frontend/sdl/input_mapping.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {
class Log;
}

namespace frontend {

inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 1170;

class Window {
public:
    // Needs SDL's video subsystem. nullptr, with a log line, when no window can be made.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, platform::Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // The window in logical units and the renderer's output in pixels (larger on high-DPI).
    ViewSize view() const;

    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, platform::Log& log)
        : window_(window), renderer_(renderer), log_(log) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    platform::Log& log_;
    bool fullscreen_ = false;
};

}  // namespace frontend
