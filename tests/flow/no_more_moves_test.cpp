// The no-more-moves panel belongs to the board that ran out of moves.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;

TEST(NoMoreMoves, TheDeadEndOfOneBoardDoesNotShowOnTheNextBoard) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2}}, 3));
    world.pour(0, 1);  // [[1],[2,2]]: nothing left to pour
    ASSERT_TRUE(world.settle());
    ASSERT_TRUE(world.ui().panel<flow::GameplayPanel>().gpNmmTxt && world.ui().panel<flow::GameplayPanel>().gpNmmTxt->activeSelf());
    ASSERT_NE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel, nullptr);

    // A new board before the panel came up (a skip, a restart).
    world.play(preset({{1, 2}, {1, 2}, {}, {}}, 2));
    world.advanceSeconds(2.5);
    EXPECT_FALSE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel->activeSelf());
    world.tapTube(0);
    EXPECT_EQ(world.tube(0).tubeStage, TubeStage::Sending) << "the new board must take taps";
}

TEST(NoMoreMoves, TheDeadEndShowsThePanelAfterTwoSeconds) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2}}, 3));
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    ASSERT_NE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel, nullptr);
    EXPECT_FALSE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel->activeSelf());
    world.advanceSeconds(2.1);
    EXPECT_TRUE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel->activeSelf());
}

}  // namespace
}  // namespace board
