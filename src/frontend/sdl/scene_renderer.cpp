// The frame's two layers in order, drawn again only where they changed.
#include "frontend/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "frontend/sdl/canvas_renderer.h"
#include "frontend/sdl/surface_fill.h"
#include "frontend/sdl/world_renderer.h"
#include "platform/services/log.h"

namespace frontend {

namespace {
// Turns a frame into one list of calls, world before canvas, and repaints only the rects damage_
// derives from it. draw() collects the list, then offers the frame to paintOverKept(), and paints
// rect by rect when that declines. Where a layer texture holds the frame, painting is redirected
// into it and the texture is copied out afterwards. paint() relies on the list order: its world
// loop stops at the first canvas call.
constexpr int kWorld = 0;
constexpr int kCanvas = 1;
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, platform::Log& log, std::uint32_t layerFormat, Keeping keeping)
    : renderer_(renderer),
      log_(log),
      layerFormat_(layerFormat),
      world_(std::make_unique<WorldRenderer>(renderer, log)),
      canvas_(std::make_unique<CanvasRenderer>(renderer, log)) {
    world_->setTextRenderer(&canvas_->text());
    SDL_RendererInfo info;
    // A failed info query counts as not software, which selects the texture path.
    keepsOutput_ = keeping == Keeping::ByRenderer && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneRenderer::~SceneRenderer() {
    // The texture belongs to a renderer this class does not own, so that renderer must still exist
    // here.
    if (layer_) SDL_DestroyTexture(layer_);
}

// Returns true when the last frame's pixels cannot be reused. The stored size starts at 0 by 0, so
// the first frame counts as resized.
bool SceneRenderer::ensureLayer(int width, int height) {
    if (keepsOutput_) {
        const bool resized = layerWidth_ != width || layerHeight_ != height;
        layerWidth_ = width;
        layerHeight_ = height;
        return resized;
    }
    if (layer_ && layerWidth_ == width && layerHeight_ == height) return false;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    if (!layerFailed_) {
        layer_ = SDL_CreateTexture(renderer_, layerFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!layer_) {
            // Without a kept frame every frame is drawn whole, straight to the output.
            log_.info(std::string("No texture to keep the frame in, drawing every frame whole=>") + SDL_GetError());
            // One failure ends the attempts for good, even after a resize.
            layerFailed_ = true;
        } else {
            // The copy to the output must replace what is there, not blend with it.
            SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        }
    }
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

void SceneRenderer::paint(const SDL_Rect& rect, size_t first, size_t last) {
    // A call may reach beyond the rect; unclipped, it would blend a second time over pixels that
    // are not being repainted.
    SDL_RenderSetClipRect(renderer_, &rect);
    // Starting above the first call means the pixels beneath are already in place, so neither the
    // clear nor the world is drawn.
    if (first > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = first; i < last; ++i)
            if (ops_[i].layer == kCanvas && SDL_HasIntersection(&ops_[i].bounds, &rect)) canvas_->drawOp(ops_[i].index, &rect);
        redrawn_ += static_cast<long>(rect.w) * rect.h;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    if (surface_ && !layer_ && canFillDirectly(surface_)) {
        // SDL clears with stores that bypass the cache; what is drawn next reads them back.
        SDL_RenderFlush(renderer_);
        SDL_Rect area;
        const SDL_Rect whole{0, 0, surface_->w, surface_->h};
        // The fill writes raw memory, where the renderer's clip has no effect, so the rect is cut
        // to the surface first.
        if (SDL_IntersectRect(&rect, &whole, &area)) {
            const Uint32 colour = SDL_MapRGBA(surface_->format, clear_.r, clear_.g, clear_.b, 255);
            for (int y = area.y; y < area.y + area.h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + area.x;
                std::fill(row, row + area.w, colour);
            }
        }
    } else {
        SDL_RenderFillRect(renderer_, &rect);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    worldDrawn_ = true;
    world_->begin();
    size_t i = 0;
    // An item described by several calls (the confetti's bits) is drawn once per rect.
    int drawn = -1;
    // The item is remembered only once drawn: if the first of three calls for item 5 misses the
    // rect, the second can still draw it and the third is skipped.
    for (; i < last && ops_[i].layer == kWorld; ++i)
        if (ops_[i].index != drawn && SDL_HasIntersection(&ops_[i].bounds, &rect)) {
            world_->drawOp(ops_[i].index);
            drawn = ops_[i].index;
        }
    world_->end();
    for (; i < last; ++i)
        if (SDL_HasIntersection(&ops_[i].bounds, &rect)) canvas_->drawOp(ops_[i].index, &rect);
    redrawn_ += static_cast<long>(rect.w) * rect.h;
}

bool SceneRenderer::paintOverKept(const SDL_Rect& screen) {
    const std::vector<SDL_Rect>& rects = damage_.rects();
    size_t top = 0;
    // Worth trying only when the whole screen is to be repainted anyway. The search runs from the
    // end to find the topmost covering canvas call.
    if (keepsOutput_ && surface_ && !layer_ && canFillDirectly(surface_) && rects.size() == 1 &&
        SDL_RectEquals(&rects[0], &screen) && surface_->w == screen.w && surface_->h == screen.h)
        for (size_t i = ops_.size(); i-- > 0;) {
            const SDL_Rect& b = ops_[i].bounds;
            if (ops_[i].layer == kCanvas && b.x <= 0 && b.y <= 0 && b.x + b.w >= screen.w && b.y + b.h >= screen.h) {
                top = i;
                break;
            }
        }
    // Zero means no covering call, or one with nothing beneath it to keep.
    if (top == 0) {
        keptValid_ = false;
        // Swapping with an empty vector gives the memory back, which clear() would not; 1280 by
        // 720 pixels take 3,686,400 bytes.
        std::vector<std::uint32_t>().swap(kept_);
        return false;
    }
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    const auto copyRect = [&](const SDL_Rect& r, bool intoKept) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            // Surface rows are pitch bytes apart, while kept rows are packed: at width 100, pixel
            // (10, 2) is kept at index 210.
            std::uint8_t* out = pixels + static_cast<size_t>(y) * surface_->pitch + static_cast<size_t>(r.x) * 4;
            std::uint32_t* in = kept_.data() + static_cast<size_t>(y) * screen.w + r.x;
            if (intoKept)
                std::memcpy(in, out, static_cast<size_t>(r.w) * 4);
            else
                std::memcpy(out, in, static_cast<size_t>(r.w) * 4);
        }
    };
    // Pixels kept for another size are no use.
    if (kept_.size() != static_cast<size_t>(screen.w) * screen.h || keptWidth_ != screen.w) keptValid_ = false;
    // The width is remembered beside the pixel count because 200 by 100 and 100 by 200 both hold
    // 20000 pixels.
    keptWidth_ = screen.w;
    under_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(top));
    underDamage_.update(under_, !keptValid_ || clear_.r != keptClear_.r || clear_.g != keptClear_.g || clear_.b != keptClear_.b,
                        screen);
    keptClear_ = clear_;
    SDL_RenderFlush(renderer_);
    // The output still has last frame's upper calls blended in. Without restoring what lay under
    // them, a half-black shade would leave 50% of the light, then 25%.
    if (keptValid_) {
        copyRect(screen, false);
        ++keptFrames_;
    }
    kept_.resize(static_cast<size_t>(screen.w) * screen.h);
    // Only what changed under the call is drawn again, then kept for the next frame.
    for (const SDL_Rect& r : underDamage_.rects()) paint(r, 0, top);
    // Pending drawing has to reach the surface before it is read, and the read comes before the
    // upper calls are painted so that they never enter kept_.
    SDL_RenderFlush(renderer_);
    for (const SDL_Rect& r : underDamage_.rects()) copyRect(r, true);
    keptValid_ = true;
    paint(screen, top, ops_.size());
    return true;
}

void SceneRenderer::setOutputSurface(SDL_Surface* surface) {
    surface_ = surface;
    world_->setOutputSurface(surface);
    canvas_->setOutputSurface(surface);
}

bool SceneRenderer::moving() const { return world_->moving(); }

void SceneRenderer::draw(platform::Engine& engine) {
    redrawn_ = 0;
    int width = 0, height = 0;
    // Leaving here keeps the call list and damage as they were for the next frame that has an
    // output.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    ops_.clear();
    world_->collect(engine, width, height, ops_, kWorld);
    canvas_->collect(engine, width, height, ops_, kCanvas);
    const SDL_Color clear = world_->clearColor();
    // With neither a texture nor a lasting output, nothing survives from the last frame.
    bool full = ensureLayer(width, height) || (!layer_ && !keepsOutput_);
    // The clear colour is not in the call list, so a change of it must force a full repaint here.
    if (clear.r != clear_.r || clear.g != clear_.g || clear.b != clear_.b) full = true;
    clear_ = clear;
    const SDL_Rect screen{0, 0, width, height};
    damage_.update(ops_, full, screen);

    if (!damage_.rects().empty()) {
        // The output may itself be a texture (a window's canvas): it is put back, not the window.
        SDL_Texture* output = SDL_GetRenderTarget(renderer_);
        if (layer_) SDL_SetRenderTarget(renderer_, layer_);
        if (!paintOverKept(screen))
            for (const SDL_Rect& rect : damage_.rects()) paint(rect);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (layer_) SDL_SetRenderTarget(renderer_, output);
    }
    if (layer_) {
        // The copy has to cover the whole output, even on frames that painted nothing.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The world's cached sprites age only with the frames that drew the world: under a fade its
    // pixels are kept, and what it shows is still in use.
    if (worldDrawn_) world_->endFrame();
    worldDrawn_ = false;
    canvas_->endFrame();
}

}  // namespace frontend
