// Pours played like a person: taps through the camera and the hit areas, frames at the fixed step.
#include <gtest/gtest.h>

#include <set>

#include "board/tube_data.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;

// At rest the state's number is the tube's portion count, from Start_0 for empty to Start_4 for
// full; a full tube of one colour rests in Start_4_Shine instead.
std::string stateOf(TubeController& tube) { return tube.data->anim->currentState(); }

TEST(PourScenario, TheGameSceneSetsUpWithoutAProblem) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2, 1}, {}, {}}, 2));
    // Only the builds' own lines and the first start's event count.
    for (const auto& line : world.log().lines())
        EXPECT_TRUE(line.text.rfind("currLvlObj", 0) == 0 || line.text.rfind("埋点:", 0) == 0) << line.text;
    EXPECT_NE(world.ui().panel<flow::GameplayPanel>().movesText, nullptr);
    EXPECT_NE(world.ui().panel<flow::PowerUps>().undoBtn, nullptr);
}

TEST(PourScenario, AFullPourCompletesTheTubeWithShineTickAndCorkPopLater) {
    BoardWorld world;
    world.play(preset({{2, 1, 1, 1}, {1}, {}, {2, 2, 2}}, 2));
    world.pour(3, 2);  // a whole tube's contents into an empty one: the sender ends empty
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[2,1,1,1],[1],[2,2,2],[]]");
    EXPECT_EQ(stateOf(world.tube(3)), "Start_0");
    EXPECT_EQ(stateOf(world.tube(2)), "Start_3");
    // Three portions of one colour are not a complete tube, so no tick yet.
    EXPECT_FALSE(world.tube(2).data->tickMark[3]->activeSelf());

    // Forgets the first pour's sounds, so that the counts below belong to the second pour alone.
    world.audio().clear();
    world.pour(0, 1);  // 3 red onto 1 red: complete
    // Stops on the first frame that shows the tick, which becomes time zero for the cork: still
    // silent after 0.25 s, heard once by 0.35 s.
    ASSERT_TRUE(world.stepUntil([&] { return world.tube(1).data->tickMark[3]->activeSelf(); }));
    EXPECT_EQ(world.audio().oneShotCount("CorkPop"), 0);
    world.advanceSeconds(0.25);
    EXPECT_EQ(world.audio().oneShotCount("CorkPop"), 0);
    world.advanceSeconds(0.1);
    EXPECT_EQ(world.audio().oneShotCount("CorkPop"), 1);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[2],[1,1,1,1],[2,2,2],[]]");
    EXPECT_EQ(stateOf(world.tube(1)), "Start_4_Shine");
    EXPECT_EQ(stateOf(world.tube(0)), "Start_1");
    // Only colour 1 has its four portions together; the three of colour 2 in tube 2 do not count
    // as sorted.
    EXPECT_EQ(world.board()->colorsSorted, 1);
    EXPECT_EQ(world.audio().oneShotCount("WaterPour"), 1);
}

TEST(PourScenario, APartialPourMovesWhatFitsAndLeavesTheRest) {
    BoardWorld world;
    world.play(preset({{1, 2, 2}, {1, 2}, {}, {}}, 2));
    // The run of two fits the two free places exactly. The receiver ends full but mixed, 1 under
    // three 2s, so it gets neither shine nor tick.
    world.pour(0, 1);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[1],[1,2,2,2],[],[]]");
    EXPECT_EQ(stateOf(world.tube(1)), "Start_4");
    EXPECT_FALSE(world.tube(1).data->tickMark[3]->activeSelf());
    world.play(preset({{3, 2, 2, 2}, {1, 1, 2}, {}, {}}, 2));
    world.pour(0, 1);  // a run of three into one free place
    // Room is 4 - 3 = 1, so one portion of the run of three moves and the sender keeps 3, 2, 2.
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[3,2,2],[1,1,2,2],[],[]]");
    EXPECT_EQ(stateOf(world.tube(0)), "Start_3");
}

TEST(PourScenario, APourToTheLeftMirrorsTheSenderAndRestoresItsScale) {
    BoardWorld world;
    world.play(preset({{}, {1, 2, 2}}, 1));  // two tubes side by side: the receiver on the left
    TubeController& sender = world.tube(1);
    world.pour(1, 0);
    // Checked before any settling: the sender is already mirrored once the two taps are done, and
    // the flip lasts only as long as the pour.
    EXPECT_TRUE(sender.isFliped);
    EXPECT_EQ(sender.transform().localScale().x, -1.0f);
    EXPECT_LT(sender.data->tubeBack->transform().localScale().x, 0.0f);
    ASSERT_TRUE(world.settle());
    EXPECT_FALSE(sender.isFliped);
    EXPECT_EQ(sender.transform().localScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_GT(sender.data->tubeBack->transform().localScale().x, 0.0f);
    // Compared exactly: the sender must land on its start position, with no drift left over from
    // the movement.
    EXPECT_EQ(sender.transform().position(), sender.startPos);
    EXPECT_EQ(world.describeBoard(), "[[2,2],[1]]");
}

TEST(PourScenario, SeveralSendersIntoOneReceiverEachUseTheirOwnStream) {
    BoardWorld world;
    world.play(preset({{}, {1, 3}, {2, 3}, {1, 1, 2, 3}, {}}, 1));
    TubeController& receiver = world.tube(0);
    std::set<platform::GameObject*> streams;
    const auto noteStreams = [&] {
        // A stream's object is active only while it pours, so this has to run on every frame;
        // after settling there would be nothing to collect. The set keeps each object once, so a
        // stream shared by two senders would leave fewer than three entries.
        for (const Flow& flow : receiver.data->flows)
            if (flow.flowPar->activeSelf()) streams.insert(flow.flowPar);
    };
    world.pour(1, 0);
    world.pour(2, 0);  // joins: the receiver may still be empty, same colour as the first sender
    world.pour(3, 0);
    EXPECT_EQ(receiver.sendersList.size(), 3u);
    // The sum is checked because it holds on any frame: a portion that lands moves from the
    // promised count to the filled one. Here three senders give one portion each.
    EXPECT_EQ(receiver.tempReceiving + receiver.filledColors, 3);
    ASSERT_TRUE(world.stepUntil([&] {
        noteStreams();
        return !world.pouring();
    }));
    world.settle();
    EXPECT_EQ(streams.size(), 3u);
    EXPECT_EQ(world.describeBoard(), "[[3,3,3],[1],[2],[1,1,2],[]]");
    EXPECT_EQ(receiver.tempReceiving, 0);
    EXPECT_TRUE(receiver.sendersList.empty());
    EXPECT_EQ(receiver.tubeStage, TubeStage::Idle);
    EXPECT_EQ(stateOf(receiver), "Start_3");
}

TEST(PourScenario, AThirdSenderTakesOnlyTheRoomLeftAndAFourthIsRefusedWithoutAShake) {
    BoardWorld world;
    world.play(preset({{3}, {1, 3, 3}, {2, 3, 3, 3}, {1, 3}, {}, {}}, 1));
    TubeController& receiver = world.tube(0);
    world.pour(1, 0);  // 2 promised onto 1
    world.pour(2, 0);  // 1 + 2 < 4: joins, moves the one place left
    // One portion present, two promised by tube 1 and one by tube 2, whose run is three: 1 + 2 + 1
    // = 4, so nothing more can be accepted.
    EXPECT_EQ(receiver.filledColors + receiver.tempReceiving, 4);
    // Tapped one by one, since this pair starts no pour: the first tap picks tube 3, the second is
    // turned down and must leave tube 3 idle again.
    world.tapTube(3);
    world.tapTube(0);  // full once the running pours end: refused
    EXPECT_NE(receiver.anim->currentState(), "WrongClick");
    EXPECT_EQ(world.tube(3).tubeStage, TubeStage::Idle);
    ASSERT_TRUE(world.settle());
    EXPECT_EQ(world.describeBoard(), "[[3,3,3,3],[1],[2,3,3],[1,3],[],[]]");
    EXPECT_TRUE(receiver.sendersList.empty());
    EXPECT_EQ(receiver.tempReceiving, 0);
}

TEST(PourScenario, TheWinComesOnceAfterTheSenderIsHomeWithEmptyTubesLeftOver) {
    BoardWorld world;
    // Tube 1 is complete from the start, so the single portion of colour 1 in tube 2 is all that
    // stands between this board and a win at two sorted colours.
    world.play(preset({{1, 1, 1}, {2, 2, 2, 2}, {1}, {}, {}}, 2));
    world.pour(2, 0);
    TubeController& sender = world.tube(2);
    int wonWhileSenderAway = 0;
    // The condition runs after each frame and ends the wait on the first one where play is over,
    // so the counter catches a win declared while the sender is still out of its place.
    ASSERT_TRUE(world.stepUntil([&] {
        if (!flow::UIManager::isGameplaying && sender.tubeStage != TubeStage::Idle) ++wonWhileSenderAway;
        return !flow::UIManager::isGameplaying;
    }));
    EXPECT_EQ(wonWhileSenderAway, 0);
    EXPECT_EQ(world.board()->colorsSorted, 2);
    // Later recounts change nothing: play has ended.
    world.board()->ReCountSortedTubes();
    EXPECT_FALSE(flow::UIManager::isGameplaying);
}

}  // namespace
}  // namespace board
