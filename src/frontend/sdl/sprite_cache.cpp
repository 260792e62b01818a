// Texture cache of still sprites.
#include "frontend/sdl/sprite_cache.h"

#include <cmath>

namespace frontend {

namespace {
constexpr int kMaxEntries = 64;
constexpr long kIdleFrames = 180;
constexpr int kMaxSide = 4096;
}  // namespace

SpriteCache::~SpriteCache() {
    for (Entry& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

bool SpriteCache::cacheable(const std::string& name) {
    return name.starts_with("Background/") || name == "Tube/GlassBack" || name == "Tube/GlassFront" ||
           name == "Tube/Tick" || name == "Tube/Arrow" || name == "Key";
}

bool SpriteCache::draw(Painter& painter, const std::string& name, const SpriteLook& look, const Affine2& map) {
    if (std::abs(map.b) > 1e-4f || std::abs(map.c) > 1e-4f) return false;
    const auto same = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    Entry* found = nullptr;
    for (Entry& e : entries_)
        if (e.name == name && e.size == look.size && e.color == look.color && same(e.scaleX, map.a) &&
            same(e.scaleY, map.d)) {
            found = &e;
            break;
        }
    if (!found) {
        // Room around the rectangle for rims and glows that stand out of it.
        const int width = static_cast<int>(std::ceil(std::abs(map.a) * look.size.x * 1.3f)) + 8;
        const int height = static_cast<int>(std::ceil(std::abs(map.d) * look.size.y * 1.3f)) + 8;
        if (width > kMaxSide || height > kMaxSide) return false;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        painter.flush();
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, texture) != 0) {
            SDL_DestroyTexture(texture);
            return false;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        // Translucent shapes over a clear texture are kept as they are (blending would darken them
        // twice); a background lays an opaque base first, so its soft shapes blend as usual.
        painter_.begin(renderer_, !name.starts_with("Background/"));
        const Affine2 local{map.a, 0, 0, map.d, width * 0.5f, height * 0.5f};
        drawWorldSprite(painter_, name, look, local);
        painter_.flush();
        SDL_SetRenderTarget(renderer_, previous);
        if (static_cast<int>(entries_.size()) >= kMaxEntries) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->lastUsed < oldest->lastUsed) oldest = it;
            SDL_DestroyTexture(oldest->texture);
            entries_.erase(oldest);
        }
        entries_.push_back({name, look.size, look.color, map.a, map.d, texture, width, height, frame_});
        found = &entries_.back();
    }
    found->lastUsed = frame_;
    painter.flush();
    const SDL_Rect dest{static_cast<int>(std::lround(map.e - found->width * 0.5f)),
                        static_cast<int>(std::lround(map.f - found->height * 0.5f)), found->width, found->height};
    SDL_RenderCopy(renderer_, found->texture, nullptr, &dest);
    return true;
}

void SpriteCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
