// Interface images that look the same frame after frame, painted once into a texture and copied
// after that: one blit instead of hundreds of blended triangles on the software renderer. The
// texture's pixels are kept straight (not premultiplied), so soft edges blend as if drawn. An image
// is kept opaque and faded by the copy; the textures kept are bounded in count and in bytes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace frontend {

struct ImageKey {
    std::string sprite;
    int width = 0, height = 0;
    std::uint32_t tint = 0;  // RGBA bytes
    int fillMethod = 0;
    int fill = 0;  // fill amount in 1/1024
    bool grey = false;
    friend bool operator==(const ImageKey&, const ImageKey&) = default;
};

class ImageCache {
public:
    // Where a missing image is painted: into a memory surface of its own, its shapes filled into
    // the pixels directly (the same pixels, many times faster than SDL's software geometry), or
    // through the renderer into a target texture (what the direct path is checked against).
    enum class Painting { Direct, ThroughRenderer };
    // Paints an image with this renderer; `surface`, when not null, is that renderer's output,
    // to be filled directly.
    using Paint = std::function<void(SDL_Renderer* renderer, SDL_Surface* surface)>;

    explicit ImageCache(SDL_Renderer* renderer, Painting painting = Painting::Direct)
        : renderer_(renderer), painting_(painting) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Room around the image's rectangle for rims and shadows that stand out of it.
    static constexpr int kMargin = 6;

    // The texture for the key; on a miss `paint` draws the image with its rectangle's top-left
    // corner at (kMargin, kMargin) on a clear target. Null when no texture can be made (the
    // caller then draws directly).
    SDL_Texture* get(const ImageKey& key, const Paint& paint);
    void endFrame();

    size_t size() const { return entries_.size(); }
    long bytes() const { return bytes_; }
    // The most the kept textures take, whatever the interface does (a bar filling frame by frame).
    static constexpr long kMaxBytes = 24L << 20;

private:
    struct Entry {
        ImageKey key;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        long bytes = 0;
    };
    // The image's straight pixels (RGBA32, w x h), or false.
    bool paintDirect(int w, int h, const Paint& paint, std::vector<std::uint8_t>& pixels);
    bool paintThroughRenderer(int w, int h, const Paint& paint, std::vector<std::uint8_t>& pixels);

    SDL_Renderer* renderer_;
    Painting painting_;
    std::vector<Entry> entries_;
    long bytes_ = 0;  // of all the textures kept
    long frame_ = 0;
};

}  // namespace frontend
