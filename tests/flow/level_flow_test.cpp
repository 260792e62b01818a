// The level flow: a lost level waits on the lose panel, whose retry builds it again behind the
// fade; a level in play is left alone. (Wins: won_panel_test.)
#include "flow/level_flow.h"

#include <gtest/gtest.h>

#include "flow/lose_panel.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace flow {
namespace {

class LevelFlowTest : public ::testing::Test {
protected:
    board::testing::BoardWorld world;

    bool startLevel() { return world.ui().levelFlow().startLevel(); }
    void seconds(double s) { world.advanceSeconds(s); }
};

TEST_F(LevelFlowTest, ALostLevelWaitsOnTheLosePanelAndRetryBuildsItAgain) {
    world.engine().prefs().setInt("Mode_1_LvlUnlocked", 5);
    // The stored number counts from 1 and GameManager::currLvlNum from 0, so level 3 here is 2 in
    // the check after the retry.
    world.engine().prefs().setInt("CurrLvlNum", 3);
    ASSERT_TRUE(startLevel());
    world.stepFrames(2);
    const auto before = world.contents();
    world.pour(0, 2);
    ASSERT_TRUE(world.settle());
    world.ui().GameLose();
    // Three seconds pass with no input, to show that the lose panel waits and no retry starts by
    // itself.
    seconds(3.0);
    EXPECT_FALSE(UIManager::isGameplaying);
    EXPECT_TRUE(world.ui().panel<flow::LosePanel>().shown());
    EXPECT_EQ(world.ui().panel<flow::LosePanel>().lpModeText->text(), "经典模式: 3");
    ASSERT_TRUE(world.pressWidget("loseRetryBtn"));
    EXPECT_FALSE(world.ui().panel<flow::LosePanel>().shown());
    // Time for the fade to run and the board behind it to be built.
    seconds(2.0);
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_EQ(board::GameManager::currLvlNum, 2);
    // The pour made before the loss is gone, since the retry builds the level from the start.
    EXPECT_EQ(world.contents(), before);
    EXPECT_EQ(world.engine().prefs().getInt("Mode_1_LvlUnlocked"), 5);
}

TEST_F(LevelFlowTest, APlayingBoardIsLeftAlone) {
    ASSERT_TRUE(startLevel());
    world.stepFrames(2);
    // Taken before the wait, so a level that started over or changed by itself would show.
    const auto board = world.contents();
    seconds(3.0);
    EXPECT_TRUE(UIManager::isGameplaying);
    EXPECT_EQ(world.contents(), board);
    EXPECT_FALSE(world.ui().panel<flow::LosePanel>().shown());
}

}  // namespace
}  // namespace flow
