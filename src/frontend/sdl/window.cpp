// Window and renderer set-up, the letterboxed canvas and the fullscreen toggle.
#include "frontend/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/log.h"

namespace frontend {
namespace {

constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 390;

// SDL_RENDER_DRIVER (or our default) asks for software drawing.
bool softwareWanted() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

}  // namespace

PixelRect firstWindowRect(const PixelRect& usable, int wantedWidth, int wantedHeight) {
    wantedWidth = std::max(wantedWidth, 1);
    wantedHeight = std::max(wantedHeight, 1);
    const int roomWidth = std::max(usable.width - 2 * kFrameSide, 1);
    const int roomHeight = std::max(usable.height - kFrameTop - kFrameBottom, 1);
    const double scale = std::min({1.0, static_cast<double>(roomWidth) / wantedWidth,
                                   static_cast<double>(roomHeight) / wantedHeight});
    PixelRect rect;
    // Rounded down: never a pixel more than the room.
    rect.width = std::max(1, static_cast<int>(std::floor(wantedWidth * scale + 1e-9)));
    rect.height = std::max(1, static_cast<int>(std::floor(wantedHeight * scale + 1e-9)));
    // Window managers put the frame's corner where the window asks to be; the frame is centred.
    rect.x = usable.x + (usable.width - rect.width - 2 * kFrameSide) / 2;
    rect.y = usable.y + (usable.height - rect.height - kFrameTop - kFrameBottom) / 2;
    return rect;
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, platform::Log& log) {
    // Software drawing by default: the frames are kept and redrawn only where they change, and no
    // GL driver is loaded (the window uses X's own framebuffer), which keeps memory low.
    // SDL_RENDER_DRIVER (opengl, opengles2) still chooses an accelerated one.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Rect usable{};
    PixelRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        place = firstWindowRect({usable.x, usable.y, usable.w, usable.h}, width, height);
    else
        log.info(std::string("No display bounds, the window opens at its full size=>") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        log.error(std::string("Window not created=>") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, std::min(kMinimumWidth, place.width), std::min(kMinimumHeight, place.height));
    std::unique_ptr<Window> out(new Window(window, log));
    // Resizes, exposes and the like reach the window as SDL queues them, before the game's next frame.
    SDL_AddEventWatch(&Window::onEvent, out.get());
    // In software the game draws on a surface of its own, straight into its pixels, and presenting
    // copies that into the window's framebuffer.
    if (softwareWanted()) {
        if (!SDL_GetWindowSurface(window))
            log.warning(std::string("No window framebuffer, drawing through the window's renderer=>") + SDL_GetError());
        else if (out->renewCanvas())
            return out;
    }
    // The driver the hint names (software unless SDL_RENDER_DRIVER says otherwise).
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        // An asked-for accelerated driver is missing; the software renderer draws the same frames.
        log.warning(std::string("No accelerated renderer, drawing in software=>") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        log.error(std::string("Renderer not created=>") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    out->renderer_ = renderer;
    const ViewSize first = out->view();
    out->targetCanvas(first.pixelWidth, first.pixelHeight);
    return out;
}

bool Window::canvasOutdated() const {
    if (!canvasSurface_) return false;
    const ViewSize now = view();
    const PixelRect box = letterbox(now.pixelWidth, now.pixelHeight);
    return box.width != canvasSurface_->w || box.height != canvasSurface_->h;
}

bool Window::renewCanvas() {
    const ViewSize now = view();
    const PixelRect box = letterbox(now.pixelWidth, now.pixelHeight);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvasSurface_) SDL_FreeSurface(canvasSurface_);
    renderer_ = nullptr;
    canvasSurface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(box.width, 1), std::max(box.height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (canvasSurface_) renderer_ = SDL_CreateSoftwareRenderer(canvasSurface_);
    if (!renderer_) {
        log_.warning(std::string("No canvas surface, drawing through the window's renderer=>") + SDL_GetError());
        if (canvasSurface_) SDL_FreeSurface(canvasSurface_);
        canvasSurface_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    wholeNext_ = true;
    return true;
}

void Window::copyToFramebuffer(SDL_Surface* out, const PixelRect& box, const SDL_Rect& part) {
    const SDL_PixelFormat& from = *canvasSurface_->format;
    const bool sameLayout = out->format->BytesPerPixel == 4 && out->format->Rmask == from.Rmask &&
                            out->format->Gmask == from.Gmask && out->format->Bmask == from.Bmask;
    if (sameLayout && !SDL_MUSTLOCK(out)) {
        // The framebuffer ignores the alpha byte: rows are copied as they are.
        for (int y = part.y; y < part.y + part.h; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + (box.y + y) * out->pitch + (box.x + part.x) * 4,
                        static_cast<const Uint8*>(canvasSurface_->pixels) + y * canvasSurface_->pitch + part.x * 4,
                        static_cast<size_t>(part.w) * 4);
        return;
    }
    SDL_SetSurfaceBlendMode(canvasSurface_, SDL_BLENDMODE_NONE);
    SDL_Rect source = part, to{box.x + part.x, box.y + part.y, part.w, part.h};
    SDL_BlitSurface(canvasSurface_, &source, out, &to);
}

void Window::presentSurface(const std::vector<SDL_Rect>* changed) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) {
        if (!framebufferFailed_) log_.error(std::string("No window framebuffer=>") + SDL_GetError());
        framebufferFailed_ = true;
        return;
    }
    const PixelRect box = letterbox(out->w, out->h);
    const SDL_Rect canvas{0, 0, canvasSurface_->w, canvasSurface_->h};
    const bool fits = canvas.w == box.width && canvas.h == box.height;
    if (changed && fits && !wholeNext_ && out == shownOn_ && out->w == shownSize_.width && out->h == shownSize_.height) {
        // Only what the frame drew again goes to the screen.
        rects_.clear();
        for (const SDL_Rect& rect : *changed) {
            SDL_Rect part;
            if (!SDL_IntersectRect(&rect, &canvas, &part)) continue;
            copyToFramebuffer(out, box, part);
            rects_.push_back({box.x + part.x, box.y + part.y, part.w, part.h});
        }
        if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        return;
    }
    // The bars, then the whole canvas between them.
    const SDL_Rect bars[4] = {{0, 0, out->w, box.y},
                              {0, box.y + box.height, out->w, out->h - box.y - box.height},
                              {0, box.y, box.x, box.height},
                              {box.x + box.width, box.y, out->w - box.x - box.width, box.height}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, SDL_MapRGB(out->format, 0, 0, 0));
    if (fits) {
        copyToFramebuffer(out, box, canvas);
    } else {
        // Drawn at the size before a resize: shown stretched until the next frame.
        SDL_Rect to{box.x, box.y, box.width, box.height};
        SDL_SetSurfaceBlendMode(canvasSurface_, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(canvasSurface_, nullptr, out, &to);
    }
    SDL_UpdateWindowSurface(window_);
    wholeNext_ = false;
    shownOn_ = out;
    shownSize_ = {0, 0, out->w, out->h};
}

int Window::onEvent(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(window->window_)) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The canvas follows a resize at once, so the next frame is drawn at the new size, not
            // stretched (a software canvas is renewed by the game before its next frame).
            if (!window->canvasSurface_) {
                const ViewSize now = window->view();
                window->targetCanvas(now.pixelWidth, now.pixelHeight);
            }
            window->wholeNext_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The screen may have lost what was shown: the next frame goes up whole.
            window->wholeNext_ = true;
            break;
        default: break;
    }
    return 0;
}

Window::~Window() {
    SDL_DelEventWatch(&Window::onEvent, this);
    if (renderer_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (canvas_) SDL_DestroyTexture(canvas_);
        SDL_DestroyRenderer(renderer_);
    }
    if (canvasSurface_) SDL_FreeSurface(canvasSurface_);
    SDL_DestroyWindow(window_);
}

ViewSize Window::view() const {
    ViewSize view;
    SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
    // The renderer's own output size would be the canvas's while it is the target.
    SDL_GetWindowSizeInPixels(window_, &view.pixelWidth, &view.pixelHeight);
    if (view.pixelWidth <= 0 || view.pixelHeight <= 0) {
        view.pixelWidth = view.windowWidth;
        view.pixelHeight = view.windowHeight;
    }
    return view;
}

void Window::targetCanvas(int pixelWidth, int pixelHeight) {
    const PixelRect box = letterbox(pixelWidth, pixelHeight);
    if (canvas_ && (box.width != canvasRect_.width || box.height != canvasRect_.height)) {
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
    canvasRect_ = box;
    if (!canvas_ && !canvasFailed_) {
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.width, box.height);
        if (canvas_) {
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
            // Should a frame ever be drawn at the size before a resize, it is stretched smoothly.
            SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
        } else {
            // Without it the game draws over the whole window, stretched, and is still playable.
            log_.error(std::string("No canvas texture, drawing straight to the window=>") + SDL_GetError());
            canvasFailed_ = true;
        }
    }
    if (canvas_ && SDL_SetRenderTarget(renderer_, canvas_) != 0) {
        log_.error(std::string("Canvas texture not usable as a target=>") + SDL_GetError());
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        canvasFailed_ = true;
    }
}

void Window::present(const std::vector<SDL_Rect>* changed) {
    if (canvasSurface_) {
        presentSurface(changed);
        return;
    }
    if (canvas_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    int pixelWidth = 0, pixelHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight) != 0) {
        const ViewSize now = view();
        pixelWidth = now.pixelWidth;
        pixelHeight = now.pixelHeight;
    }
    if (canvas_) {
        const PixelRect box = letterbox(pixelWidth, pixelHeight);
        const SDL_Rect to{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(renderer_, canvas_, nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
    // The size the game lays out for comes from the view too.
    const ViewSize now = view();
    targetCanvas(now.pixelWidth, now.pixelHeight);
}

void Window::toggleFullscreen() {
    if (!fullscreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    const Uint32 flags = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, flags) != 0) {
        log_.error(std::string("Fullscreen toggle failed=>") + SDL_GetError());
        return;
    }
    fullscreen_ = !fullscreen_;
    if (!fullscreen_) {
        // Not every window manager puts a window back as it was.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

}  // namespace frontend
