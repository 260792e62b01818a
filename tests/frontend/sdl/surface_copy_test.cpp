// The direct copy against SDL's software renderer copying the same texture: the same pixels.
#include "frontend/sdl/surface_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace {

// Draws a random image over a random background twice, once through an SDL software renderer bound
// to one surface and once through copySurface on a byte-identical twin, then counts the rows that
// differ. One seeded generator supplies the pixels, sizes, positions and clips, so a failing round
// comes back on the next run. A second test hands over an image in another pixel format and
// expects a refusal that leaves the target's first pixel at zero.
constexpr int kSide = 40;

// Alphas 0 and 255 as often as the rest: both take their own path.
void scribble(SDL_Surface* s, std::mt19937& rng) {
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may exceed the width times four.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t pick = rng() % 3;
            const Uint8 alpha = pick == 0 ? 0 : pick == 1 ? 255 : static_cast<Uint8>(rng());
            // The compiler may evaluate these three rng() calls in any order, so colours can
            // differ between builds. The comparison still holds, because the twin background is
            // copied rather than scribbled a second time.
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                                 static_cast<Uint8>(rng()), alpha);
        }
    }
}

TEST(SurfaceCopy, BlendsAndCopiesExactlyAsSdlsSoftwareRendererDoes) {
    for (const bool blend : {true, false}) {
        // Reseeding here gives the blended and the plain pass the same images, places and clips.
        std::mt19937 rng(11);
        long differing = 0;
        for (int round = 0; round < 200; ++round) {
            SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
            scribble(expected, rng);
            SDL_Surface* actual = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
            std::memcpy(actual->pixels, expected->pixels, static_cast<size_t>(expected->pitch) * kSide);
            // Odd sizes and places half off the surface, so the tails and the clipping are covered.
            SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 1 + static_cast<int>(rng() % 30),
                                                                1 + static_cast<int>(rng() % 30), 32,
                                                                SDL_PIXELFORMAT_RGBA32);
            scribble(image, rng);
            // Each coordinate runs from -10 to 39. A 5 pixel wide image at x = -10 ends at -6,
            // wholly outside, and copySurface must still return true for it.
            const SDL_Point at{static_cast<int>(rng() % 50) - 10, static_cast<int>(rng() % 50) - 10};
            SDL_Rect clip{static_cast<int>(rng() % 10), static_cast<int>(rng() % 10), 20 + static_cast<int>(rng() % 30),
                          20 + static_cast<int>(rng() % 30)};
            const SDL_Rect whole{0, 0, kSide, kSide};
            // The clip can overrun the surface: x = 9 with width 49 ends at 58, and is cut here to
            // width 31.
            SDL_IntersectRect(&clip, &whole, &clip);

            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, image->w, image->h);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            SDL_UpdateTexture(texture, nullptr, image->pixels, image->pitch);
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderSetClipRect(renderer, &clip);
            const SDL_Rect dest{at.x, at.y, image->w, image->h};
            SDL_RenderCopy(renderer, texture, nullptr, &dest);
            // SDL may queue render commands, so the flush has to come before the pixels of
            // expected are read.
            SDL_RenderFlush(renderer);
            ASSERT_TRUE(frontend::copySurface(image, actual, at, clip, blend));

            // Adds one per differing row, not per pixel, and compares only the 160 visible bytes,
            // leaving out any row padding.
            for (int y = 0; y < kSide; ++y)
                differing += std::memcmp(static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch,
                                         static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch,
                                         kSide * 4) != 0;
            // The texture goes before its renderer, and the renderer before the surface it draws
            // into.
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(image);
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
        EXPECT_EQ(differing, 0) << (blend ? "blended" : "copied");
    }
}

TEST(SurfaceCopy, RefusesImagesOfAnotherFormat) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // Opaque white, so a pixel copied by mistake would show against the zeroed target.
    SDL_FillRect(other, nullptr, 0xffffffffu);
    EXPECT_FALSE(frontend::copySurface(other, out, {0, 0}, {0, 0, 8, 8}, true));
    EXPECT_EQ(static_cast<const std::uint32_t*>(out->pixels)[0], 0u);
    SDL_FreeSurface(other);
    SDL_FreeSurface(out);
}

}  // namespace
