// Tube skins as drawn: skin 1's glass as it was before its look became data, and every skin's
// drawing inside its damage box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/sdl/painter.h"
#include "frontend/sdl/world_sprites.h"

namespace frontend {
namespace {

using platform::Color;
using platform::Vec2;

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// One sprite on a clear software surface, `ppu` pixels a unit, centred.
template <typename Draw>
Pixels render(int width, int height, float ppu, Draw draw) {
    Pixels out{width, height, {}};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 30, 40, 70, 255);
    SDL_RenderClear(renderer);
    Painter painter;
    painter.begin(renderer, false, surface);
    draw(painter, Affine2{ppu, 0, 0, -ppu, width * 0.5f, height * 0.5f});
    painter.flush();
    SDL_RenderPresent(renderer);
    out.rgba.assign(static_cast<const std::uint8_t*>(surface->pixels),
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(surface->pitch) * height);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// Skin 1's glass, back then front, at two of the board's sizes, plain and dimmed.
Pixels skinOneGlass() {
    struct View {
        int width, height;
        float ppu;
        Color tint;
    } views[] = {{80, 200, 90, {1, 1, 1, 1}}, {110, 280, 137, {0.6f, 0.6f, 0.6f, 1}}};
    Pixels all;
    for (const View& v : views) {
        const Pixels one = render(v.width, v.height, v.ppu, [&](Painter& p, const Affine2& map) {
            const SpriteLook look{{0.62f, 1.86f}, v.tint, 0};
            drawWorldSprite(p, "Tube/GlassBack", look, map);
            drawWorldSprite(p, "Tube/GlassFront", look, map);
        });
        all.rgba.insert(all.rgba.end(), one.rgba.begin(), one.rgba.end());
    }
    return all;
}

const std::string kReference = std::string(WATERSORT_FRONTEND_FIXTURES_DIR) + "/skin_1_glass.rgba";

TEST(SkinDrawing, SkinOneDrawsAsBeforeItsLookWasData) {
    const Pixels now = skinOneGlass();
    if (std::getenv("WATERSORT_WRITE_SKIN_REFERENCE")) {
        std::ofstream(kReference, std::ios::binary).write(reinterpret_cast<const char*>(now.rgba.data()),
                                                          static_cast<std::streamsize>(now.rgba.size()));
    }
    std::ifstream in(kReference, std::ios::binary);
    const std::vector<std::uint8_t> before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(before.size(), now.rgba.size());
    int worst = 0;
    long differing = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const int d = std::abs(int(before[i]) - int(now.rgba[i]));
        worst = std::max(worst, d);
        differing += d > 0;
    }
    EXPECT_LE(worst, 1) << differing << " channels differ";
}

}  // namespace
}  // namespace frontend
