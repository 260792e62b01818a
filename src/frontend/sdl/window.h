// The game's window: resizable, portrait, high-DPI aware, with the software renderer unless
// SDL_RENDER_DRIVER names another (vsync off: the app paces its own frames) and a fullscreen toggle.
// The game draws into a canvas texture of the letterbox's size in pixels; presenting puts it in the
// middle of the window, bars around it.
#pragma once

#include <memory>
#include <string>

#include "frontend/sdl/input_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {
class Log;
}

namespace frontend {

inline constexpr int kDefaultWindowWidth = kCanvasAspectWidth;
inline constexpr int kDefaultWindowHeight = kCanvasAspectHeight;

// Room kept on the display for the window manager's frame: a title bar above, borders around.
inline constexpr int kFrameTop = 40;
inline constexpr int kFrameSide = 8;
inline constexpr int kFrameBottom = 8;

// The first window (display units): its size is the wanted size, shrunk with its aspect kept to
// the usable area less the frame; its corner is where the frame's goes, the frame centred in the
// area (without a window manager the window itself is there, inside the area too).
PixelRect firstWindowRect(const PixelRect& usable, int wantedWidth, int wantedHeight);

class Window {
public:
    // Needs SDL's video subsystem. The window is at most width x height and fits the primary
    // display's usable area. nullptr, with a log line, when no window can be made.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, platform::Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // The window in logical units and its drawable in pixels (larger on high-DPI).
    ViewSize view() const;

    // Shows the frame drawn since the last call, letterboxed, and points the renderer at a canvas
    // of the window's current size for the next one.
    void present();

    // Fullscreen on the window's display, and back to the window's earlier size and place.
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, platform::Log& log)
        : window_(window), renderer_(renderer), log_(log) {}

    // The canvas texture for the given drawable size, made anew when the size changed, as the target.
    void targetCanvas(int pixelWidth, int pixelHeight);
    // Called by SDL as a resize is queued, before the game draws the next frame.
    static int onEvent(void* self, union SDL_Event* event);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    platform::Log& log_;
    SDL_Texture* canvas_ = nullptr;
    PixelRect canvasRect_;
    bool canvasFailed_ = false;
    bool fullscreen_ = false;
    PixelRect windowed_;
};

}  // namespace frontend
