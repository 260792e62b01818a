// The background theme: a chosen one is drawn at once at its alpha over its backdrop (theme 1 is the
// backdrop alone), and it covers the view at any camera size and screen shape (the stored theme at start: tests/board/themes_test.cpp).
#include <gtest/gtest.h>

#include <cmath>

#include "board/main_manager.h"
#include "board/themes.h"
#include "economy/theme_fit.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace economy {
namespace {

using board::testing::BoardWorld;

const platform::SpriteRenderer& background(BoardWorld& world) {
    return *world.scene().find("Background")->getComponent<platform::SpriteRenderer>();
}

TEST(ThemeFit, AChosenThemeIsDrawnAtOnce) {
    BoardWorld world;
    board::MainManager::instance()->NewItemUsing(board::MainManager::kThemeCategory, 3);
    EXPECT_EQ(background(world).sprite, "Background/Theme_3");
    EXPECT_EQ(world.engine().prefs().getIntList("PickedItemNum"), (std::vector<int>{1, 3}));
}

TEST(ThemeFit, ThePlainThemeHidesTheBackgroundTheRestShowAtTheirAlphaOverTheirOwnBackdrop) {
    struct Case {
        int theme;
        bool shown;
        int alphaByte;
    } cases[] = {{1, false, 0}, {2, true, 14}, {9, true, 14}, {10, true, 100}, {18, true, 100}};
    BoardWorld world;
    const auto themes = board::loadThemes(world.engine().resources());
    ThemeFit& fit = *world.ui().gameObject().getComponent<ThemeFit>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        fit.SetBgTheme(c.theme);
        const platform::SpriteRenderer& sprite = background(world);
        EXPECT_EQ(sprite.sprite, board::themeSprite(c.theme));
        EXPECT_EQ(sprite.visible, c.shown);
        if (c.shown) EXPECT_EQ(std::lround(sprite.color.a * 255), c.alphaByte);
        EXPECT_EQ(sprite.color.r, 1);
        EXPECT_EQ(sprite.color.g, 1);
        EXPECT_EQ(sprite.color.b, 1);
        EXPECT_EQ(platform::Camera::main(world.scene())->backgroundColor(), themes->look(c.theme).backdrop);
    }
    // Backdrops differ from theme to theme, so the camera's colour really follows.
    EXPECT_NE(themes->look(9).backdrop, themes->look(10).backdrop);
    // A chosen theme goes the same way, and back to a shown one.
    board::MainManager::instance()->NewItemUsing(board::MainManager::kThemeCategory, 1);
    EXPECT_FALSE(background(world).visible);
    board::MainManager::instance()->NewItemUsing(board::MainManager::kThemeCategory, 12);
    EXPECT_TRUE(background(world).visible);
    EXPECT_EQ(platform::Camera::main(world.scene())->backgroundColor(), themes->look(12).backdrop);
}

TEST(ThemeFit, TheStoredThemesBackdropIsSetFromTheStart) {
    BoardWorld world;
    world.engine().prefs().setIntList("PickedItemNum", {1, 15});
    world.engine().prefs().setInt("Theme15", 0);  // owned, as a theme in use is
    world.restart();
    const auto themes = board::loadThemes(world.engine().resources());
    EXPECT_EQ(platform::Camera::main(world.scene())->backgroundColor(), themes->look(15).backdrop);
    EXPECT_EQ(std::lround(background(world).color.a * 255), 100);
}

TEST(ThemeFit, TheThemeCoversTheViewAtAnySizeAndShape) {
    struct Case {
        float width, height, cameraSize;
    } cases[] = {{1125, 2436, 10}, {1080, 1920, 10}, {1920, 1080, 8}, {1125, 2436, 14}};
    for (const Case& c : cases) {
        BoardWorld world;
        world.setScreenSize(c.width, c.height);
        ThemeFit& fit = *world.ui().gameObject().getComponent<ThemeFit>();
        fit.SetThemeScale(c.cameraSize);
        const platform::SpriteRenderer& sprite = background(world);
        const platform::Vec3 scale = fit.bgTheme->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, scale.y) << "keeps its aspect";
        const float viewHeight = 2 * c.cameraSize;
        const float viewWidth = viewHeight * c.width / c.height;
        EXPECT_GE(sprite.size.y * scale.y, viewHeight - 1e-3f);
        EXPECT_GE(sprite.size.x * scale.x, viewWidth - 1e-3f);
        // Covering, not more: one side fits exactly.
        EXPECT_TRUE(std::abs(sprite.size.y * scale.y - viewHeight) < 1e-3f ||
                    std::abs(sprite.size.x * scale.x - viewWidth) < 1e-3f);
    }
}

}  // namespace
}  // namespace economy
