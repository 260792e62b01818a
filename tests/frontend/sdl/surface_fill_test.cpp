// The direct fill against SDL's own software geometry: the same pixels, bit for bit.
#include "frontend/sdl/surface_fill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// Draws random pairs of triangles on two identical grey surfaces, one through SDL_RenderGeometry
// on a software renderer and one through fillTriangles, and counts the bytes that differ. Each
// Case sets the blend mode, how the vertex colours relate and whether indices are passed, and
// restarts the generator from the same seed. A second test covers which surfaces canFillDirectly
// accepts and what an out-of-range index leaves behind.
constexpr int kSide = 48;

struct Case {
    const char* what;
    // When false, every vertex alpha is also forced to 255.
    bool blend;
    bool oneColour;   // the three vertices alike
    bool alphaOnly;   // only alpha differs between them
    // When false, a null index list with count 0 is passed and the vertices are taken three by
    // three in order.
    bool indexed;
};

// The opaque, non-zero background gives blending something to mix with. The caller frees the
// surface.
SDL_Surface* greySurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 70, 80, 255));
    return s;
}

TEST(SurfaceFill, CoversAndBlendsTrianglesExactlyAsSdlsSoftwareRendererDoes) {
    const Case cases[] = {
        {"gradient blended", true, false, false, false},
        {"gradient written", false, false, false, true},
        {"one colour blended", true, true, false, true},
        {"alpha fringe", true, false, true, false},
    };
    for (const Case& c : cases) {
        std::mt19937 rng(7);
        // Beyond the edges too, so clipping and cut-off corners are covered.
        std::uniform_real_distribution<float> at(-6, kSide + 6);
        long differing = 0;
        for (int round = 0; round < 300; ++round) {
            SDL_Surface* expected = greySurface();
            SDL_Surface* actual = greySurface();
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
            ASSERT_NE(renderer, nullptr) << SDL_GetError();
            SDL_Vertex v[6];
            for (SDL_Vertex& x : v) {
                x.position = {at(rng), at(rng)};
                // Braces fix the order of the rng() calls from left to right. Cases without
                // blending draw one number fewer per vertex, so their triangles differ from the
                // blended ones despite the shared seed.
                x.color = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                           static_cast<Uint8>(c.blend ? rng() : 255)};
                x.tex_coord = {0, 0};
            }
            for (int i = 1; i < 6; ++i) {
                // Vertices 1 and 2 take the colour of 0, and 4 and 5 that of 3, so the two
                // triangles can still differ from each other.
                if (c.oneColour) v[i].color = v[i < 3 ? 0 : 3].color;
                // All six vertices share the red, green and blue of vertex 0 and keep their own
                // alpha.
                if (c.alphaOnly) v[i].color = {v[0].color.r, v[0].color.g, v[0].color.b, v[i].color.a};
            }
            const int indices[6] = {0, 1, 2, 3, 4, 5};
            const SDL_Rect clip{static_cast<int>(rng() % 12), static_cast<int>(rng() % 12), 20 + static_cast<int>(rng() % 28),
                                20 + static_cast<int>(rng() % 28)};
            SDL_Rect inside;
            const SDL_Rect whole{0, 0, kSide, kSide};
            // Start 11 with size 47 would end at 58, so it is cut to size 37. Both drawing paths
            // then get this same rectangle.
            SDL_IntersectRect(&clip, &whole, &inside);
            SDL_RenderSetClipRect(renderer, &inside);
            // Geometry without a texture takes its blend mode from the renderer's draw blend mode.
            SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, nullptr, v, 6, c.indexed ? indices : nullptr, c.indexed ? 6 : 0);
            SDL_RenderFlush(renderer);
            frontend::fillTriangles(actual, inside, v, 6, c.indexed ? indices : nullptr, c.indexed ? 6 : 0, c.blend);
            for (int y = 0; y < kSide; ++y) {
                const auto* e = static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch;
                const auto* a = static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch;
                // Counts single bytes, alpha included, over the 192 visible bytes of a row.
                for (int x = 0; x < kSide * 4; ++x) differing += e[x] != a[x];
            }
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST(SurfaceFill, OnlyPlainThirtyTwoBitSurfacesAreFilled) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_TRUE(frontend::canFillDirectly(rgba));
    EXPECT_FALSE(frontend::canFillDirectly(rgb565));
    EXPECT_FALSE(frontend::canFillDirectly(nullptr));
    // Indices out of range are skipped, not followed.
    const SDL_Vertex v[3] = {{{0, 0}, {255, 0, 0, 255}, {0, 0}}, {{4, 0}, {255, 0, 0, 255}, {0, 0}},
                             {{0, 4}, {255, 0, 0, 255}, {0, 0}}};
    // Index 7 is past the three vertices. With 2 in its place the triangle would cover the
    // top-left pixel and turn its first byte, red, to 255.
    const int bad[3] = {0, 1, 7};
    frontend::fillTriangles(rgba, {0, 0, 4, 4}, v, 3, bad, 3, false);
    // A new surface starts zeroed, so 0 here means the corner was left undrawn.
    EXPECT_EQ(static_cast<const std::uint8_t*>(rgba->pixels)[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(rgb565);
}

}  // namespace
