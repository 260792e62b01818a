// The shop's cells as drawn: the four frames by the names the shop gives them, at any size, and
// the theme previews "ShopThemes/NNN" looked up by name, each theme its own picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/themes.h"
#include "frontend/png/png_writer.h"
#include "frontend/sdl/offscreen.h"
#include "frontend/sdl/theme_drawing.h"
#include "frontend/sdl/ui_sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/board_world.h"

namespace frontend {
namespace {

// Draws the shop's artwork in software and judges it by its pixels. The frames are painted alone
// by paint on the flat kBack colour, so a pixel of another colour was drawn, and differing
// compares them in pairs. The theme previews go through the whole interface instead: cells are
// laid out on a canvas in a board world, captured offscreen and sampled at the same offsets in
// each, so that two themes can be compared sample by sample.
constexpr std::uint8_t kBack[3] = {30, 40, 70};

// One interface sprite in a surface its size plus a margin, on one colour; rows top first.
std::vector<std::uint8_t> paint(const char* name, int width, int height, platform::Color tint) {
    constexpr int kMargin = 8;
    const int w = width + 2 * kMargin, h = height + 2 * kMargin;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, kBack[0], kBack[1], kBack[2], 255);
    SDL_RenderClear(renderer);
    EXPECT_TRUE(drawUiSprite(renderer, name, 0,
                             SDL_FRect{float(kMargin), float(kMargin), float(width), float(height)}, tint))
        << name;
    SDL_RenderPresent(renderer);
    // The pixels are copied out before the surface that owns them is freed. At four bytes a pixel
    // the pitch is four times the width, which the index sums in the tests rely on.
    std::vector<std::uint8_t> out(static_cast<const std::uint8_t*>(surface->pixels),
                                  static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(surface->pitch) * h);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// Counts the pixels whose red, green or blue differ at all, leaving alpha out. Both buffers must
// have the same size, as only the first one's length bounds the loop.
long differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    long n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

TEST(ShopCells, EachFrameDrawsACardAtAnySizeAndNoTwoLookAlike) {
    const char* names[] = {"itemLocked", "itemUnlocked", "itemSelected", "itemUnlocked2"};
    // A tall cell, a small square and a wide strip, so a frame that suits only one proportion is
    // caught.
    const struct Size {
        int w, h;
    } sizes[] = {{300, 440}, {96, 96}, {420, 150}};
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        std::vector<std::vector<std::uint8_t>> drawn;
        for (const char* name : names) {
            EXPECT_TRUE(isUiSprite(name));
            drawn.push_back(paint(name, size.w, size.h, {1, 1, 1, 1}));
            if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS"))
                writePng(std::string(dir) + "/" + name + "_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png",
                         size.w + 16, size.h + 16, drawn.back());
            // The card covers its rect but for its rounded corners.
            long changed = 0;
            for (size_t i = 0; i + 3 < drawn.back().size(); i += 4)
                changed += drawn.back()[i] != kBack[0] || drawn.back()[i + 1] != kBack[1] || drawn.back()[i + 2] != kBack[2];
            // At 300 x 440 more than 118800 of the rect's 132000 pixels must have changed.
            EXPECT_GT(changed, 0.9 * size.w * size.h) << name;
        }
        for (size_t a = 0; a < drawn.size(); ++a)
            for (size_t b = a + 1; b < drawn.size(); ++b)
                EXPECT_GT(differing(drawn[a], drawn[b]), 0.2 * size.w * size.h) << names[a] << " and " << names[b];
        // The second owned look takes the cell's tint all through: green while the theme is in use.
        const std::vector<std::uint8_t> green = paint("itemUnlocked2", size.w, size.h, {0, 1, 0, 1});
        // Byte offset of the card's centre, past the margin of 8 and in rows of size.w + 16
        // pixels. For 96 x 96 that is row 56, column 56: (56 * 112 + 56) * 4 = 25312.
        const size_t middle = (static_cast<size_t>(8 + size.h / 2) * (size.w + 16) + 8 + size.w / 2) * 4;
        EXPECT_LT(green[middle], 40);
        EXPECT_GT(green[middle + 1], 150);
        // The same frame under a white tint keeps its red here, so the low red above comes from
        // the tint and not from the artwork.
        EXPECT_GT(drawn[3][middle], 150);
    }
}

TEST(ShopCells, AThemePreviewIsLookedUpByItsName) {
    int number = 0;
    EXPECT_TRUE(isThemePreview("ShopThemes/018", number));
    EXPECT_EQ(number, 18);
    // Refused in turn: too few digits, number zero, a letter among the digits, another prefix, and
    // too many digits.
    for (const char* other : {"ShopThemes/18", "ShopThemes/000", "ShopThemes/0a1", "ShopBottles/001", "ShopThemes/0011"})
        EXPECT_FALSE(isThemePreview(other, number)) << other;
}

TEST(ShopCells, TheInterfaceDrawsEveryThemesPreviewByNameEachItsOwnAndAStandInForAThemeThereIsNot) {
    board::testing::BoardWorld world;
    world.setScreenSize(540, 1170);
    const int count = board::loadThemes(world.engine().resources())->count();
    ASSERT_EQ(count, 18);
    platform::GameObject& canvas = world.scene().createObject("ShopCanvas");
    canvas.addComponent<platform::Canvas>().sortingOrder = 100;
    const float scale = platform::canvasScale({540, 1170});
    // Nineteen cells of 200 x 300 canvas units, five a row; the last names a theme there is not.
    constexpr float kW = 200, kH = 300;
    // The lower left corner of a cell in canvas units, with y going up. Cell 7 is column 2 of row
    // 1, so it stands at (440, 1580).
    const auto cellAt = [](int i) { return platform::Vec2{20 + (i % 5) * 210.0f, 1900 - (i / 5) * 320.0f}; };
    // The loop includes count itself, so the last name is one past the loaded themes:
    // ShopThemes/019 when there are 18.
    for (int i = 0; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ShopThemes/%03d", i + 1);
        platform::GameObject& cell = world.scene().createObject(name, &canvas);
        auto& rt = cell.addComponent<platform::RectTransform>();
        // With the anchors and the pivot at the lower left, anchoredPosition is the cell's own
        // lower left corner, which the sampling below takes for granted.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = cellAt(i);
        rt.sizeDelta = {kW, kH};
        cell.addComponent<platform::Image>().sprite = name;
    }
    world.stepFrames(1);
    OffscreenRenderer offscreen(540, 1170, world.engine().log());
    const Image shot = offscreen.capture(world.engine());
    if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS"))
        writePng(std::string(dir) + "/shop_themes.png", shot.width, shot.height, shot.rgba);
    // Each cell sampled on a grid of its inner part.
    const auto samples = [&](int i) {
        std::vector<std::array<std::uint8_t, 4>> out;
        const platform::Vec2 at = cellAt(i);
        // Canvas y goes up while image rows go down, hence the flip from 1170 - 1. Keeping 20
        // units from each side and stepping by 6 gives 44 rows of 27, so 1188 samples a cell, in
        // the same order for each.
        for (float dy = 20; dy < kH - 20; dy += 6)
            for (float dx = 20; dx < kW - 20; dx += 6)
                out.push_back(shot.at(static_cast<int>((at.x + dx) * scale), 1170 - 1 - static_cast<int>((at.y + dy) * scale)));
        return out;
    };
    std::vector<std::vector<std::array<std::uint8_t, 4>>> cells;
    // The pixel at (2, 2) stands for the empty background that the cells' samples are counted
    // against.
    const auto backdrop = shot.at(2, 2);
    for (int i = 0; i < count; ++i) {
        cells.push_back(samples(i));
        long drawn = 0;
        for (const auto& px : cells.back()) drawn += px != backdrop;
        EXPECT_GT(drawn, static_cast<long>(cells.back().size() * 9 / 10)) << "theme " << i + 1;
    }
    // Any two differ by their mean colour distance over the samples.
    constexpr double kFloor = 6.0;
    double closest = 1e9;
    int first = 0, second = 0;
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b) {
            // The three channels' differences are added, not averaged: two themes 2 levels apart
            // in each channel everywhere have a mean of 6, which is not over the floor.
            double sum = 0;
            for (size_t k = 0; k < cells[a].size(); ++k)
                for (int c = 0; c < 3; ++c) sum += std::abs(int(cells[a][k][c]) - int(cells[b][k][c]));
            const double mean = sum / static_cast<double>(cells[a].size());
            EXPECT_GT(mean, kFloor) << "themes " << a + 1 << " and " << b + 1;
            // The commas make this one statement, so the pair's numbers change only together with
            // the distance.
            if (mean < closest) closest = mean, first = a + 1, second = b + 1;
        }
    std::printf("closest theme previews: %d and %d, mean distance %.1f\n", first, second, closest);
    EXPECT_FALSE(world.log().contains("UI sprite unknown=>ShopThemes/001"));
    EXPECT_FALSE(world.log().contains("UI sprite unknown=>ShopThemes/018"));
    EXPECT_TRUE(world.log().contains("UI sprite unknown=>ShopThemes/019"));
}

}  // namespace
}  // namespace frontend
