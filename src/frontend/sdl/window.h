// The game's window: resizable, portrait, high-DPI aware, with the software renderer unless
// SDL_RENDER_DRIVER names another (vsync off: the app paces its own frames) and a fullscreen toggle.
// The game draws into a canvas of the letterbox's size in pixels; presenting puts it in the middle of
// the window, bars around it. In software the canvas is a surface with its own renderer, drawn on
// directly and copied into the window's framebuffer; otherwise a texture of the window's renderer.
#pragma once

#include <SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/sdl/input_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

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
    // What the game draws with, and in software the surface it draws on (null otherwise).
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* canvasSurface() const { return canvasSurface_; }

    // In software a new canvas size needs a new surface and renderer: when the window's size has
    // changed, drop everything made with renderer() (textures, the scene renderer), then renew.
    bool canvasOutdated() const;
    // A canvas surface and its renderer at the window's size; false (and none) if SDL has none.
    bool renewCanvas();

    // The window in logical units and its drawable in pixels (larger on high-DPI).
    ViewSize view() const;

    // Shows the frame drawn since the last call, letterboxed; with a canvas texture, points the
    // renderer at one of the window's current size for the next. `changed`: the canvas rects the
    // frame drew again, when only those need to reach the screen (a software canvas shows just them).
    void present(const std::vector<SDL_Rect>* changed = nullptr);

    // Fullscreen on the window's display, and back to the window's earlier size and place.
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    Window(SDL_Window* window, platform::Log& log) : window_(window), log_(log) {}

    // The canvas texture for the given drawable size, made anew when the size changed, as the target.
    void targetCanvas(int pixelWidth, int pixelHeight);
    // The canvas surface (or its changed rects) into the window's framebuffer.
    void presentSurface(const std::vector<SDL_Rect>* changed);
    void copyToFramebuffer(SDL_Surface* out, const PixelRect& box, const SDL_Rect& part);
    // Called by SDL as a resize is queued, before the game draws the next frame.
    static int onEvent(void* self, union SDL_Event* event);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    platform::Log& log_;
    SDL_Surface* canvasSurface_ = nullptr;
    bool framebufferFailed_ = false;
    bool wholeNext_ = true;
    const SDL_Surface* shownOn_ = nullptr;  // the framebuffer last shown whole, and its size
    PixelRect shownSize_;
    std::vector<SDL_Rect> rects_;
    SDL_Texture* canvas_ = nullptr;
    PixelRect canvasRect_;
    bool canvasFailed_ = false;
    bool fullscreen_ = false;
    PixelRect windowed_;
};

}  // namespace frontend
