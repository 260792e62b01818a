// The page's canvas: device-pixel surface, changed rects put with putImageData.
#include "frontend/web/web_canvas.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/log.h"

namespace frontend {
namespace {

// The backing store of the canvas at the drawable's size; its CSS size stays the page's.
EM_JS(void, webSizeCanvas, (int width, int height), {
    const canvas = Module["canvas"];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
});

// Paints the four bars round the box and leaves the box alone. On a 1000 by 600 canvas with an 800
// by 600 box at x 100, the side bars are 100 wide and the other two have no height.
EM_JS(void, webFillBars, (int width, int height, int x, int y, int w, int h), {
    const ctx = Module["canvas"].getContext("2d", {alpha: false});
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, width, y);
    ctx.fillRect(0, y + h, width, height - y - h);
    ctx.fillRect(0, y, x, h);
    ctx.fillRect(x + w, y, width - x - w, h);
});

// The array is a view of the program's memory, not a copy; putImageData copies it before
// returning, so the caller may reuse the buffer. Width and height must be above zero, or ImageData
// throws.
EM_JS(void, webPutRect, (const std::uint8_t* pixels, int w, int h, int x, int y), {
    const ctx = Module["canvas"].getContext("2d", {alpha: false});
    const data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    ctx.putImageData(data, x, y);
});

}  // namespace

// The renderer draws on the surface, so it goes first. The window is not destroyed here.
WebCanvas::~WebCanvas() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

ViewSize WebCanvas::view() const {
    ViewSize view;
    SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded down, but at least 1: 411 CSS pixels at a ratio of 2.625 give 1078.
    view.pixelWidth = std::max(1, static_cast<int>(std::floor(view.windowWidth * ratio)));
    view.pixelHeight = std::max(1, static_cast<int>(std::floor(view.windowHeight * ratio)));
    return view;
}

// A failed renew leaves no surface, so this stays true and the frame loop tries again.
bool WebCanvas::outdated() const { return !surface_ || view() != madeFor_; }

// Pointers handed out by renderer() and surface() die here; whoever draws with them must let go
// first.
bool WebCanvas::renew() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared because the test below relies on it when no surface can be made.
    renderer_ = nullptr;
    madeFor_ = view();
    box_ = madeFor_.canvas();
    webSizeCanvas(madeFor_.pixelWidth, madeFor_.pixelHeight);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(box_.width, 1), std::max(box_.height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log_.error(std::string("No canvas surface on the page=>") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Both the resized canvas and the new surface start without a picture.
    wholeNext_ = true;
    return true;
}

void WebCanvas::present(const std::vector<SDL_Rect>& changed) {
    if (!surface_) return;
    const SDL_Rect all{0, 0, surface_->w, surface_->h};
    if (wholeNext_) {
        webFillBars(madeFor_.pixelWidth, madeFor_.pixelHeight, box_.x, box_.y, box_.width, box_.height);
        put(all);
        wholeNext_ = false;
        return;
    }
    for (const SDL_Rect& rect : changed) {
        SDL_Rect part;
        // Clipped because put reads the pixels unchecked; empty overlaps are skipped.
        if (SDL_IntersectRect(&rect, &all, &part)) put(part);
    }
}

// The surface's ARGB words (B, G, R, A in memory) as the R, G, B, A bytes ImageData takes.
void WebCanvas::put(const SDL_Rect& rect) {
    rgba_.resize(static_cast<std::size_t>(rect.w) * rect.h * 4);
    std::uint8_t* to = rgba_.data();
    for (int y = 0; y < rect.h; ++y) {
        // The pitch counts bytes, rect.x counts pixels, hence the cast between the two additions.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                                 (rect.y + y) * surface_->pitch) + rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const std::uint32_t p = row[x];
            // 0xFF102030 becomes 0x10, 0x20, 0x30, 0xFF.
            to[0] = static_cast<std::uint8_t>(p >> 16);
            to[1] = static_cast<std::uint8_t>(p >> 8);
            to[2] = static_cast<std::uint8_t>(p);
            to[3] = 255;
            to += 4;
        }
    }
    webPutRect(rgba_.data(), rect.w, rect.h, box_.x + rect.x, box_.y + rect.y);
}

}  // namespace frontend
