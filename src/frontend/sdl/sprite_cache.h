// Sprites that look the same frame after frame (the background, the glass of upright tubes,
// marks, keys, labels) drawn once into a texture and copied after that: one blit instead of
// hundreds of blended triangles on the software renderer. When the frame goes straight into the
// output's pixels, so do the copies. Rotated sprites are drawn directly;
// of a background only the part on screen is kept.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/sdl/painter.h"
#include "frontend/sdl/world_sprites.h"

namespace frontend {

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    static bool cacheable(const std::string& name);
    // False when this placement cannot come from a texture; the caller then draws it itself.
    // `painter` is the frame's batch, flushed first so the order holds.
    bool draw(Painter& painter, const std::string& name, const SpriteLook& look, const Affine2& map);
    // Drops textures unused for a while.
    void endFrame();

private:
    struct Entry {
        std::string name;
        platform::Vec2 size;
        platform::Color color;
        float scaleX = 0, scaleY = 0;
        // Drawn through the renderer: a texture; straight into the output's pixels: the pixels
        // alone (read back once, the texture then dropped).
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        bool blend = true;
        SDL_Rect whole{};  // where the sprite's texture would stand
        SDL_Rect part{};   // the part kept (all of it but for a background: what is on screen)
        long lastUsed = 0;
    };

    static void release(Entry& e);
    // The texture now drawn on, read back in the output's format; null if that fails.
    SDL_Surface* readBack(const SDL_PixelFormat& format, int width, int height) const;

    SDL_Renderer* renderer_;
    Painter painter_;
    std::vector<Entry> entries_;
    long frame_ = 0;
};

}  // namespace frontend
