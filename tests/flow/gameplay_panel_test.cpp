// The gameplay panel's limits and texts per mode, as a level starts and pours count.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;

// Starts small levels and checks what the panel shows as moves are used up: the limit and its
// texts, the stars, and the single loss. The limit comes from the last number given to preset:
// Classic allows four times that number, mode 3 the number itself, so 5 gives 20 and 5. Classic
// counts the moves made upwards, mode 3 the moves left downwards. Mode and move count are static,
// so the tests set them directly, the mode before play and the count after it.
TEST(GameplayPanel, EachModeSetsItsLimitAndText) {
    struct Case {
        int mode;
        float totalMoves;
        const char* label;
        const char* moves;
        bool starBar;
    } cases[] = {
        {1, 20, "经典模式: 1", "移动次数: 0", true},
        {3, 5, "困难模式: 1", "左侧移动次数: 5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BoardWorld world;
        GameManager::currModeNum = c.mode;
        GameManager::currMode = static_cast<CurrMode>(c.mode - 1);
        world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2, 5));
        flow::GameplayPanel& ui = world.ui().panel<flow::GameplayPanel>();
        EXPECT_EQ(flow::UIManager::totalMoves, c.totalMoves);
        EXPECT_EQ(ui.modeText->text(), c.label);
        EXPECT_EQ(ui.movesText->text(), c.moves);
        EXPECT_EQ(ui.starFillbar->gameObject().parent()->activeSelf(), c.starBar);
        world.pour(0, 2);
        EXPECT_EQ(flow::UIManager::movesUsed, 1);
        EXPECT_EQ(ui.movesText->text(), c.mode == 1 ? "移动次数: 1" : "左侧移动次数: 4");
    }
}

TEST(GameplayPanel, ClassicStarsGreyAsMovesPassTheirThresholds) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2, 2));  // thresholds 2, 4, 6 of a limit of 8
    flow::GameplayPanel& ui = world.ui().panel<flow::GameplayPanel>();
    // No pour happens here, so the panel has to be told to redraw. Three moves are past the first
    // threshold, 2, but not the second, 4; the 7 below is past the last one, 6.
    flow::UIManager::movesUsed = 3;
    ui.SetStarBarAndText();
    EXPECT_EQ(ui.threeStar->sprite, ui.greyStar);
    EXPECT_EQ(ui.twoStar->sprite, ui.goldenStar);
    flow::UIManager::movesUsed = 7;
    ui.SetStarBarAndText();
    EXPECT_EQ(ui.oneStar->sprite, ui.greyStar);
    // The bar moves to its new length over some frames, so it is read after a pause: 7 of 8 moves
    // used leave 1/8.
    world.advanceSeconds(0.6);
    EXPECT_NEAR(ui.starFillbar->fillAmount(), 1.0f / 8, 1e-4);
}

TEST(GameplayPanel, ALossEndsPlayOnceWithItsSound) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2, 1));  // Hard-like: one move in Classic is four
    flow::UIManager::movesUsed = 3;
    world.pour(0, 2);  // the fourth pour reaches the limit and does not win
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(flow::UIManager::isGameplaying);
    EXPECT_EQ(world.audio().oneShotCount("GameLose"), 1);
    // Play has already ended, so a second call must not play the sound again.
    world.ui().GameLose();
    EXPECT_EQ(world.audio().oneShotCount("GameLose"), 1);
}

}  // namespace
}  // namespace board
