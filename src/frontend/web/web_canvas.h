// The page's canvas: the game draws in software on a surface of the letterbox's size in device
// pixels and only the rects it drew again are put on the page's <canvas> (SDL's own framebuffer
// on the web knows no device pixel ratio: at a ratio of 3 it filled a third of the canvas).
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "frontend/sdl/input_mapping.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace platform {
class Log;
}

namespace frontend {

class WebCanvas {
public:
    // `window` is SDL's window on the page's #canvas (its events, its CSS size).
    WebCanvas(SDL_Window* window, platform::Log& log) : window_(window), log_(log) {}
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The window in CSS pixels, the drawable in device pixels.
    ViewSize view() const;
    // The page's size or pixel ratio changed since the surface was made.
    bool outdated() const;
    // A surface and software renderer at the current letterbox size; false when SDL has none.
    bool renew();
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // Puts the changed rects (all of it after a renew) on the page, bars around it.
    void present(const std::vector<SDL_Rect>& changed);
    // The page may have lost what was shown (uncovered, restored): the next present is whole.
    void showWholeNext() { wholeNext_ = true; }

private:
    void put(const SDL_Rect& rect);

    SDL_Window* window_;
    platform::Log& log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    ViewSize madeFor_;
    PixelRect box_;
    bool wholeNext_ = true;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace frontend
