// Choosing a skin or a theme: stored once, then the level restarts with the skin's tubes or the
// background takes the theme; choosing what is in use does nothing.
#include <gtest/gtest.h>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;

// Restarting replaces the object held by currLvlObj, so its address tells whether the level was
// rebuilt: the same address means nothing happened, a different one means a restart. The saved
// pointers are only compared, not followed, since a restart drops the object they name.
TEST(NewItemUsing, ASkinInUseChangesNothingAnotherRestartsTheLevel) {
    BoardWorld world;
    ASSERT_TRUE(world.playStoredLevel());
    MainManager& main = *MainManager::instance();
    const platform::GameObject* board = world.game().currLvlObj.get();
    main.NewItemUsing(MainManager::kTubeCategory, MainManager::pickedItemNum[0]);
    EXPECT_EQ(world.game().currLvlObj.get(), board) << "the skin in use";
    main.NewItemUsing(MainManager::kTubeCategory, 3);
    // The stored list has one entry per category: place 0 holds the tube skin, place 1 the theme.
    EXPECT_EQ(world.engine().prefs().getIntList("PickedItemNum").at(0), 3);
    EXPECT_NE(world.game().currLvlObj.get(), board) << "the level restarts";
    EXPECT_FALSE(world.log().contains("Tube_Template/Tube_3")) << "skin 3 has its template";
    const platform::GameObject* skinThree = world.game().currLvlObj.get();
    // A skin number with no template still restarts the level; the path in the log is what shows
    // that the fallback was taken.
    main.NewItemUsing(MainManager::kTubeCategory, 99);
    EXPECT_NE(world.game().currLvlObj.get(), skinThree) << "the level restarts";
    EXPECT_TRUE(world.log().contains("Tube_Template/Tube_99")) << "a skin without its template falls back";
}

TEST(NewItemUsing, AThemeRedrawsTheBackgroundAndAnUnknownOneIsRefused) {
    BoardWorld world;
    MainManager& main = *MainManager::instance();
    // Looks the sprite up afresh at each call, so every check sees the background as the last
    // choice left it.
    const auto background = [&] {
        return world.scene().find("Background")->getComponent<platform::SpriteRenderer>()->sprite;
    };
    main.NewItemUsing(MainManager::kThemeCategory, 4);
    EXPECT_EQ(background(), "Background/Theme_4");
    EXPECT_EQ(world.engine().prefs().getIntList("PickedItemNum").at(1), 4);
    main.NewItemUsing(MainManager::kThemeCategory, 99);
    EXPECT_EQ(background(), "Background/Theme_4");
    EXPECT_TRUE(world.log().contains("Theme not found=>99"));
}

}  // namespace
}  // namespace board
