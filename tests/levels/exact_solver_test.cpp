// The exact solver against a plain breadth-first search on small boards, against the published
// optima of real levels, and its three answers.
#include "levels/exact_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "board/content_files.h"
#include "support/board_dealer.h"

namespace levels {
namespace {

using board::BoardContents;
using board::TubeContents;
using board::testing::contentsOf;
using board::testing::dealTubes;

// Every pour the rules allow, breadth first, tube order ignored: -1 when there is no way.
int fewestByBreadthFirst(const BoardContents& start, int colors) {
    const auto key = [](BoardContents b) {
        std::sort(b.begin(), b.end(), [](const TubeContents& x, const TubeContents& y) {
            return std::tie(x.count, x.slots) < std::tie(y.count, y.slots);
        });
        return board::describe(b);
    };
    std::set<std::string> seen{key(start)};
    std::vector<BoardContents> frontier{start};
    for (int depth = 0; !frontier.empty(); ++depth) {
        std::vector<BoardContents> next;
        for (const BoardContents& b : frontier) {
            if (board::isWon(b, colors)) return depth;
            for (int i = 0; i < static_cast<int>(b.size()); ++i)
                for (int j = 0; j < static_cast<int>(b.size()); ++j) {
                    BoardContents c = b;
                    if (board::applyPour(c, {i, j}) && seen.insert(key(c)).second) next.push_back(std::move(c));
                }
        }
        frontier = std::move(next);
    }
    return -1;
}

void expectSolutionWins(const BoardContents& start, const SolverResult& result, int colors) {
    ASSERT_EQ(static_cast<int>(result.solution.size()), result.fewestPours);
    BoardContents b = start;
    for (const board::Pour& pour : result.solution) ASSERT_GT(board::applyPour(b, pour), 0) << board::describe(b);
    EXPECT_TRUE(board::isWon(b, colors)) << board::describe(b);
}

TEST(ExactSolver, AgreesWithBreadthFirstSearchOnSmallBoards) {
    std::mt19937 rng(20261223);
    for (int round = 0; round < 60; ++round) {
        const int colors = 2 + round % 3;
        const int empties = 1 + round % 2;
        const BoardContents start = contentsOf(dealTubes(rng, colors, empties));
        SCOPED_TRACE(board::describe(start));
        const int expected = fewestByBreadthFirst(start, colors);
        const SolverResult result = solveExactly(start);
        if (expected < 0) {
            EXPECT_EQ(result.status, SolverResult::Status::NoSolution);
        } else {
            ASSERT_EQ(result.status, SolverResult::Status::Solved);
            EXPECT_EQ(result.fewestPours, expected);
            expectSolutionWins(start, result, colors);
        }
        if (expected >= 0) {
            EXPECT_LE(lowerBound(start), expected);
        }
    }
}

// A colour that fills two tubes, or a goal short of every colour: the bound would count portions
// that may stay unsorted, so the solver must still find the true optimum.
TEST(ExactSolver, AgreesWithBreadthFirstSearchWhenSomePortionsMayStayUnsorted) {
    struct Case {
        BoardContents start;
        int colorsToSort;
    } cases[] = {
        {contentsOf({{1, 1, 1, 1}, {1, 2, 2, 1}, {3, 3, 2, 1}, {3, 1, 3, 2}, {}, {}}), 3},
        {contentsOf({{1, 2, 2, 3}, {1, 3, 2, 1}, {1, 1, 1, 2}, {1, 3, 1, 3}, {}, {}}), 3},
        {contentsOf({{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {}, {}}), 1},
        {contentsOf({{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {}, {}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(board::describe(c.start));
        const int expected = fewestByBreadthFirst(c.start, c.colorsToSort);
        const SolverResult result = solveExactly(c.start, c.colorsToSort);
        ASSERT_EQ(result.status, SolverResult::Status::Solved);
        EXPECT_EQ(result.fewestPours, expected);
        expectSolutionWins(c.start, result, c.colorsToSort);
    }
}

// Two equal tubes are one receiver and one giver to the rest, but may still pour onto each other:
// here every first pour is between the two.
TEST(ExactSolver, PoursBetweenTwoEqualTubes) {
    const BoardContents start = contentsOf({{1, 2}, {1, 2}, {2, 2, 1, 1}});
    const SolverResult result = solveExactly(start, 0);
    ASSERT_EQ(result.status, SolverResult::Status::Solved);
    EXPECT_EQ(result.fewestPours, fewestByBreadthFirst(start, 2));
    expectSolutionWins(start, result, 2);
}

// Colours up to the packing's 31 are solved; one past it is refused by name, not folded.
TEST(ExactSolver, TakesEveryColourThePackingHoldsAndRefusesTheNext) {
    EXPECT_EQ(solveExactly(contentsOf({{31, 30, 31, 31}, {30, 30, 31, 30}, {}})).fewestPours,
              fewestByBreadthFirst(contentsOf({{31, 30, 31, 31}, {30, 30, 31, 30}, {}}), 2));
    const SolverResult refused = solveExactly(contentsOf({{1, 1, 1, 1}, {32, 32, 32, 32}, {}}));
    EXPECT_EQ(refused.status, SolverResult::Status::Unknown);
    EXPECT_EQ(refused.error, "tubes[1]: colour 32 is past the 31 colours the solver packs");
    EXPECT_EQ(refused.states, 0u);
}

// Forty full mixed tubes give the board more tube numbers than a byte holds, so its boards are
// kept two bytes a tube: the pours left among the part-filled tubes are still found exactly.
TEST(ExactSolver, SolvesBoardsWhoseTubeNumbersPassAByte) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> color(8, 31);
    board::testing::Tubes mixed;
    for (int t = 0; t < 40; ++t) mixed.push_back({color(rng), color(rng), color(rng), color(rng)});
    const board::testing::Tubes parts[] = {{{5, 5}, {5}, {5}}, {{7, 6, 6}, {6}, {7, 7, 7}, {6, 7}}};
    for (const board::testing::Tubes& part : parts) {
        board::testing::Tubes tubes = mixed;
        tubes.insert(tubes.end(), part.begin(), part.end());
        const BoardContents start = contentsOf(tubes);
        SCOPED_TRACE(board::describe(start));
        ASSERT_GT(TubeAlphabet(start).size(), 256u);
        const SolverResult result = solveExactly(start, 1);
        ASSERT_EQ(result.status, SolverResult::Status::Solved);
        EXPECT_EQ(result.fewestPours, fewestByBreadthFirst(start, 1));
        expectSolutionWins(start, result, 1);
    }
}

TEST(ExactSolver, MatchesThePublishedOptimaOfRealLevels) {
    std::string why;
    const auto json = board::readJsonFile(std::string(WATERSORT_FIXTURES_DIR) + "/public-boards.json", why);
    ASSERT_TRUE(json) << why;
    int checked = 0;
    for (const auto& level : (*json)["levels"]) {
        std::vector<std::vector<int>> tubes = level["tubes"].get<std::vector<std::vector<int>>>();
        const BoardContents start = contentsOf(tubes);
        int colors = 0;
        for (const auto& t : tubes)
            for (int c : t) colors = std::max(colors, c);
        if (colors > 12) continue;  // keep the suite quick; the benchmark covers the big ones
        SCOPED_TRACE(level["name"].get<std::string>());
        const SolverResult result = solveExactly(start, 0, {20'000'000, 60});
        if (level["fewest_pours"].is_null()) {
            EXPECT_EQ(result.status, SolverResult::Status::NoSolution);
        } else {
            ASSERT_EQ(result.status, SolverResult::Status::Solved);
            EXPECT_EQ(result.fewestPours, level["fewest_pours"].get<int>());
            expectSolutionWins(start, result, colors);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(ExactSolver, FindsTheOptimumThatNeedsAPartialPour) {
    // Without pours that move only part of a run this board cannot be won at all.
    const BoardContents start = contentsOf({{3, 1, 1, 1}, {3, 3, 2, 4}, {4, 2, 2, 4}, {1, 3, 2, 4}, {}});
    const SolverResult result = solveExactly(start);
    ASSERT_EQ(result.status, SolverResult::Status::Solved);
    EXPECT_EQ(result.fewestPours, 11);
    expectSolutionWins(start, result, 4);
    BoardContents b = start;
    int partial = 0;
    for (const board::Pour& pour : result.solution) {
        const int run = b[static_cast<size_t>(pour.from)].run();
        partial += board::applyPour(b, pour) < run ? 1 : 0;
    }
    EXPECT_GT(partial, 0);
}

TEST(ExactSolver, AnExhaustedBudgetAnswersUnknown) {
    std::mt19937 rng(7);
    const BoardContents start = contentsOf(dealTubes(rng, 10));
    const SolverResult result = solveExactly(start, 0, {50, 60});
    EXPECT_EQ(result.status, SolverResult::Status::Unknown);
    EXPECT_TRUE(result.solution.empty());
}

// Writing the pours out on a board of many empty tubes is work the budget covers too: the clock
// is read once a pour, and a budget spent then answers unknown rather than a late solution.
TEST(ExactSolver, TheTimeBudgetCoversWritingOutTheSolutionOfAWideBoard) {
    std::mt19937 rng(11);
    BoardContents start = contentsOf(dealTubes(rng, 6));
    start.resize(start.size() + 500);  // empty tubes
    long reads = 0;
    SolverBudget counting;
    counting.clock = [&] {
        ++reads;
        return 0.0;
    };
    const SolverResult solved = solveExactly(start, 0, counting);
    ASSERT_EQ(solved.status, SolverResult::Status::Solved);
    expectSolutionWins(start, solved, 6);
    // The start, the search's reads, one a pour, the end.
    ASSERT_GE(reads, solved.fewestPours + 2) << "the pours are written out without a look at the clock";
    const long total = reads;
    for (long spentAt = total - solved.fewestPours; spentAt < total; ++spentAt) {
        SCOPED_TRACE(spentAt);
        long n = 0;
        SolverBudget budget;
        budget.maxSeconds = 1;
        budget.clock = [&] { return ++n >= spentAt ? 2.0 : 0.0; };
        const SolverResult late = solveExactly(start, 0, budget);
        EXPECT_EQ(late.status, SolverResult::Status::Unknown);
        EXPECT_TRUE(late.solution.empty());
        EXPECT_EQ(n, spentAt + 1) << "it stops at the read that finds the budget spent";
    }
}

TEST(ExactSolver, TheMemoryBudgetAnswersUnknownWithinIt) {
    std::mt19937 rng(7);
    const BoardContents start = contentsOf(dealTubes(rng, 10));
    SolverBudget budget;
    budget.maxBytes = 3'000;
    const SolverResult result = solveExactly(start, 0, budget);
    EXPECT_EQ(result.status, SolverResult::Status::Unknown);
    EXPECT_GT(result.states, 20u);
    EXPECT_GT(result.bytes, 0u);
    EXPECT_LE(result.bytes, budget.maxBytes);
    // The same board with room enough is solved.
    EXPECT_EQ(solveExactly(start).status, SolverResult::Status::Solved);
}

TEST(ExactSolver, AWonBoardNeedsNoPourAndABlockedOneHasNone) {
    EXPECT_EQ(solveExactly(contentsOf({{1, 1, 1, 1}, {}})).fewestPours, 0);
    EXPECT_EQ(solveExactly(contentsOf({{1, 2, 1, 2}, {2, 1, 2, 1}})).status, SolverResult::Status::NoSolution);
}

}  // namespace
}  // namespace levels
