// A panel of a layer above the game flow joins the coordinator's list the way the economy's
// panels do (one registration, no change to the coordinator): built at once, its button bound,
// on top once opened, closed by Esc, told when a level ends.
#include <gtest/gtest.h>

#include "chest_test_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "support/board_world.h"

namespace economy::testing {
namespace {

using board::testing::BoardWorld;
using board::testing::preset;

TEST(EconomyPanel, APanelAddedFromAboveIsBuiltListedAndClosedByEsc) {
    BoardWorld world;
    world.play(preset({{1, 2, 2}, {2, 1, 1}, {}, {}}, 2));
    ChestTestPanel& panel = world.ui().addPanel<ChestTestPanel>();
    ASSERT_NE(panel.chestTestPanel, nullptr) << "built at once: the coordinator is awake";
    EXPECT_EQ(world.ui().find<ChestTestPanel>(), &panel);

    panel.open();
    world.stepFrames(1);
    ASSERT_EQ(world.ui().topPanel(), &panel) << "opened last, over the gameplay panel";
    world.pressKey(platform::Key::Escape);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_NE(world.ui().topPanel(), &panel);
    EXPECT_TRUE(flow::UIManager::isGameplaying) << "the Esc was the panel's, not a pause";

    panel.open();
    world.stepFrames(1);
    ASSERT_TRUE(world.pressWidget("chestTestCloseBtn"));
    EXPECT_FALSE(panel.isOpen()) << "its handler was registered with it";

    world.ui().GameLose();
    EXPECT_EQ(panel.levelsEnded, 1) << "told when the level ends";
}

}  // namespace
}  // namespace economy::testing
