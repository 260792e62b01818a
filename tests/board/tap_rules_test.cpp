// The tap rules, as a player meets them: lifting, putting down, refusals and their shakes, the
// put-down timer, the move limit and the tutorial's gate.
#include <gtest/gtest.h>

#include "board/main_manager.h"
#include "board/tube_data.h"
#include "board/tutorial_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;

// The shake is read from the animator's current state, so it shows just while the tube is in
// "WrongClick". The tests look right after the tap, before advancing time.
bool shaking(TubeController& tube) { return tube.anim->currentState() == "WrongClick"; }

TEST(TapRules, LiftingAndTappingAgainPutsTheTubeBack) {
    BoardWorld world;
    // Each inner list runs from the bottom up: tube 0 holds 1 with 2 on top.
    world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2));
    TubeController& tube = world.tube(0);
    const platform::Vec3 home = tube.startPos;
    world.tapTube(0);
    // The lift takes time, so the height is read once the move has had 0.3 seconds to finish.
    world.advanceSeconds(0.3);
    EXPECT_EQ(tube.tubeStage, TubeStage::Sending);
    EXPECT_EQ(GameManager::tempFillerTube.get(), &tube);
    EXPECT_NEAR(tube.transform().position().y, home.y + MainManager::tubeHeightUp, 1e-5);
    world.tapTube(0);
    world.advanceSeconds(0.3);
    EXPECT_EQ(tube.tubeStage, TubeStage::Idle);
    EXPECT_FALSE(GameManager::tempFillerTube);
    // The way down must end exactly on startPos, while the lifted height above is allowed a
    // rounding error of 1e-5.
    EXPECT_EQ(tube.transform().position(), home);
    // Neither a pour nor a refusal happened, so no sound may have played.
    EXPECT_TRUE(world.audio().oneShots().empty());
}

TEST(TapRules, EmptyAndSortedTubesRefuseWithAShakeAndTheEmptySound) {
    BoardWorld world;
    world.play(preset({{1, 1, 1, 1}, {}, {2, 3}, {3, 2}}, 2));
    world.tapTube(1);
    EXPECT_TRUE(world.log().contains("You can't pick an empty tube"));
    EXPECT_TRUE(shaking(world.tube(1)));
    world.tapTube(0);
    EXPECT_TRUE(shaking(world.tube(0)));
    // One sound for each refusal: the empty tube and the sorted one share "EmptyTube".
    EXPECT_EQ(world.audio().oneShotCount("EmptyTube"), 2);
    EXPECT_FALSE(GameManager::tempFillerTube);
    EXPECT_EQ(world.board()->colorsSorted, 1);  // the tap on the sorted tube recounted
    EXPECT_EQ(world.services().haptics.calls().size(), 2u);
}

TEST(TapRules, TappingASortedTubeWhenAllAreSortedDeclaresTheWin) {
    BoardWorld world;
    world.play(preset({{1, 1, 1, 1}, {2, 2, 2, 2}, {}}, 2));
    // Both colours are sorted from the start, yet play is still on. The win is found when the tap
    // on a sorted tube recounts the board, here 2 of 2.
    EXPECT_TRUE(flow::UIManager::isGameplaying);
    world.tapTube(1);
    EXPECT_FALSE(flow::UIManager::isGameplaying);
}

TEST(TapRules, AColourMismatchShakesBothAndSendsTheLiftedTubeBack) {
    BoardWorld world;
    // Tube 0 has 1 on top and tube 1 has 3 with two free places, so the colour is the sole ground
    // for refusal.
    world.play(preset({{2, 1}, {1, 3}, {}, {}}, 2));
    world.tapTube(0);
    world.tapTube(1);
    EXPECT_TRUE(shaking(world.tube(0)));
    EXPECT_TRUE(shaking(world.tube(1)));
    // Two tubes shake, but the refusal sounds once.
    EXPECT_EQ(world.audio().oneShotCount("FilledTube"), 1);
    EXPECT_EQ(world.tube(0).tubeStage, TubeStage::Idle);
    EXPECT_FALSE(GameManager::tempFillerTube);
}

TEST(TapRules, AFullReceiverShakesAloneAndTheLiftedTubeGoesBack) {
    BoardWorld world;
    // The tops match, 1 on 1, so it is the lack of room that refuses this pour.
    world.play(preset({{2, 1}, {1, 3, 3, 1}, {}, {}}, 2));
    world.tapTube(0);
    world.tapTube(1);
    EXPECT_TRUE(shaking(world.tube(1)));
    // Unlike a colour mismatch, where both tubes shake, the lifted tube goes back without one.
    EXPECT_FALSE(shaking(world.tube(0)));
    EXPECT_EQ(world.tube(0).tubeStage, TubeStage::Idle);
}

TEST(TapRules, JoiningAnEmptyReceiverNeedsTheFirstSendersColour) {
    BoardWorld world;
    // Tube 1 brings two portions of 3 and tube 3 two more, which fills the empty receiver to
    // exactly four.
    world.play(preset({{}, {1, 3, 3}, {2, 1}, {3, 3}}, 1));
    TubeController& receiver = world.tube(0);
    world.pour(1, 0);
    // The taps below must meet a pour that is still running, so the test stops here if the
    // receiver is not receiving.
    ASSERT_EQ(receiver.tubeStage, TubeStage::Receiving);
    world.tapTube(2);
    world.tapTube(0);  // red onto a pour of green: refused, no shake of the receiver
    EXPECT_FALSE(shaking(receiver));
    EXPECT_EQ(world.audio().oneShotCount("FilledTube"), 1);
    // The refused tube must not have been added to the senders; the first pour is still alone.
    EXPECT_EQ(receiver.sendersList.size(), 1u);
    world.tapTube(3);
    world.tapTube(0);  // green joins
    EXPECT_EQ(receiver.sendersList.size(), 2u);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[3,3,3,3],[1],[2,1],[]]");
}

TEST(TapRules, TappingAReceivingOrPouringTubeOnlyPulses) {
    BoardWorld world;
    world.play(preset({{}, {1, 3, 3}, {2, 1}, {}}, 1));
    world.pour(1, 0);
    // Counted after the pour, so that pulses from its own taps are left out and the difference is
    // the next tap's alone.
    const size_t pulses = world.services().haptics.calls().size();
    world.tapTube(0);  // receiving, nothing lifted
    EXPECT_EQ(world.services().haptics.calls().size(), pulses + 1);
    EXPECT_FALSE(GameManager::tempFillerTube);
    EXPECT_EQ(world.tube(0).tubeStage, TubeStage::Receiving);
}

TEST(TapRules, ALiftedTubeGoesBackAfterFiveSecondsCountedFromItsLatestLift) {
    BoardWorld world;
    world.play(preset({{2, 1}, {1, 3}, {}, {}}, 2));
    TubeController& tube = world.tube(0);
    world.tapTube(0);
    // Had the first lift's timer survived, it would end two seconds after the second lift, well
    // inside the 4.5 seconds waited below.
    world.advanceSeconds(3);
    world.tapTube(1);  // refused: back down
    world.tapTube(0);  // lifted again
    world.advanceSeconds(4.5);
    EXPECT_EQ(tube.tubeStage, TubeStage::Sending);
    // This makes 5.1 seconds since the second lift, just past the limit.
    world.advanceSeconds(0.6);
    EXPECT_EQ(tube.tubeStage, TubeStage::Idle);
    EXPECT_FALSE(GameManager::tempFillerTube);
    // The stage is Idle as soon as the timer ends; the move down still needs its own time.
    world.advanceSeconds(0.3);
    EXPECT_EQ(tube.transform().position(), tube.startPos);
}

TEST(TapRules, NoMovesLeftIgnoresTapsExceptInTimedLevels) {
    BoardWorld world;
    world.play(preset({{2, 1}, {1, 2}, {}, {}}, 2, 1));  // Classic: four times one move
    // Four moves used reach the limit of 4 x 1 exactly, which is already enough to ignore the tap.
    flow::UIManager::movesUsed = 4;
    world.tapTube(0);
    EXPECT_FALSE(GameManager::tempFillerTube);
    GameManager::currMode = CurrMode::Timed;
    world.ui().SetGameplayPanel();  // the clock of a Timed level
    // Set again after the panel call, so the count stands at the same limit whatever that call
    // does to it. The mode is then what lets the tap through.
    flow::UIManager::movesUsed = 4;
    world.tapTube(0);
    EXPECT_TRUE(GameManager::tempFillerTube);
}

TEST(TapRules, TheTutorialLetsOnlyTheExpectedTubeBeTapped) {
    BoardWorld world(false);  // first run: the tutorial board
    bool called = false;
    world.game().InstantiateNewLevel([&](bool) { called = true; });
    world.stepFrames(2);
    ASSERT_TRUE(world.game().isTutorialLvl);
    EXPECT_FALSE(called) << "the tutorial build calls no callback";
    ASSERT_EQ(world.tubes().size(), 2u);
    world.tapTube(1);  // step 1 belongs to the left tube
    EXPECT_FALSE(GameManager::tempFillerTube);
    world.tapTube(0);
    EXPECT_EQ(GameManager::tempFillerTube.get(), &world.tube(0));
    // The accepted tap moves the tutorial on to step 2; the refused tap on tube 1 did not lift
    // anything.
    EXPECT_EQ(TutorialManager::tutorialVal, 2);
    const auto* text = world.board()->gameObject().getComponentInChildren<platform::Text>(true);
    ASSERT_NE(text, nullptr);
    // The prompt now asks the player to tap the tube on the right to pour.
    EXPECT_EQ(text->text(), "点击右侧试管倒水");
    world.tapTube(0);  // the same tube twice in a row: nothing
    EXPECT_EQ(GameManager::tempFillerTube.get(), &world.tube(0));
    // Step 2 expects the right tube, so the tap that was ignored at step 1 now pours all four
    // portions.
    world.tapTube(1);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[],[1,1,1,1]]");
    EXPECT_FALSE(flow::UIManager::isGameplaying);  // the tutorial is won
}

}  // namespace
}  // namespace board
