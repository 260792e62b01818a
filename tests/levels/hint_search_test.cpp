// The hint search: which pours are worth proposing, the order of preference, the charges, and the
// no-more-moves path when nothing is left.
#include <gtest/gtest.h>

#include "board/tube_data.h"
#include "levels/hint_search.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/board_world.h"

namespace board {
namespace {

using testing::BoardWorld;
using testing::preset;

// Plays small hand-made boards in a BoardWorld and checks what the hint search leaves behind: the
// proposable pours, the highlighted pair, the stored charges and the no-more-moves panels.
// GetHintMove refills availableMoves, and its argument says whether a hint is also shown and paid
// for. Tests that need a last pour make a real one and let the board settle before asking. Tubes
// are written bottom to top, so the last number pours first. The closing test calls findHintMoves
// and chooseHint directly, without a world.
struct Candidate {
    int from, to;
    friend bool operator==(const Candidate&, const Candidate&) = default;
};

// Searches without showing a hint, then turns the tube pointers into positions on the board. The
// order of the search is kept and callers compare whole vectors, so a changed order fails them
// just as a changed set does.
std::vector<Candidate> candidates(BoardWorld& world) {
    world.ui().GetHintMove(false);
    std::vector<Candidate> found;
    const auto tubes = world.tubes();
    const auto indexOf = [&](const TubeController* t) {
        return static_cast<int>(std::find(tubes.begin(), tubes.end(), t) - tubes.begin());
    };
    for (const Move& move : world.ui().availableMoves)
        found.push_back({indexOf(move.source.get()), indexOf(move.destination.get())});
    return found;
}

TEST(HintSearch, OnlyPoursWorthMakingAreCandidates) {
    // Tubes hold four portions. In the third case the two 3s of tube 0 meet one free slot in tube
    // 1 and stay, while the single 3 of tube 1 fits the one free slot of tube 0, hence only 1->0.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> tubes;
        std::vector<Candidate> expected;
    } cases[] = {
        {"a pure tube is never poured into an empty one", {{1, 1}, {}}, {}},
        {"two pure tubes of one colour join both ways", {{1, 1}, {1}}, {{0, 1}, {1, 0}}},
        {"a run must fit whole: only the single blue goes", {{2, 3, 3}, {1, 1, 3}}, {{1, 0}}},
        {"a full one-colour tube is never a sender", {{4, 4, 4, 4}, {4}, {2, 1}}, {}},
        {"a full mixed tube sends when its run fits", {{2, 1, 1, 3}, {3}, {2, 2}}, {{0, 1}}},
        {"a pure tube onto a mixed one is not proposed, the other way is", {{3}, {1, 3}}, {{1, 0}}},
        {"a mixed tube onto an empty one is", {{1, 3}, {}}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardWorld world;
        world.play(preset(c.tubes, 1));
        EXPECT_EQ(candidates(world), c.expected);
    }
}

TEST(HintSearch, WithoutPurePairsAMixedRunOntoAPureTubeIsShown) {
    BoardWorld world;
    world.play(preset({{2, 1}, {3, 1}, {1}, {1, 2, 3}, {}}, 3));
    world.ui().GetHintMove(true);
    // No two pure tubes share a colour, so the mixed-onto-pure tier decides: tube 0's red onto
    // tube 2's red is found first.
    ASSERT_EQ(flow::UIManager::blinkingTubes.size(), 2u);
    EXPECT_EQ(flow::UIManager::blinkingTubes[0].get(), &world.tube(0));
    EXPECT_EQ(flow::UIManager::blinkingTubes[1].get(), &world.tube(2));
    world.stepFrames();
    EXPECT_EQ(world.tube(0).data->blinkAnim->currentState(), "Source");
    EXPECT_EQ(world.tube(2).data->blinkAnim->currentState(), "Receiver");
    EXPECT_EQ(world.tube(0).data->blinkArrow->transform().localScale().y, -1.0f);
    EXPECT_TRUE(world.tube(2).data->blinkArrow->activeSelf());
    // A tap ends the highlight.
    world.tapTube(1);
    EXPECT_TRUE(flow::UIManager::blinkingTubes.empty());
    EXPECT_FALSE(world.tube(0).data->blinkArrow->activeSelf());
}

TEST(HintSearch, TheReverseOfTheLastPourIsSkippedInTheSecondTier) {
    BoardWorld world;
    // Pouring tube 0 away leaves tube 2 as the one pure tube, so the first tier finds no pair and
    // the second has to decide.
    world.play(preset({{1}, {3, 1}, {1}, {2, 1}}, 2));
    world.pour(0, 1);  // now [] [3,1,1] [1] [2,1]; the last pour went 0 -> 1
    ASSERT_TRUE(world.settle());
    // Second-tier candidates in order: 1->0, 1->2 (from the last receiver) and 3->0 (into the
    // last sender) all undo it; 3->2 does not.
    world.ui().GetHintMove(true);
    ASSERT_EQ(flow::UIManager::blinkingTubes.size(), 2u);
    EXPECT_EQ(flow::UIManager::blinkingTubes[0].get(), &world.tube(3));
    EXPECT_EQ(flow::UIManager::blinkingTubes[1].get(), &world.tube(2));
}

// The mixed tube 0 could pour onto either pure tube and comes earlier in the search, yet 1->2
// wins: the tier outranks the position in the list. Of the equal pair 1->2 and 2->1, the first
// found is taken.
TEST(HintSearch, JoiningTwoPureTubesComesFirst) {
    BoardWorld world;
    world.play(preset({{2, 1}, {1}, {1, 1}}, 2));
    world.ui().GetHintMove(true);
    ASSERT_EQ(flow::UIManager::blinkingTubes.size(), 2u);
    EXPECT_EQ(flow::UIManager::blinkingTubes[0].get(), &world.tube(1));
    EXPECT_EQ(flow::UIManager::blinkingTubes[1].get(), &world.tube(2));
}

TEST(HintSearch, ASingleCandidateIsShownEvenWhenItUndoesTheLastPour) {
    BoardWorld world;
    world.play(preset({{3, 1, 1}, {1}, {3}}, 2));
    world.pour(1, 0);  // [3,1,1,1] [] [3]: the one candidate pours the run back
    ASSERT_TRUE(world.settle());
    // Tube 2 offers nothing, since tube 0 is full and a pure tube is not moved into an empty one.
    // Passing over the reversal here would leave the player without a hint although a move exists.
    ASSERT_EQ(candidates(world), (std::vector<Candidate>{{0, 1}}));
    world.ui().GetHintMove(true);
    ASSERT_EQ(flow::UIManager::blinkingTubes.size(), 2u);
    EXPECT_EQ(flow::UIManager::blinkingTubes[0].get(), &world.tube(0));
    EXPECT_EQ(flow::UIManager::blinkingTubes[1].get(), &world.tube(1));
}

TEST(HintSearch, ChargesAreSpentOnlyWhenAHintIsShownAndRefilledAtZero) {
    BoardWorld world;
    world.play(preset({{2, 1}, {1}, {2}}, 2));
    platform::PrefStore& prefs = world.engine().prefs();
    prefs.setInt("HintCounts", 1);
    world.ui().GetHintMove(false);
    EXPECT_EQ(prefs.getInt("HintCounts"), 1);
    EXPECT_TRUE(world.ui().panel<flow::PowerUps>().hintBtn->interactable);
    EXPECT_TRUE(flow::UIManager::blinkingTubes.empty());
    world.ui().GetHintMove(true);
    EXPECT_EQ(prefs.getInt("HintCounts"), 0);
    // A shown hint switches the button off, so the next request calls GetHintMove directly; the
    // stored count then goes 0 + 3 - 1 = 2.
    EXPECT_FALSE(world.ui().panel<flow::PowerUps>().hintBtn->interactable);
    world.ui().GetHintMove(true);  // no charge left: three come, one goes
    EXPECT_EQ(prefs.getInt("HintCounts"), 2);
    world.advanceSeconds(0.2);
    EXPECT_EQ(world.ui().panel<flow::PowerUps>().hintsCounters.at(0)->text(), "2");
}

TEST(HintSearch, NoMoveLeftStartsTheNoMoreMovesPathTwoSecondsLater) {
    BoardWorld world;
    world.play(preset({{1, 2}, {2, 1}}, 2));
    world.ui().GetHintMove(false);
    EXPECT_TRUE(world.log().contains("No More Moves"));
    EXPECT_TRUE(world.ui().panel<flow::GameplayPanel>().gpNmmTxt->activeSelf());
    EXPECT_FALSE(world.ui().panel<flow::PowerUps>().hintBtn->interactable);
    // The two steps bracket the delay: the panel must still be closed at 1.9 s and open at 2.1 s.
    // The text, the log entry and the disabled button do not wait for it.
    world.advanceSeconds(1.9);
    EXPECT_FALSE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel->activeSelf());
    world.advanceSeconds(0.2);
    EXPECT_TRUE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel->activeSelf());
    EXPECT_TRUE(flow::UIManager::isGameplaying);  // the player may still undo, add a tube or retry
}

TEST(HintSearch, APourThatLeavesNoMoveFindsTheDeadEndByItself) {
    BoardWorld world;
    world.play(preset({{2, 1}, {1, 2, 1}}, 2));
    world.pour(1, 0);  // [2,1,1] and [1,2]: neither top takes the other
    ASSERT_TRUE(world.settle());
    // No hint is asked for in this test, so the log entry shows that the search ran by itself
    // after the pour.
    EXPECT_TRUE(world.log().contains("No More Moves"));
    world.advanceSeconds(2.1);
    EXPECT_TRUE(world.ui().panel<flow::NoMoreMovesPanel>().nmmPanel->activeSelf());
}


// The choice on its own, as a function of the tubes' view: the random draw is taken only when no
// tier picks a move, and the second tier passes over the move that reverses the last pour.
TEST(HintChoice, TiersFirstAndTheDrawOnlyAsTheLastResort) {
    const platform::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The leading numbers are filled slots, length of the top run and free slots, so the first and
    // third add up to 4. A run shorter than the filling makes a tube mixed: 3 filled with a run of
    // 1.
    const levels::HintTube mixedRed{3, 1, 1, red, false}, mixedBlue{3, 1, 1, blue, false};
    const levels::HintTube empty{0, 0, 4, {0, 0, 0, 1}, false};
    const levels::HintTube twoRed{2, 2, 2, red, false}, oneRed{1, 1, 3, red, false};
    struct Case {
        const char* label;
        std::vector<levels::HintTube> tubes;
        // With a last pour of 1->0 the second case passes over 0->2, which would take from the
        // last receiver, and picks 1->2.
        std::optional<levels::LastPour> last;
        levels::HintPair expected;
        bool draws;
    } cases[] = {
        {"pure onto pure first", {mixedRed, twoRed, oneRed, empty}, std::nullopt, {1, 2}, false},
        {"mixed into empty, passing the reversal", {mixedRed, mixedBlue, empty}, levels::LastPour{1, 0}, {1, 2}, false},
        {"a single move, reversal or not", {mixedRed, empty}, levels::LastPour{1, 0}, {0, 1}, false},
        {"no tier: the draw", {mixedRed, mixedRed}, std::nullopt, {1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto moves = levels::findHintMoves(c.tubes);
        ASSERT_FALSE(moves.empty());
        bool drew = false;
        // Answering with the last index sets a drawn move apart from the first candidate: two
        // moves give index 1, the pair {1, 0}. The flag shows whether the tiers settled a case
        // without a draw.
        const int index = levels::chooseHint(moves, c.tubes, c.last, [&](int count) {
            drew = true;
            return count - 1;
        });
        EXPECT_EQ(moves.at(static_cast<size_t>(index)), c.expected);
        EXPECT_EQ(drew, c.draws);
    }
}

}  // namespace
}  // namespace board
