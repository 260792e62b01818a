// Texture cache of still sprites.
#include "frontend/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr int kMaxEntries = 64;
constexpr long kIdleFrames = 180;
constexpr int kMaxSide = 4096;
}  // namespace

SpriteCache::~SpriteCache() {
    for (Entry& e : entries_) release(e);
}

void SpriteCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

SDL_Surface* SpriteCache::readBack(const SDL_PixelFormat& format, int width, int height) const {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format.format);
    if (pixels && SDL_RenderReadPixels(renderer_, nullptr, format.format, pixels->pixels, pixels->pitch) == 0)
        return pixels;
    if (pixels) SDL_FreeSurface(pixels);
    return nullptr;
}

namespace {
// Every pixel's alpha times `alpha` / 255.
void fadePixels(SDL_Surface& pixels, Uint8 alpha) {
    const int shift = pixels.format->Ashift;
    const Uint32 mask = pixels.format->Amask;
    for (int y = 0; y < pixels.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels.pixels) + y * pixels.pitch);
        for (int x = 0; x < pixels.w; ++x) {
            const Uint32 a = ((row[x] & mask) >> shift) * alpha / 255;
            row[x] = (row[x] & ~mask) | (a << shift);
        }
    }
}
}  // namespace

bool SpriteCache::cacheable(const std::string& name) {
    return name.starts_with("Background/") || name.starts_with("Tube/GlassBack") || name.starts_with("Tube/GlassFront") ||
           name == "Tube/Tick" || name == "Tube/Arrow" || name == "Key";
}

bool SpriteCache::draw(Painter& painter, const std::string& name, const SpriteLook& look, const Affine2& map) {
    if (std::abs(map.b) > 1e-4f || std::abs(map.c) > 1e-4f) return false;
    // Room around the rectangle for rims and glows that stand out of it.
    const int width = static_cast<int>(std::ceil(std::abs(map.a) * look.size.x * 1.3f)) + 8;
    const int height = static_cast<int>(std::ceil(std::abs(map.d) * look.size.y * 1.3f)) + 8;
    const SDL_Rect whole{static_cast<int>(std::lround(map.e - width * 0.5f)),
                         static_cast<int>(std::lround(map.f - height * 0.5f)), width, height};
    // A background is larger than the screen: only the part on it is kept (and placed exactly).
    const bool background = name.starts_with("Background/");
    SDL_Rect part = whole;
    if (background) {
        SDL_Rect output{0, 0, 0, 0};
        SDL_GetRendererOutputSize(renderer_, &output.w, &output.h);
        if (SDL_IntersectRect(&whole, &output, &part) != SDL_TRUE) return true;
    }
    const auto same = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    Entry* found = nullptr;
    for (Entry& e : entries_)
        if (e.name == name && e.size == look.size && e.color == look.color && same(e.scaleX, map.a) &&
            same(e.scaleY, map.d) &&
            (!background || (e.whole.x == whole.x && e.whole.y == whole.y && e.part.x == part.x &&
                             e.part.y == part.y && e.part.w == part.w && e.part.h == part.h))) {
            found = &e;
            break;
        }
    if (found && !found->texture && !painter.drawsDirectly()) {
        // Kept as pixels only, but this frame goes through the renderer: painted again.
        release(*found);
        entries_.erase(entries_.begin() + (found - entries_.data()));
        found = nullptr;
    }
    if (!found) {
        if (part.w > kMaxSide || part.h > kMaxSide) return false;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
        if (!texture) return false;
        // Inside its own rectangle an untinted background is opaque: copied, not blended.
        const float halfW = std::abs(map.a) * look.size.x * 0.5f - 1, halfH = std::abs(map.d) * look.size.y * 0.5f - 1;
        const bool opaque = background && look.color.a >= 1 && part.x >= map.e - halfW && part.y >= map.f - halfH &&
                            part.x + part.w <= map.e + halfW && part.y + part.h <= map.f + halfH;
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const bool direct = painter.drawsDirectly();
        painter.flush();
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        // Changing the target drops the clip; the frame's is put back after.
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
        if (SDL_SetRenderTarget(renderer_, texture) != 0) {
            SDL_DestroyTexture(texture);
            return false;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        // Translucent shapes over a clear texture are kept as they are (blending would darken them
        // twice); a background lays an opaque base first, so its soft shapes blend as usual.
        painter_.begin(renderer_, !background);
        const Affine2 local{map.a, 0, 0, map.d, width * 0.5f - static_cast<float>(part.x - whole.x),
                            height * 0.5f - static_cast<float>(part.y - whole.y)};
        // A translucent background is painted whole and laid over what is below as one sheet,
        // as the engine shows a faded sprite (shape by shape its overlaps would show through).
        SpriteLook painted = look;
        const float fade = background ? std::clamp(look.color.a, 0.0f, 1.0f) : 1.0f;
        if (background) painted.color.a = 1;
        drawWorldSprite(painter_, name, painted, local);
        painter_.flush();
        SDL_Surface* pixels = direct ? readBack(*painter.directFormat(), part.w, part.h) : nullptr;
        if (fade < 1) {
            const auto scaled = static_cast<Uint8>(std::lround(fade * 255));
            SDL_SetTextureAlphaMod(texture, scaled);
            if (pixels) fadePixels(*pixels, scaled);
        }
        SDL_SetRenderTarget(renderer_, previous);
        if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
        if (pixels) {
            // Copied from its pixels from now on: the texture is not needed.
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (static_cast<int>(entries_.size()) >= kMaxEntries) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->lastUsed < oldest->lastUsed) oldest = it;
            release(*oldest);
            entries_.erase(oldest);
        }
        entries_.push_back({name, look.size, look.color, map.a, map.d, texture, pixels, !opaque, whole, part, frame_});
        found = &entries_.back();
    }
    found->lastUsed = frame_;
    const SDL_Rect dest{whole.x + (found->part.x - found->whole.x), whole.y + (found->part.y - found->whole.y),
                        found->part.w, found->part.h};
    if (found->pixels && painter.copyDirectly(found->pixels, {dest.x, dest.y}, found->blend)) return true;
    if (!found->texture) return false;
    painter.flush();
    SDL_RenderCopy(renderer_, found->texture, nullptr, &dest);
    return true;
}

void SpriteCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->lastUsed > kIdleFrames) {
            release(*it);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend
