// Window and renderer set-up.
#include "frontend/sdl/window.h"

#include <SDL.h>

#include "platform/services/log.h"

namespace frontend {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, platform::Log& log) {
    // Software drawing by default: the frames are kept and redrawn only where they change, and no
    // GL driver is loaded (the window uses X's own framebuffer), which keeps memory low.
    // SDL_RENDER_DRIVER (opengl, opengles2) still chooses an accelerated one.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        log.error(std::string("Window not created=>") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 390);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        // Virtual displays often have no GPU; the software renderer draws the same frames.
        log.info(std::string("No accelerated renderer, drawing in software=>") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log.error(std::string("Renderer not created=>") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Window>(new Window(window, renderer, log));
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

ViewSize Window::view() const {
    ViewSize view;
    SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &view.pixelWidth, &view.pixelHeight) != 0) {
        view.pixelWidth = view.windowWidth;
        view.pixelHeight = view.windowHeight;
    }
    return view;
}

void Window::toggleFullscreen() {
    const Uint32 flags = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, flags) != 0) {
        log_.error(std::string("Fullscreen toggle failed=>") + SDL_GetError());
        return;
    }
    fullscreen_ = !fullscreen_;
}

}  // namespace frontend
