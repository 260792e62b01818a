// The background theme: a chosen one is drawn at once, and it covers the view at any camera size
// and screen shape (the stored theme at start: tests/board/themes_test.cpp).
#include <gtest/gtest.h>

#include "board/main_manager.h"
#include "economy/theme_fit.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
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
