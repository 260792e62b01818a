// The themes as the game shows them (the board's alpha rule over each theme's backdrop, drawn
// from the shipped file): every layer kind draws, a faded theme is laid over its backdrop as one
// sheet, no two themes look alike, and no liquid is lost against any theme.
#include "frontend/sdl/theme_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/content_copy.h"
#include "board/colors.h"
#include "board/content_files.h"
#include "board/themes.h"
#include "economy/theme_fit.h"
#include "frontend/sdl/offscreen.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "support/board_world.h"

namespace frontend {
namespace {

using board::testing::BoardWorld;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

// The background alone: everything but the camera and the background put away.
void backgroundOnly(BoardWorld& world) {
    world.setScreenSize(kWidth, kHeight);
    platform::Scene& scene = world.scene();
    for (int i = 0; i < scene.rootCount(); ++i) {
        platform::GameObject& root = scene.root(i);
        if (root.name() != "Main Camera" && root.name() != "Background" && root.name() != "UIManager")
            root.setActive(false);
    }
    world.ui().gameObject().setActive(true);
    if (platform::GameObject* canvas = scene.find("Canvas")) canvas->setActive(false);
}

// Each shipped theme as the game sets it.
std::vector<Image> everyTheme(BoardWorld& world) {
    backgroundOnly(world);
    economy::ThemeFit& fit = *world.ui().gameObject().getComponent<economy::ThemeFit>();
    OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    EXPECT_TRUE(offscreen.ok());
    std::vector<Image> images;
    for (int theme = 1; theme <= board::loadThemes(world.engine().resources())->count(); ++theme) {
        fit.SetBgTheme(theme);
        images.push_back(offscreen.capture(world.engine()));
    }
    return images;
}

// CIE L*a*b* of an sRGB colour (D65), for a distance the eye agrees with.
struct Lab {
    double l, a, b;
};
Lab lab(double r, double g, double b) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    r = linear(r), g = linear(g), b = linear(b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(Lab p, Lab q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

TEST(ThemeDrawing, EveryLayerKindDrawsItsShapes) {
    // One theme per kind over the same plain gradient, drawn opaque: each must change the picture.
    std::string themes = R"({"themes": [{"name": "Base", "backdrop": "#202020", "gradient": ["#303040", "#101018"]})";
    for (const char* kind : board::kThemeShapeNames)
        themes += std::string(R"(, {"name": ")") + kind + R"(", "backdrop": "#202020", "gradient": ["#303040", "#101018"],
                   "layers": [{"kind": ")" + kind + R"(", "color": "#FFE080", "count": 12, "size": 0.06, "seed": 1}]})";
    themes += "]}";
    const assets::testing::ContentCopy content;
    content.write("themes.json", themes);
    BoardWorld world(true, content.dir());
    backgroundOnly(world);
    platform::SpriteRenderer& background = *world.scene().find("Background")->getComponent<platform::SpriteRenderer>();
    background.visible = true;
    background.color.a = 1;
    OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    background.sprite = board::themeSprite(1);
    const Image base = offscreen.capture(world.engine());
    for (size_t k = 0; k < std::size(board::kThemeShapeNames); ++k) {
        SCOPED_TRACE(board::kThemeShapeNames[k]);
        background.sprite = board::themeSprite(static_cast<int>(k) + 2);
        const Image drawn = offscreen.capture(world.engine());
        long changed = 0;
        for (size_t i = 0; i < drawn.rgba.size(); i += 4)
            changed += std::abs(int(drawn.rgba[i]) - int(base.rgba[i])) + std::abs(int(drawn.rgba[i + 1]) - int(base.rgba[i + 1])) > 24;
        // At least half a percent of the view carries the layer's shapes (a dozen small stars).
        EXPECT_GT(changed, kWidth * kHeight / 200) << changed;
    }
    EXPECT_EQ(world.log().count("Themes unusable"), 0);
}

TEST(ThemeDrawing, AFadedThemeIsLaidOverItsBackdropAsOneSheet) {
    // As the engine shows a faded sprite: backdrop * (1 - alpha) + the opaque drawing * alpha at
    // every pixel, overlapping shapes included (shape by shape, overlaps would show through).
    BoardWorld world;
    backgroundOnly(world);
    economy::ThemeFit& fit = *world.ui().gameObject().getComponent<economy::ThemeFit>();
    platform::SpriteRenderer& background = *world.scene().find("Background")->getComponent<platform::SpriteRenderer>();
    OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    const auto themes = board::loadThemes(world.engine().resources());
    for (const int theme : {5, 12, 17}) {
        SCOPED_TRACE(theme);
        fit.SetBgTheme(theme);
        const float alpha = background.color.a;
        const Image faded = offscreen.capture(world.engine());
        background.color.a = 1;
        const Image opaque = offscreen.capture(world.engine());
        const platform::Color backdrop = themes->look(theme).backdrop;
        int worst = 0;
        for (size_t i = 0; i < faded.rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) {
                const float under = c == 0 ? backdrop.r : c == 1 ? backdrop.g : backdrop.b;
                const float expected = under * 255 * (1 - alpha) + float(opaque.rgba[i + c]) * alpha;
                worst = std::max(worst, int(std::lround(std::abs(expected - float(faded.rgba[i + c])))));
            }
        // The blend's arithmetic rounds down twice (the fade, then the copy): a few levels.
        EXPECT_LE(worst, 4);
    }
}

TEST(ThemeDrawing, NoTwoThemesLookAlike) {
    BoardWorld world;
    const std::vector<Image> images = everyTheme(world);
    ASSERT_EQ(images.size(), 18u);
    // The mean RGB distance per pixel, 0..441: at 12 two faint themes' backdrops alone tell apart.
    constexpr double kThreshold = 12;
    double closest = 1e9;
    size_t first = 0, second = 0;
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b) {
            double sum = 0;
            for (size_t i = 0; i < images[a].rgba.size(); i += 4)
                sum += std::hypot(double(images[a].rgba[i]) - images[b].rgba[i],
                                  double(images[a].rgba[i + 1]) - images[b].rgba[i + 1],
                                  double(images[a].rgba[i + 2]) - images[b].rgba[i + 2]);
            const double mean = sum / (images[a].rgba.size() / 4);
            EXPECT_GT(mean, kThreshold) << "themes " << a + 1 << " and " << b + 1;
            if (mean < closest) closest = mean, first = a + 1, second = b + 1;
        }
    std::printf("closest themes: %zu and %zu, mean distance %.1f\n", first, second, closest);
}

TEST(ThemeDrawing, EveryLiquidStandsClearOfEveryThemeAsDrawn) {
    BoardWorld world;
    const std::vector<Image> images = everyTheme(world);
    ASSERT_EQ(images.size(), 18u);
    // CIE76 distance between a liquid and the background behind it, sampled on a grid over the
    // view: at 20 two colours are plainly different at a glance, even when the hue is alike.
    constexpr double kThreshold = 20;
    double worst = 1e9;
    int worstTheme = 0, worstColor = 0;
    std::array<std::uint8_t, 4> worstPixel{};
    for (size_t t = 0; t < images.size(); ++t)
        for (int color = 1; color <= board::kColorCount; ++color) {
            const platform::Color liquid = board::Colors::GetColor(color);
            const Lab water = lab(liquid.r, liquid.g, liquid.b);
            for (int gy = 1; gy < 12; ++gy)
                for (int gx = 1; gx < 6; ++gx) {
                    const auto pixel = images[t].at(gx * kWidth / 6, gy * kHeight / 12);
                    const double d = deltaE(water, lab(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0));
                    if (d < worst) worst = d, worstTheme = static_cast<int>(t) + 1, worstColor = color, worstPixel = pixel;
                }
        }
    std::printf("worst contrast: theme %d (%d, %d, %d there) against liquid %d, delta E %.1f\n", worstTheme,
                worstPixel[0], worstPixel[1], worstPixel[2], worstColor, worst);
    EXPECT_GE(worst, kThreshold) << "theme " << worstTheme << ", liquid " << worstColor;
}

}  // namespace
}  // namespace frontend
