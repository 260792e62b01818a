// Tube skins as drawn: skin 1's glass as it was before its look became data, and every skin's
// drawing inside its damage box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "assets/key_glint.h"
#include "assets/tube_skin.h"
#include "board/content_files.h"
#include "frontend/png/png_writer.h"
#include "frontend/sdl/offscreen.h"
#include "frontend/sdl/painter.h"
#include "frontend/sdl/skin_drawing.h"
#include "frontend/sdl/sprite_cache.h"
#include "frontend/sdl/world_sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "assets/shipped_skins.h"
#include "support/board_world.h"

namespace frontend {
namespace {

using platform::Color;
using platform::Vec2;

// Renders tube skins on small software surfaces and judges them by their pixels. readSkin loads a
// skin from the content folder, and render gives a drawing its painter and a map from units to
// pixels, then returns what was painted as Pixels. On these rest the comparison with a stored
// picture of skin 1, the checks that a skin stays inside the box and the strip its own code
// reports, and the comparison of shop previews in pairs. The last test goes through a board
// world's interface instead.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The reference's background, and one like the board's (where a glass too dark shows).
constexpr std::uint8_t kNavy[3] = {30, 40, 70};
constexpr std::uint8_t kTeal[3] = {40, 120, 130};

// One sprite on a software surface of one colour, `ppu` pixels a unit, centred; a drawing that
// takes a sprite cache draws through it, as the board does.
template <typename Draw>
Pixels render(int width, int height, float ppu, Draw draw, const std::uint8_t (&background)[3] = kNavy) {
    Pixels out{width, height, {}};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, background[0], background[1], background[2], 255);
    SDL_RenderClear(renderer);
    Painter painter;
    painter.begin(renderer, false, surface);
    if constexpr (std::is_invocable_v<Draw, Painter&, SpriteCache&, const Affine2&>) {
        SpriteCache cache(renderer);
        // The map scales by ppu, turns y upside down and puts the origin in the middle: at 240
        // pixels a side and a ppu of 100, the point (0.5, 1) lands on pixel (170, 20).
        draw(painter, cache, Affine2{ppu, 0, 0, -ppu, width * 0.5f, height * 0.5f});
        // Flushed while the cache still exists, so that queued drawing which uses its images
        // reaches the renderer before they go. The flush after the block would come too late for
        // that.
        painter.flush();
    } else {
        draw(painter, Affine2{ppu, 0, 0, -ppu, width * 0.5f, height * 0.5f});
    }
    painter.flush();
    SDL_RenderPresent(renderer);
    // Copied before the surface is freed. The pitch of a surface with four bytes a pixel is four
    // times its width, so the tests can find a pixel at (y * width + x) * 4.
    out.rgba.assign(static_cast<const std::uint8_t*>(surface->pixels),
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(surface->pitch) * height);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// Gives null when the file cannot be read as JSON, so callers assert on the result before using
// it. The log lasts only for this call, and nothing checks what the reader writes to it.
std::shared_ptr<const assets::TubeSkin> readSkin(int n) {
    std::string why;
    const std::string file = std::string(WATERSORT_CONTENT_DIR) + "/skins/tube_" + std::to_string(n) + ".json";
    const auto json = board::readJsonFile(file, why);
    if (!json) return nullptr;
    platform::Log log;
    return assets::readTubeSkin(*json, file, log);
}

// Skin 1's glass, back then front, at two of the board's sizes, plain and dimmed.
Pixels skinOneGlass(const assets::SkinLook* skin) {
    struct View {
        int width, height;
        float ppu;
        Color tint;
    } views[] = {{80, 200, 90, {1, 1, 1, 1}}, {110, 280, 137, {0.6f, 0.6f, 0.6f, 1}}};
    // Only the bytes are gathered here, one view after the other: 80 * 200 * 4 = 64000, then 110 *
    // 280 * 4 = 123200. Width and height stay 0, as the two views have no common size.
    Pixels all;
    for (const View& v : views) {
        const Pixels one = render(v.width, v.height, v.ppu, [&](Painter& p, const Affine2& map) {
            // The glass size is written out and not taken from the skin, so the picture does not
            // follow a change to glassSize.
            const SpriteLook look{{0.62f, 1.86f}, v.tint, 0, nullptr, skin};
            // Back before front: the front is blended over what is already there, so swapping them
            // would change the picture.
            drawWorldSprite(p, "Tube/GlassBack/1", look, map);
            drawWorldSprite(p, "Tube/GlassFront/1", look, map);
        });
        all.rgba.insert(all.rgba.end(), one.rgba.begin(), one.rgba.end());
    }
    return all;
}

const std::string kReference = std::string(WATERSORT_FRONTEND_FIXTURES_DIR) + "/skin_1_glass.rgba";

TEST(SkinDrawing, SkinOneDrawsAsBeforeItsLookWasData) {
    const auto skin = readSkin(1);
    ASSERT_NE(skin, nullptr);
    const Pixels now = skinOneGlass(&skin->look);
    // With this variable set the stored picture is replaced by the current drawing before the
    // comparison, so such a run compares the drawing with itself; set it only when the look is
    // meant to change. The temporary stream closes at the end of the statement, so the read below
    // finds the whole file.
    if (std::getenv("WATERSORT_WRITE_SKIN_REFERENCE")) {
        std::ofstream(kReference, std::ios::binary).write(reinterpret_cast<const char*>(now.rgba.data()),
                                                          static_cast<std::streamsize>(now.rgba.size()));
    }
    std::ifstream in(kReference, std::ios::binary);
    const std::vector<std::uint8_t> before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is bare bytes without a header, so its length is the only sign that it was made
    // with other view sizes. The check is fatal because the loop below uses one index for both.
    ASSERT_EQ(before.size(), now.rgba.size());
    int worst = 0;
    long differing = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const int d = std::abs(int(before[i]) - int(now.rgba[i]));
        worst = std::max(worst, d);
        differing += d > 0;
    }
    // Each byte, alpha included, may be one level off. The number of differing channels is not
    // limited, only reported when this fails.
    EXPECT_LE(worst, 1) << differing << " channels differ";
}

std::vector<int> skinNumbers() { return assets::testing::shippedSkinNumbers(); }

// Even-odd rule: a ray from p towards greater x flips the answer at each edge it crosses. j trails
// i and starts at the last corner, so the closing edge is counted too. A horizontal edge fails the
// first condition, which keeps the division from having a zero divisor. An empty polygon gives
// false.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The closest horizontal distance between two tubes of one row, over every board layout.
float tubeSpacing() {
    std::string why;
    const auto layout = board::readJsonFile(std::string(WATERSORT_CONTENT_DIR) + "/layout.json", why);
    // Keeps this large value if no two tubes share a row.
    float spacing = 1e9f;
    for (const auto& format : (*layout)["levelPoseFormates"]) {
        const auto& poses = format["tubePoses"];
        // Each pair within a layout is looked at once. Tubes count as one row when their heights
        // differ by less than 0.5: 2.0 and 2.3 are compared, 2.0 and 2.6 are not.
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j)
                if (std::abs(poses[i][1].get<float>() - poses[j][1].get<float>()) < 0.5f)
                    spacing = std::min(spacing, std::abs(poses[i][0].get<float>() - poses[j][0].get<float>()));
    }
    return spacing;
}

TEST(SkinDrawing, EverySkinKeepsSkinOnesFootprintAndGoesRoundItsInterior) {
    const auto one = readSkin(1);
    ASSERT_NE(one, nullptr);
    const std::vector<int> numbers = skinNumbers();
    // Skins 1 to 36, none missing: the shop, the gift boxes and the progression box name them.
    ASSERT_EQ(numbers.size(), 36u);
    // The list must also be in ascending order, since a skin's place in it fixes the number
    // expected.
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
    const float spacing = tubeSpacing();
    for (const int n : numbers) {
        SCOPED_TRACE("skin " + std::to_string(n));
        const auto skin = readSkin(n);
        ASSERT_NE(skin, nullptr);
        const board::TubeShape& s = skin->shape;
        const board::TubeShape& o = one->shape;
        // Exact comparisons of floats, so a skin's file has to give the very numbers skin 1 has.
        // Only the computed area below gets a tolerance.
        EXPECT_TRUE(s.halfWidth == o.halfWidth && s.bottomY == o.bottomY && s.topY == o.topY &&
                    s.bottomRadius == o.bottomRadius && s.fullLineY == o.fullLineY);
        EXPECT_FLOAT_EQ(board::liquidArea(s, 4), board::liquidArea(o, 4));
        EXPECT_TRUE(skin->glassSize == one->glassSize);
        EXPECT_TRUE(skin->lipLeft == one->lipLeft && skin->lipRight == one->lipRight);
        EXPECT_TRUE(skin->fillPoints == one->fillPoints);
        EXPECT_EQ(skin->streams, one->streams);
        // The pour angles and timings are the animator's.
        ASSERT_EQ(skin->controller->states.size(), one->controller->states.size());
        // States are matched by position, so their order counts as well as their names.
        for (size_t i = 0; i < one->controller->states.size(); ++i) {
            const auto& a = skin->controller->states[i].clip;
            const auto& b = one->controller->states[i].clip;
            EXPECT_EQ(skin->controller->states[i].name, one->controller->states[i].name);
            EXPECT_EQ(a.duration, b.duration);
            // Fatal, because the next loop uses the first clip's channel count to index both.
            ASSERT_EQ(a.channels.size(), b.channels.size());
            for (size_t c = 0; c < a.channels.size(); ++c) EXPECT_TRUE(a.channels[c].keys == b.channels[c].keys);
        }
        // Drawn within the tube spacing and inside the room the sprite cache gives a glass.
        const Vec2 reach = skinReach(skin->look, skin->glassSize);
        // The reach is a part of the glass's size, measured from its centre to one side, hence the
        // factor 2. A glass 0.62 wide with a reach of 0.6 takes up 2 * 0.6 * 0.62 = 0.744 units.
        EXPECT_LE(2 * reach.x * skin->glassSize.x, spacing);
        EXPECT_LE(reach.x, 0.62f);
        EXPECT_LE(reach.y, 0.56f);
        // The glass's inner wall goes round the interior the liquid is drawn in.
        const Vec2 h = skin->glassSize * 0.5f;
        const std::vector<Vec2> wall = skinOutline(skin->look, h, 0.05f * h.x);
        // Tests the interior's points one by one; a single one on the wrong side of the wall
        // fails, and the message gives its position.
        for (const Vec2 p : s.interior()) EXPECT_TRUE(inside(wall, p)) << p.x << ", " << p.y;
    }
}

TEST(SkinDrawing, EverySkinDrawsInsideItsDamageBox) {
    // At 100 pixels a unit the surface shows 1.2 units either way from the centre. A skin's box
    // must be smaller than that, or there are no pixels outside it to count.
    constexpr int kSide = 240;
    constexpr float kPpu = 100;
    for (const int n : skinNumbers()) {
        SCOPED_TRACE("skin " + std::to_string(n));
        const auto skin = readSkin(n);
        ASSERT_NE(skin, nullptr);
        const Pixels drawn = render(kSide, kSide, kPpu, [&](Painter& p, const Affine2& map) {
            const SpriteLook look{skin->glassSize, {1, 1, 1, 1}, 0, nullptr, &skin->look};
            drawWorldSprite(p, "Tube/GlassBack/" + std::to_string(n), look, map);
            drawWorldSprite(p, "Tube/GlassFront/" + std::to_string(n), look, map);
            // A sheen halfway across, as its glint peaks.
            const SpriteLook lit{skin->glassSize, {1, 1, 1, 1},
                                 static_cast<float>(assets::KeyGlint::kFirstDim + 0.5 * assets::KeyGlint::kPulse), nullptr,
                                 &skin->look};
            drawWorldSprite(p, "Tube/Sheen/" + std::to_string(n), lit, map);
        }, kTeal);
        // Set WATERSORT_TEST_SHOTS to a folder to look at each skin alone.
        if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS")) {
            writePng(std::string(dir) + "/skin_alone_" + std::to_string(n) + ".png", kSide, kSide, drawn.rgba);
            // The same glass through the sprite cache and without the sheen, only to be looked at
            // beside the direct drawing; nothing compares the two.
            const Pixels viaCache = render(kSide, kSide, kPpu, [&](Painter& p, SpriteCache& cache, const Affine2& map) {
                const SpriteLook look{skin->glassSize, {1, 1, 1, 1}, 0, nullptr, &skin->look};
                cache.draw(p, "Tube/GlassBack/" + std::to_string(n), look, map);
                cache.draw(p, "Tube/GlassFront/" + std::to_string(n), look, map);
            }, kTeal);
            writePng(std::string(dir) + "/skin_cached_" + std::to_string(n) + ".png", kSide, kSide, viaCache.rgba);
        }
        // Half the box in pixels is reach times size times kPpu, plus 1.5: a reach of 0.5 on a
        // glass 0.62 wide gives 31 + 1.5 = 32.5.
        const Vec2 reach = skinReach(skin->look, skin->glassSize);
        // The box as the world renderer takes it, before its fringe; a soft edge may take a pixel.
        const float hx = reach.x * skin->glassSize.x * kPpu + 1.5f, hy = reach.y * skin->glassSize.y * kPpu + 1.5f;
        long outside = 0, changed = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const std::uint8_t* px = &drawn.rgba[(static_cast<size_t>(y) * kSide + x) * 4];
                const bool same = px[0] == kTeal[0] && px[1] == kTeal[1] && px[2] == kTeal[2];
                changed += !same;
                // Measured from pixel centres, which treats both sides alike: columns 0 and 239
                // are each 119.5 from the middle.
                const float dx = std::abs(x + 0.5f - kSide * 0.5f), dy = std::abs(y + 0.5f - kSide * 0.5f);
                if (!same && (dx > hx || dy > hy)) ++outside;
            }
        // A skin that drew nothing would have nothing outside its box either, so some drawing is
        // required.
        EXPECT_GT(changed, 1000);
        EXPECT_EQ(outside, 0);
    }
}

// A sheen draws only in the strip it says it covers, at every moment of its pulse: the world
// redraws that strip alone, so a stroke outside it would stay on screen.
TEST(SkinDrawing, ASheenDrawsOnlyInTheStripItCovers) {
    constexpr int kSide = 240;
    constexpr float kPpu = 100;
    for (const int n : skinNumbers()) {
        const auto skin = readSkin(n);
        ASSERT_NE(skin, nullptr);
        // A skin whose sheen colour has no alpha has no sheen to check.
        if (skin->look.sheen.a <= 0) continue;
        SCOPED_TRACE("skin " + std::to_string(n));
        for (int step = 0; step <= 10; ++step) {
            // The steps go from 2 % to 98 % of the pulse, as 0.02 + 0.096 * 10 = 0.98, so the
            // moments tested come close to both ends without touching them.
            const float seconds =
                static_cast<float>(assets::KeyGlint::kFirstDim + assets::KeyGlint::kPulse * (0.02 + 0.096 * step));
            const Pixels drawn = render(kSide, kSide, kPpu, [&](Painter& p, const Affine2& map) {
                const SpriteLook look{skin->glassSize, {1, 1, 1, 1}, seconds, nullptr, &skin->look};
                drawWorldSprite(p, "Tube/Sheen/" + std::to_string(n), look, map);
            });
            float low = 0, high = 0;
            const bool shows = sheenSpan(skin->look, seconds, low, high);
            long changed = 0, outside = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const std::uint8_t* px = &drawn.rgba[(static_cast<size_t>(y) * kSide + x) * 4];
                    if (px[0] == kNavy[0] && px[1] == kNavy[1] && px[2] == kNavy[2]) continue;
                    ++changed;
                    // The pixel's height as a part of half the glass, 0 at the centre and 1 at the
                    // top, the measure low and high are compared in. A glass 1.86 high has 93
                    // pixels to a half, so row 26 gives (120 - 26.5) / 93, about 1.005.
                    const float v = (kSide * 0.5f - (y + 0.5f)) / (kPpu * skin->glassSize.y * 0.5f);
                    // A pixel and a half in the same measure, about 0.016 for that glass, for soft
                    // edges.
                    const float slack = 1.5f / (kPpu * skin->glassSize.y * 0.5f);
                    // When sheenSpan reports that nothing shows there is no strip, so each changed
                    // pixel counts as outside.
                    if (!shows || v < low - slack || v > high + slack) ++outside;
                }
            EXPECT_EQ(outside, 0) << "step " << step;
            // Near the ends of the pulse there may be little to see, so drawing is demanded only
            // of the steps between.
            if (step > 0 && step < 10) EXPECT_GT(changed, 100) << "step " << step;
        }
    }
}

// Where the preview's luminance changes by more than a fixed step to the next pixel across or down.
std::vector<bool> edgeMap(const Pixels& image) {
    // The weights add up to 1, so the result stays between 0 and 255 like the channels.
    const auto luma = [&](int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    };
    // The last row and column stay false, having no next pixel to compare with. The map still has
    // the image's full size, so two maps can be compared index by index.
    std::vector<bool> edges(static_cast<size_t>(image.width) * image.height, false);
    for (int y = 0; y + 1 < image.height; ++y)
        for (int x = 0; x + 1 < image.width; ++x) {
            const float gx = luma(x + 1, y) - luma(x, y), gy = luma(x, y + 1) - luma(x, y);
            // The steps across and down count together: 9 and 9 make about 12.7, which is an edge
            // although neither is over 12 alone.
            edges[static_cast<size_t>(y) * image.width + x] = std::hypot(gx, gy) > 12.0f;
        }
    return edges;
}

// How many of the preview's pixels fall in each of 4 x 4 x 4 colour bins, as parts of the whole.
std::vector<float> colourHistogram(const Pixels& image) {
    std::vector<float> bins(64, 0);
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        // The top two bits of each channel choose the bin: (200, 100, 30) gives 3, 1 and 0, so bin
        // 3 * 16 + 1 * 4 + 0 = 52. Adding 1 / count for each pixel makes the bins sum to about 1,
        // whatever the image's size.
        bins[static_cast<size_t>((p[0] >> 6) * 16 + (p[1] >> 6) * 4 + (p[2] >> 6))] += 1.0f / static_cast<float>(count);
    }
    return bins;
}

TEST(SkinDrawing, AnyTwoShopPreviewsDifferByShape) {
    constexpr int kWidth = 150, kHeight = 220;  // a shop cell
    std::vector<int> numbers;
    std::vector<std::vector<bool>> edges;
    std::vector<std::vector<float>> histograms;
    for (const int n : skinNumbers()) {
        const auto skin = readSkin(n);
        ASSERT_NE(skin, nullptr);
        char name[32];
        std::snprintf(name, sizeof name, "ShopBottles/%03d", n);
        int number = 0;
        ASSERT_TRUE(isSkinPreview(name, number));
        EXPECT_EQ(number, n);
        // The map is left unused: a preview is placed by its rect, in pixels from the top left
        // corner.
        const Pixels preview = render(kWidth, kHeight, 1, [&](Painter& p, const Affine2&) {
            drawSkinPreview(p, *skin, SDL_FRect{0, 0, kWidth, kHeight}, {1, 1, 1, 1}, previewPortions());
        });
        if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS"))
            writePng(std::string(dir) + "/preview_" + std::to_string(n) + ".png", kWidth, kHeight, preview.rgba);
        // The three lists grow together, so one index means the same skin in each. A failed
        // assertion above leaves the test before they could get out of step.
        numbers.push_back(n);
        edges.push_back(edgeMap(preview));
        histograms.push_back(colourHistogram(preview));
    }
    // The colours differ too: the histograms' distance (the sum of the bins' differences) of
    // any two is over a fixed floor.
    constexpr float kColourFloor = 0.01f;
    // The largest distance two histograms that each sum to 1 can have, so it serves as the
    // starting minimum.
    float nearest = 2;
    std::string nearestPair;
    for (size_t a = 0; a < histograms.size(); ++a)
        for (size_t b = a + 1; b < histograms.size(); ++b) {
            // A pixel in another bin counts twice, where it is lacking and where it is extra: half
            // a percent of the pixels moved gives 0.01, which is the floor and not yet over it.
            float distance = 0;
            for (size_t i = 0; i < histograms[a].size(); ++i) distance += std::abs(histograms[a][i] - histograms[b][i]);
            EXPECT_GT(distance, kColourFloor) << "skins " << numbers[a] << " and " << numbers[b];
            if (distance < nearest) {
                nearest = distance;
                nearestPair = std::to_string(numbers[a]) + " and " + std::to_string(numbers[b]);
            }
        }
    std::printf("closest colours: skins %s, histograms %.4f apart\n", nearestPair.c_str(), nearest);
    float closest = 1;
    std::string pair;
    for (size_t a = 0; a < edges.size(); ++a)
        for (size_t b = a + 1; b < edges.size(); ++b) {
            long differ = 0;
            for (size_t i = 0; i < edges[a].size(); ++i) differ += edges[a][i] != edges[b][i];
            const float part = static_cast<float>(differ) / static_cast<float>(edges[a].size());
            // Of a preview's 150 * 220 = 33000 pixels, at least 990 must be an edge in one and not
            // in the other.
            EXPECT_GE(part, 0.03f) << "skins " << numbers[a] << " and " << numbers[b];
            if (part < closest) {
                closest = part;
                pair = std::to_string(numbers[a]) + " and " + std::to_string(numbers[b]);
            }
        }
    // The edges: a luminance step over 12 to the next pixel; any two previews differ in 3 % of them.
    std::printf("closest previews: skins %s, %.1f %% of the pixels apart\n", pair.c_str(), closest * 100);
}

TEST(SkinDrawing, TheInterfaceDrawsAShopPreviewByNameAndAStandInForASkinThereIsNot) {
    board::testing::BoardWorld world;
    world.setScreenSize(540, 1170);
    platform::GameObject& canvas = world.scene().createObject("ShopCanvas");
    canvas.addComponent<platform::Canvas>().sortingOrder = 100;
    const float scale = platform::canvasScale({540, 1170});
    // The cells are 300 wide and start 320 apart, so they do not overlap and each can be sampled
    // alone. Number 099 lies beyond the shipped skins, which end at 36.
    struct Cell {
        const char* sprite;
        float x;
    } cells[] = {{"ShopBottles/003", 100}, {"ShopBottles/010", 420}, {"ShopBottles/099", 740}};
    for (const Cell& c : cells) {
        platform::GameObject& cell = world.scene().createObject(c.sprite, &canvas);
        auto& rt = cell.addComponent<platform::RectTransform>();
        // All at the lower left, so that anchoredPosition is the corner the samples below are
        // measured from.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {c.x, 1200};
        rt.sizeDelta = {300, 440};
        cell.addComponent<platform::Image>().sprite = c.sprite;
    }
    world.stepFrames(1);
    OffscreenRenderer offscreen(540, 1170, world.engine().log());
    const Image shot = offscreen.capture(world.engine());
    if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS"))
        writePng(std::string(dir) + "/shop_cells.png", shot.width, shot.height, shot.rgba);
    // A cell's card just inside its corner, and the cells' middles, where the glasses stand.
    const auto pixel = [&](float x, float y) {
        // From canvas units with y going up to image pixels with rows going down: height 0 falls
        // on row 1169.
        return shot.at(static_cast<int>(x * scale), 1170 - 1 - static_cast<int>(y * scale));
    };
    // The cell's top is at 1640, so this point lies 20 units in from its left side and 20 below
    // its top.
    const auto card = pixel(cells[0].x + 20, 1200 + 420);
    EXPECT_NEAR(card[0], 34, 3);
    EXPECT_NEAR(card[1], 52, 3);
    EXPECT_NEAR(card[2], 86, 3);
    // Every fourth unit makes 110 rows of 75, so 8250 places are compared, each at the same offset
    // in both cells.
    long differ = 0;
    for (int dy = 0; dy < 440; dy += 4)
        for (int dx = 0; dx < 300; dx += 4)
            differ += pixel(cells[0].x + dx, 1200 + dy) != pixel(cells[1].x + dx, 1200 + dy);
    EXPECT_GT(differ, 100) << "two skins, two pictures";
    EXPECT_FALSE(world.log().contains("UI sprite unknown=>ShopBottles/003"));
    // The log tells a known name from an unknown one: the existing skin must leave no such line,
    // the other must leave one.
    EXPECT_TRUE(world.log().contains("UI sprite unknown=>ShopBottles/099"));
}

}  // namespace
}  // namespace frontend
