// Undo as the player uses it: the latest pour comes back at once, twenty at most, never while
// liquid still flows.
#include <gtest/gtest.h>

#include "board/tube_data.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;

bool undo(BoardWorld& world) {
    bool result = false;
    world.game().Record_Redo([&](bool ok) { result = ok; });
    return result;
}

TEST(UndoScenario, APourComesBackAndItsMoveIsGivenBack) {
    BoardWorld world;
    world.play(preset({{1, 3, 3, 3}, {}, {1, 1, 1}, {}}, 2));
    EXPECT_FALSE(undo(world));  // nothing to take back
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(flow::UIManager::movesUsed, 1);
    EXPECT_TRUE(undo(world));
    EXPECT_EQ(world.describeBoard(), "[[1,3,3,3],[],[1,1,1],[]]");
    EXPECT_EQ(flow::UIManager::movesUsed, 0);
    world.stepFrames();
    EXPECT_EQ(world.tube(0).data->anim->currentState(), "Start_4");  // jumps, no pour animation
    EXPECT_EQ(world.tube(1).data->anim->currentState(), "Start_0");
    EXPECT_FALSE(undo(world));  // history empty again
}

TEST(UndoScenario, RefusedWhileLiquidFlowsAndAfterTheLevelEnded) {
    BoardWorld world;
    world.play(preset({{1, 3, 3, 3}, {}, {1, 1, 1}, {}}, 2));
    world.pour(0, 1);
    world.stepUntil([&] { return world.tube(1).filledColors > 0; });
    EXPECT_FALSE(undo(world));
    ASSERT_TRUE(world.settle());
    flow::UIManager::isGameplaying = false;
    EXPECT_FALSE(undo(world));
}

// Pours joined into one tube: the shared fill can end while a sender still drains. An undo then
// would set that sender upright under its routine and leave it tilted for good. The join comes a
// little later each round until the fill overtakes a sender.
TEST(UndoScenario, RefusedWhileASenderStillDrainsIntoAFilledReceiver) {
    bool seen = false;
    for (int delay = 30; delay < 60 && !seen; ++delay) {
        BoardWorld world;
        world.play(preset({{2, 1, 1, 1}, {3, 1}, {}, {2, 3}}, 2));
        world.pour(0, 2);
        world.stepFrames(delay);
        world.pour(1, 2);
        if (world.tube(2).sendersList.size() != 2) continue;
        seen = world.stepUntil([&] {
            return world.tube(2).tubeStage == TubeStage::Idle &&
                   (world.tube(0).portionsToSend > 0 || world.tube(1).portionsToSend > 0);
        }, 3);
        if (!seen) continue;
        SCOPED_TRACE("join after " + std::to_string(delay) + " frames");
        EXPECT_FALSE(undo(world));
        ASSERT_TRUE(world.settle()) << "a sender was left tilted";
        EXPECT_EQ(world.describeBoard(), "[[2],[3],[1,1,1,1],[2,3]]");
        EXPECT_TRUE(undo(world));
    }
    EXPECT_TRUE(seen) << "no join left a sender draining over a finished fill";
}

TEST(UndoScenario, TwentyPoursAreKeptNotTwentyOne) {
    BoardWorld world;
    world.play(preset({{2}, {}, {1, 1}, {1, 1}}, 2, 10));
    // One portion back and forth between the first two tubes, 21 times.
    for (int i = 0; i < 21; ++i) {
        world.pour(i % 2, 1 - i % 2);
        ASSERT_TRUE(world.settle()) << i;
    }
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(undo(world)) << i;
    EXPECT_FALSE(undo(world));
    // The oldest pour is not recorded, so one step short of the start.
    EXPECT_EQ(world.describeBoard(), "[[],[2],[1,1],[1,1]]");
}

TEST(UndoScenario, ALiftedTubeIsSetDownAtOnce) {
    BoardWorld world;
    world.play(preset({{1, 3, 3, 3}, {}, {1, 2}, {2}}, 2));
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    world.tapTube(2);
    ASSERT_TRUE(GameManager::tempFillerTube);
    EXPECT_TRUE(undo(world));
    EXPECT_FALSE(GameManager::tempFillerTube);
    EXPECT_EQ(world.tube(2).tubeStage, TubeStage::Idle);
    EXPECT_EQ(world.tube(2).transform().position(), world.tube(2).startPos);
    world.tapTube(2);
    EXPECT_EQ(GameManager::tempFillerTube.get(), &world.tube(2));
}

TEST(UndoScenario, UndoingTheCompletingPourHidesTheTickAndDropsTheCount) {
    BoardWorld world;
    world.play(preset({{1, 1, 1}, {2, 1}, {2, 2, 2}, {}}, 2));
    world.pour(1, 0);
    ASSERT_TRUE(world.settle());
    ASSERT_EQ(world.board()->colorsSorted, 1);
    EXPECT_TRUE(world.tube(0).data->tickMark[3]->activeSelf());
    EXPECT_TRUE(undo(world));
    EXPECT_FALSE(world.tube(0).data->tickMark[3]->activeSelf());
    EXPECT_EQ(world.board()->colorsSorted, 0);
}

TEST(UndoScenario, UndoWhileTheSenderTiltsBackLeavesItUprightWithTheRestoredCount) {
    BoardWorld world;
    world.play(preset({{1, 3, 3, 3}, {}, {1, 1, 1}, {}}, 2));
    TubeController& sender = world.tube(0);
    world.pour(0, 1);
    ASSERT_TRUE(world.stepUntil([&] { return sender.data->anim->currentState().starts_with("Tilt_R_"); }));
    ASSERT_EQ(world.tube(1).tubeStage, TubeStage::Idle);
    EXPECT_TRUE(undo(world));
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[1,3,3,3],[],[1,1,1],[]]");
    EXPECT_EQ(sender.tubeStage, TubeStage::Idle);
    EXPECT_EQ(sender.transform().position(), sender.startPos);
    EXPECT_EQ(sender.data->anim->currentState(), "Start_4");
    world.pour(0, 3);  // and it pours again
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[1],[],[1,1,1],[3,3,3]]");
}

}  // namespace
}  // namespace board
