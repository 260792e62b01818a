// The scripted player: it wins within the limit when it can, loses by limit and dead end, is good
// but not perfect and plays the same every time.
#include "levels/playtest.h"

#include <gtest/gtest.h>

#include <random>

#include "board/tube_model.h"
#include "levels/exact_solver.h"
#include "support/board_dealer.h"

namespace levels {
namespace {

using board::testing::contentsOf;
using board::testing::Tubes;

const Tubes kBoardA = {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}, {}};

TEST(Playtest, WinsWithinTheMinimumOnEasyBoardsAndLosesWhenTheLimitIsTooTight) {
    struct Case {
        const char* what;
        Tubes board;
        int colors;
        int extraPours;  // the limit is the proven minimum plus this
        PlaytestResult::Outcome outcome;
    } cases[] = {
        {"two swapped tops", {{1, 1, 1, 2}, {2, 2, 2, 1}, {}, {}}, 2, 0, PlaytestResult::Outcome::Won},
        {"three colours, room to spare", kBoardA, 3, 6, PlaytestResult::Outcome::Won},
        {"a pour short", {{1, 1, 1, 2}, {2, 2, 2, 1}, {}, {}}, 2, -1, PlaytestResult::Outcome::OutOfPours},
        {"a pour short on three colours", kBoardA, 3, -1, PlaytestResult::Outcome::OutOfPours},
        // A few pours are legal but none wins (the solver finds no way): no minimum, the limit is 10.
        {"a dead end", {{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {1, 2}}, 3, 10, PlaytestResult::Outcome::DeadEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const board::BoardContents start = contentsOf(c.board);
        const SolverResult solved = solveExactly(start, c.colors);
        const int limit = (solved.status == SolverResult::Status::Solved ? solved.fewestPours : 0) + c.extraPours;
        const PlaytestResult result = playtest(start, c.colors, limit);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_LE(static_cast<int>(result.pours.size()), limit);
        // What it played is legal, and wins exactly when it says so.
        board::BoardContents replay = start;
        for (const board::Pour& pour : result.pours) ASSERT_GT(board::applyPour(replay, pour), 0);
        EXPECT_EQ(board::isWon(replay, c.colors), result.outcome == PlaytestResult::Outcome::Won);
        EXPECT_EQ(board::completeTubes(replay), result.colorsSorted);
    }
}

TEST(Playtest, IsGoodButNotPerfectAndPlaysTheSameEveryTime) {
    std::mt19937 rng(3);
    int atMinimum = 0, withinTwice = 0;
    const int boards = 24;
    for (int i = 0; i < boards; ++i) {
        const board::BoardContents start = contentsOf(board::testing::dealTubes(rng, 6));
        const SolverResult solved = solveExactly(start, 6);
        ASSERT_EQ(solved.status, SolverResult::Status::Solved);
        atMinimum += playtest(start, 6, solved.fewestPours).outcome == PlaytestResult::Outcome::Won;
        const PlaytestResult roomy = playtest(start, 6, 2 * solved.fewestPours);
        withinTwice += roomy.outcome == PlaytestResult::Outcome::Won;
        EXPECT_EQ(playtest(start, 6, 2 * solved.fewestPours).pours, roomy.pours);
    }
    EXPECT_LT(atMinimum, boards) << "a perfect player";
    EXPECT_GT(withinTwice, boards * 3 / 4) << "a weak player";
}

}  // namespace
}  // namespace levels
