// The power-up buttons as a player presses them: the stored charges, the refill at zero with its
// ad, the counters and video icons, undo, hint, extra tube, and the keys that stand for them.
#include <gtest/gtest.h>

#include "flow/pause_panel.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/services/ads.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/board_world.h"

namespace flow {
namespace {

using board::testing::BoardWorld;
using board::testing::preset;

// Drives the power-up buttons, the matching keys and the no-more-moves panel from stored charges
// to their effect on the board. Each test builds its own BoardWorld, writes the charges it needs
// to the preferences before play() starts the level, then pours or presses and compares the stored
// count, the widgets and the board text. A pour has to settle before the board is read or a button
// pressed. UIManager keeps static state, read here by class name, while panels are reached through
// world.ui().
TEST(PowerUps, CountersShowTheStoredChargesAndAVideoIconAtZero) {
    BoardWorld world;
    world.engine().prefs().setInt("UndoMoves", 5);
    world.engine().prefs().setInt("HintCounts", 3);
    world.engine().prefs().setInt("EmptyTubes", 0);
    world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2));
    PowerUps& powerUps = world.ui().panel<flow::PowerUps>();
    EXPECT_EQ(powerUps.undoCounters.at(0)->text(), "5");
    EXPECT_EQ(powerUps.hintsCounters.at(0)->text(), "3");
    EXPECT_TRUE(powerUps.gpUndoCountParent->activeSelf());
    EXPECT_FALSE(powerUps.undoVideoIcon->activeSelf());
    EXPECT_FALSE(powerUps.xtratubeCountParent->activeSelf());
    EXPECT_TRUE(powerUps.xtratubeVideoIcon->activeSelf());
    EXPECT_TRUE(powerUps.skipVideoIcon->activeSelf());
}

TEST(PowerUps, UndoAtZeroRefillsWithAnAdAndTheNextPressUndoes) {
    BoardWorld world;
    world.engine().prefs().setInt("UndoMoves", 0);
    // The last number of a tube is its top: pouring tube 0 into tube 1 moves the three 3s and
    // leaves the 1.
    world.play(preset({{1, 3, 3, 3}, {}, {1, 1, 1}, {}}, 2));
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    // Taken after the pour, so an undo done by the refill press would show as a difference.
    const std::string poured = world.describeBoard();
    ASSERT_TRUE(world.pressWidget("undoBtn"));
    // The first press only fills 0 up to 5; the second spends one, which leaves 4.
    EXPECT_EQ(world.engine().prefs().getInt("UndoMoves"), 5);
    EXPECT_EQ(world.ui().panel<flow::PowerUps>().undoCounters.at(0)->text(), "5");
    EXPECT_EQ(world.interstitials(), 1);
    EXPECT_EQ(world.describeBoard(), poured) << "the refill press takes nothing back";
    ASSERT_TRUE(world.pressWidget("undoBtn"));
    EXPECT_EQ(world.describeBoard(), "[[1,3,3,3],[],[1,1,1],[]]");
    EXPECT_EQ(world.engine().prefs().getInt("UndoMoves"), 4);
    // The stored count is checked at once, the counter's text only after this short wait.
    world.advanceSeconds(0.2);
    EXPECT_EQ(world.ui().panel<flow::PowerUps>().undoCounters.at(0)->text(), "4");
    EXPECT_EQ(UIManager::lastBtnPressed, "");
}

TEST(PowerUps, UndoWithNothingToTakeBackCostsNothing) {
    BoardWorld world;
    world.engine().prefs().setInt("UndoMoves", 3);
    // No pour is made, so the press has no move to take back and the 3 charges must stay.
    world.play(preset({{1, 3, 3, 3}, {}, {1, 1, 1}, {}}, 2));
    ASSERT_TRUE(world.pressWidget("undoBtn"));
    EXPECT_EQ(world.engine().prefs().getInt("UndoMoves"), 3);
    EXPECT_TRUE(world.log().contains("Undo failed=>"));
}

TEST(PowerUps, ExtraTubeAtZeroRefillsThenAddsATwoAtMost) {
    BoardWorld world;
    world.engine().prefs().setInt("EmptyTubes", 0);
    world.play(preset({{1, 2, 1, 2}, {2, 1, 2, 1}, {}}, 2));
    ASSERT_TRUE(world.pressWidget("xtratubeBtn"));
    EXPECT_EQ(world.tubes().size(), 3u) << "the refill press adds no tube";
    EXPECT_EQ(world.engine().prefs().getInt("EmptyTubes"), 1);
    EXPECT_EQ(world.interstitials(), 1);
    ASSERT_TRUE(world.pressWidget("xtratubeBtn"));
    // The new tube is counted two frames after the press.
    world.stepFrames(2);
    EXPECT_EQ(world.tubes().size(), 4u);
    // The tube objects and the board state must grow together, from 3 to 4.
    EXPECT_EQ(world.state().contents.size(), 4u);
    EXPECT_EQ(world.engine().prefs().getInt("EmptyTubes"), 0);
    EXPECT_TRUE(world.ui().panel<flow::PowerUps>().xtratubeVideoIcon->activeSelf());
    // Charges are written straight to the store, so this press adds a tube instead of refilling,
    // and the button going dead afterwards is not for want of charges.
    world.engine().prefs().setInt("EmptyTubes", 5);
    ASSERT_TRUE(world.pressWidget("xtratubeBtn"));
    world.stepFrames(2);
    EXPECT_EQ(world.tubes().size(), 5u);
    EXPECT_FALSE(world.ui().panel<flow::PowerUps>().xtratubeBtn->interactable) << "two extra tubes a level from this button";
    world.pour(0, 3);  // the added tubes take liquid like any other
    ASSERT_TRUE(world.settle());
    // Index 3 is the first added tube; it took the single 2 from the top of tube 0.
    EXPECT_EQ(world.describeBoard(), "[[1,2,1],[2,1,2,1],[],[2],[]]");
}

TEST(PowerUps, HintAtZeroLeavesTwoAndShowsAMove) {
    BoardWorld world;
    world.engine().prefs().setInt("HintCounts", 0);
    world.play(preset({{1, 2}, {2, 1}, {2}, {}}, 2));
    ASSERT_TRUE(world.pressWidget("hintBtn"));
    // Unlike undo, one press both refills and spends: the count ends at 2 and the hint is already
    // showing.
    EXPECT_EQ(world.engine().prefs().getInt("HintCounts"), 2);
    // A move has two ends, the tube poured from and the one poured into.
    EXPECT_EQ(UIManager::blinkingTubes.size(), 2u);
    EXPECT_FALSE(world.ui().panel<flow::PowerUps>().hintBtn->interactable);
}

TEST(PowerUps, TheKeysStandForTheButtons) {
    BoardWorld world;
    world.engine().prefs().setInt("UndoMoves", 2);
    world.play(preset({{1, 3, 3, 3}, {}, {1, 1, 1}, {}}, 2));
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    world.pressKey(platform::Key::U);
    EXPECT_EQ(world.describeBoard(), "[[1,3,3,3],[],[1,1,1],[]]");
    // The key costs a charge just as the button does, 2 down to 1; the later presses of U must
    // leave that 1 alone.
    EXPECT_EQ(world.engine().prefs().getInt("UndoMoves"), 1);
    world.pressKey(platform::Key::H);
    EXPECT_FALSE(UIManager::blinkingTubes.empty());
    world.pressKey(platform::Key::Escape);
    EXPECT_TRUE(world.ui().panel<flow::PausePanel>().shown());
    world.pressKey(platform::Key::U);  // the pause panel covers the button
    EXPECT_EQ(world.engine().prefs().getInt("UndoMoves"), 1);
    world.pressKey(platform::Key::Escape);
    EXPECT_FALSE(world.ui().panel<flow::PausePanel>().shown());
    // Gives undo something to take back again, so a refusal cannot come from an empty history.
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    world.pressKey(platform::Key::R);
    world.advanceSeconds(0.5);
    world.pressKey(platform::Key::U);  // refused during the fade
    EXPECT_EQ(world.engine().prefs().getInt("UndoMoves"), 1);
    world.advanceSeconds(1.5);
    EXPECT_TRUE(UIManager::isGameplaying);
    // Zero moves shows that R began the level afresh, since a pour had been made just before it.
    EXPECT_EQ(UIManager::movesUsed, 0);
}

TEST(NoMoreMovesPanel, ATapBesideTheCardClosesItAndItsTubeButtonAddsATube) {
    BoardWorld world;
    world.engine().prefs().setInt("EmptyTubes", 2);
    world.play(preset({{1, 2}, {2}}, 3));
    world.pour(0, 1);  // [[1],[2,2]]: nothing left to pour
    ASSERT_TRUE(world.settle());
    // The panel does not open with the last pour, so the wait comes before the check.
    world.advanceSeconds(2.1);
    NoMoreMovesPanel& panel = world.ui().panel<flow::NoMoreMovesPanel>();
    ASSERT_TRUE(panel.shown());
    world.tapScreen({60, 300});  // the shade beside the card, above the power-ups
    EXPECT_FALSE(panel.shown());
    EXPECT_TRUE(UIManager::isGameplaying) << "a dead end is not a loss";
    // Opened directly this time, because the dead end was already announced and no new pour leads
    // to it.
    world.ui().ShowNoMorePanel();
    ASSERT_TRUE(world.pressWidget("nmmXtraTubeBtn"));
    EXPECT_FALSE(panel.shown());
    world.stepFrames(2);
    EXPECT_EQ(world.tubes().size(), 3u);
    // One of the 2 stored charges pays for the tube, and the board grows from 2 tubes to 3.
    EXPECT_EQ(world.engine().prefs().getInt("EmptyTubes"), 1);
}

}  // namespace
}  // namespace flow
