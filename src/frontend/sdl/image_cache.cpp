// Painting into a memory surface (or a target texture), then straightening its alpha into a static texture.
#include "frontend/sdl/image_cache.h"

#include <algorithm>
#include <cstring>

namespace frontend {
namespace {

// Counts textures, not frames or bytes. `get` evicts until fewer than this many remain before it
// adds one, so the list never grows past 160.
constexpr size_t kMaxEntries = 160;
// Measured in `endFrame` calls. An image last used at frame 10 survives while the counter is at
// most 310 and is destroyed when it reaches 311.
constexpr long kUnusedFrames = 300;
// Applies to the side with both margins included, so a key may be at most 2036 wide or high. The
// largest texture takes 2048 * 2048 * 4 = 16 MiB, which fits under `kMaxBytes` by itself.
constexpr int kMaxSide = 2048;

}  // namespace

// The cache must be destroyed before its renderer, because SDL frees a renderer's textures along
// with it and these pointers would then dangle.
ImageCache::~ImageCache() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
}

bool ImageCache::paintDirect(int w, int h, const Paint& paint, std::vector<std::uint8_t>& pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* own = SDL_CreateSoftwareRenderer(surface);
    if (!own) {
        SDL_FreeSurface(surface);
        return false;
    }
    // A new surface is clear; shapes blend onto it as onto the cleared target texture.
    SDL_SetRenderDrawBlendMode(own, SDL_BLENDMODE_BLEND);
    paint(own, surface);
    // SDL may queue draw commands, so they must reach the surface before its memory is copied.
    SDL_RenderFlush(own);
    pixels.resize(static_cast<size_t>(w) * h * 4);
    // Copied row by row because a surface's pitch may be larger than w * 4, while `pixels` is
    // tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_DestroyRenderer(own);
    SDL_FreeSurface(surface);
    return true;
}

bool ImageCache::paintThroughRenderer(int w, int h, const Paint& paint, std::vector<std::uint8_t>& pixels) {
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        SDL_DestroyTexture(target);
        return false;
    }
    // The caller's clip belongs to the previous target and would cut the image here; it is put
    // back once that target is restored.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    paint(renderer_, nullptr);
    pixels.resize(static_cast<size_t>(w) * h * 4);
    // Has to run while `target` is still bound, since SDL reads back from the current render
    // target.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    SDL_DestroyTexture(target);
    return read;
}

// The cache keeps ownership of the returned texture. A later miss or `endFrame` may destroy it, so
// fetch it again for each use instead of storing it.
SDL_Texture* ImageCache::get(const ImageKey& key, const Paint& paint) {
    for (Entry& e : entries_)
        if (e.key == key) {
            e.lastUsed = frame_;
            return e.texture;
        }
    const int w = key.width + 2 * kMargin, h = key.height + 2 * kMargin;
    if (key.width <= 0 || key.height <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    std::vector<std::uint8_t> pixels;
    // When direct painting fails, the renderer path is tried with the same `paint`, which can
    // therefore be called twice.
    const bool painted = (painting_ == Painting::Direct && paintDirect(w, h, paint, pixels)) ||
                         paintThroughRenderer(w, h, paint, pixels);
    if (!painted) return nullptr;
    // Blending onto a clear texture left colours multiplied by their alpha; undo that once.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int a = pixels[i + 3];
        if (a == 0 || a == 255) continue;
        // For example, a channel of 64 at alpha 128 becomes 64 * 255 / 128 = 127. The cap catches
        // a channel that rounding left above its alpha, which would otherwise wrap in the byte.
        for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>(std::min(255, pixels[i + c] * 255 / a));
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const long bytes = 4L * w * h;
    // The least recently used image goes first, repeatedly, until both limits hold. Two 16 MiB
    // images exceed 24 MiB, so adding the second evicts the first.
    while (!entries_.empty() && (entries_.size() >= kMaxEntries || bytes_ + bytes > kMaxBytes)) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        bytes_ -= oldest->bytes;
        SDL_DestroyTexture(oldest->texture);
        entries_.erase(oldest);
    }
    entries_.push_back({key, texture, frame_, bytes});
    bytes_ += bytes;
    return texture;
}

void ImageCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [&](Entry& e) {
        if (frame_ - e.lastUsed <= kUnusedFrames) return false;
        bytes_ -= e.bytes;
        SDL_DestroyTexture(e.texture);
        return true;
    });
}

}  // namespace frontend
