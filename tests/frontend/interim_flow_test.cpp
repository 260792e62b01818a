// The interim level flow: a won level leads to the next after the pause, a lost one is played again.
#include "frontend/app/interim_flow.h"

#include <gtest/gtest.h>

#include "support/board_world.h"

namespace frontend {
namespace {

// Plays levels to a win, a loss or neither, then checks what the flow did with the board and the
// saved progress. startLevel picks the level from the prefs, where numbers start at 1, while
// currLvlNum starts at 0. The flow is fed only through seconds(), so frames stepped directly or by
// settle() don't count towards its pause.
class InterimFlowTest : public ::testing::Test {
protected:
    board::testing::BoardWorld world;
    InterimFlow flow;

    void seconds(double s) {
        const int frames = static_cast<int>(s / world.engine().time().fixedStep);
        for (int i = 0; i < frames; ++i) {
            world.stepFrames();
            flow.afterFrame(world.engine());
        }
    }
};

TEST_F(InterimFlowTest, AWonLevelIsFollowedByTheNextAfterThePause) {
    ASSERT_TRUE(startLevel(world.engine()));
    world.stepFrames(2);
    ASSERT_EQ(board::GameManager::currLvlNum, 0);
    // Each pour must settle before the next starts; the last one of the preset's own solution wins
    // the level.
    for (const board::Pour& pour : world.game().lvlPreset.solution) {
        world.pour(pour.from, pour.to);
        ASSERT_TRUE(world.settle());
    }
    ASSERT_FALSE(board::UIManager::isGameplaying);
    seconds(1.0);
    EXPECT_EQ(board::GameManager::currLvlNum, 0) << "still the pause";
    seconds(1.0);
    EXPECT_EQ(board::GameManager::currLvlNum, 1);
    EXPECT_TRUE(board::UIManager::isGameplaying);
    EXPECT_EQ(world.engine().prefs().getInt("CurrLvlNum"), 2);
    EXPECT_EQ(world.engine().prefs().getInt("Mode_1_LvlUnlocked"), 2);
}

TEST_F(InterimFlowTest, ALostLevelIsPlayedAgain) {
    // Saved level 3 loads as index 2. The unlocked level is set higher, so a replay that altered
    // it would show.
    world.engine().prefs().setInt("Mode_1_LvlUnlocked", 5);
    world.engine().prefs().setInt("CurrLvlNum", 3);
    ASSERT_TRUE(startLevel(world.engine()));
    world.stepFrames(2);
    // The pour below changes the tubes, so equal contents later prove the board was dealt afresh.
    const auto before = world.contents();
    world.pour(0, 2);
    ASSERT_TRUE(world.settle());
    world.ui().GameLose();
    seconds(2.0);
    EXPECT_TRUE(board::UIManager::isGameplaying);
    EXPECT_EQ(board::GameManager::currLvlNum, 2);
    world.stepFrames(2);
    EXPECT_EQ(world.contents(), before);
    EXPECT_EQ(world.engine().prefs().getInt("Mode_1_LvlUnlocked"), 5);
}

TEST_F(InterimFlowTest, APlayingBoardIsLeftAlone) {
    ASSERT_TRUE(startLevel(world.engine()));
    seconds(3.0);
    EXPECT_FALSE(flow.waiting());
    EXPECT_EQ(world.log().count("Level lost"), 0);
}

}  // namespace
}  // namespace frontend
