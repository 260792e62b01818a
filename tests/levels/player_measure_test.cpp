// The player measure against a brute-force count of small board spaces, its sample and its
// simulated good player, and the order it ranks boards in.
#include "levels/player_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/exact_solver.h"

namespace levels {
namespace {

using board::BoardContents;

BoardContents boardOf(const std::vector<std::vector<int>>& tubes) {
    BoardContents board;
    for (const auto& t : tubes) board.push_back(*board::TubeContents::fromColors(t));
    return board;
}

std::string keyOf(BoardContents board) {
    std::vector<std::string> tubes;
    for (const auto& t : board) tubes.push_back(std::string(t.slots.begin(), t.slots.begin() + t.count));
    std::sort(tubes.begin(), tubes.end());
    std::string key;
    for (const auto& t : tubes) key += t + "|";
    return key;
}

// Every board reachable (tube order ignored, play stops at a win), whether each can still be
// won (by repeating "won, or a pour leads to a winnable board" until nothing changes), and the
// distinct first pours.
struct Count {
    int boards = 0, deadEnds = 0, firstPours = 0, fatalFirst = 0;
};

Count bruteForce(const BoardContents& start, int colors) {
    std::map<std::string, BoardContents> seen{{keyOf(start), start}};
    std::vector<BoardContents> todo{start};
    std::map<std::string, std::set<std::string>> children;
    while (!todo.empty()) {
        const BoardContents b = todo.back();
        todo.pop_back();
        if (board::isWon(b, colors)) continue;
        for (int f = 0; f < static_cast<int>(b.size()); ++f)
            for (int t = 0; t < static_cast<int>(b.size()); ++t) {
                BoardContents next = b;
                if (f == t || board::applyPour(next, {f, t}) == 0) continue;
                children[keyOf(b)].insert(keyOf(next));
                if (seen.emplace(keyOf(next), next).second) todo.push_back(next);
            }
    }
    std::set<std::string> winnable;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [key, b] : seen) {
            if (winnable.count(key)) continue;
            bool wins = board::isWon(b, colors);
            for (const std::string& c : children[key]) wins = wins || winnable.count(c) > 0;
            if (wins) changed = winnable.insert(key).second;
        }
    }
    Count count;
    count.boards = static_cast<int>(seen.size());
    count.deadEnds = count.boards - static_cast<int>(winnable.size());
    for (const std::string& c : children[keyOf(start)]) {
        if (c == keyOf(start)) continue;
        ++count.firstPours;
        count.fatalFirst += winnable.count(c) == 0;
    }
    return count;
}

const std::vector<std::vector<std::vector<int>>> kFixtures = {
    {{1, 2, 1, 2}, {2, 1, 2, 1}, {}, {}},
    {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}, {}},
    {{1, 2, 3, 1}, {3, 2, 2, 1}, {3, 1, 2, 3}, {}},  // one empty tube
    {{1, 2, 3, 4}, {4, 3, 2, 1}, {2, 4, 1, 3}, {3, 1, 4, 2}, {}},
    {{1, 2, 1, 3}, {3, 2, 3, 1}, {2, 3, 2, 1}, {}, {}, {}},
};

TEST(PlayerMeasure, SmallBoardSpacesAreCountedWholeAsABruteForceCountsThem) {
    for (const auto& tubes : kFixtures) {
        const BoardContents board = boardOf(tubes);
        SCOPED_TRACE(board::describe(board));
        const int colors = static_cast<int>(tubes.size()) - static_cast<int>(std::count(tubes.begin(), tubes.end(), std::vector<int>{}));
        const SolverResult solved = solveExactly(board, colors);
        const Count expected = bruteForce(board, colors);
        const PlayerMeasure m = measurePlayer(board, colors, solved.solution, solved.fewestPours + 2, {100'000, 24, 16});
        EXPECT_TRUE(m.exhaustive);
        EXPECT_EQ(m.boards, expected.boards);
        EXPECT_EQ(m.deadEnds, expected.deadEnds);
        EXPECT_EQ(m.firstPours, expected.firstPours);
        EXPECT_EQ(m.fatalFirst, expected.fatalFirst);
        EXPECT_EQ(m.games, 16);
        // A board without dead ends never stops the good player short of a win within reach.
        if (expected.deadEnds == 0) {
            EXPECT_EQ(m.wins, 16);
        }
        // Sampled instead (the space is too big to count), the first pours are still each solved.
        const PlayerMeasure sampled = measurePlayer(board, colors, solved.solution, solved.fewestPours + 2, {2, 10, 16});
        EXPECT_FALSE(sampled.exhaustive);
        EXPECT_EQ(sampled.boards, 10);
        EXPECT_LE(sampled.deadEnds, 10);
        EXPECT_EQ(sampled.firstPours, expected.firstPours);
        EXPECT_EQ(sampled.fatalFirst, expected.fatalFirst);
        // The same board always gives the same measure.
        EXPECT_EQ(sampled, measurePlayer(board, colors, solved.solution, solved.fewestPours + 2, {2, 10, 16}));
    }
    // The fixtures are not all forgiving: some have dead ends and fatal first pours.
    const Count trap = bruteForce(boardOf(kFixtures[2]), 3);
    EXPECT_GT(trap.deadEnds, 0);
    EXPECT_GT(trap.fatalFirst, 0);
}

TEST(PlayerMeasure, TheGoodPlayerWinsOnlyWithinTheLimit) {
    const BoardContents board = boardOf(kFixtures[3]);
    const SolverResult solved = solveExactly(board, 4);
    ASSERT_EQ(solved.status, SolverResult::Status::Solved);
    const MeasureBudget budget{3000, 24, 40};
    EXPECT_EQ(measurePlayer(board, 4, solved.solution, solved.fewestPours - 1, budget).wins, 0);
    const PlayerMeasure tight = measurePlayer(board, 4, solved.solution, solved.fewestPours, budget);
    const PlayerMeasure roomy = measurePlayer(board, 4, solved.solution, solved.fewestPours + 20, budget);
    // Nine pours in ten are optimal: some games stay on an optimal line, some stray off it.
    EXPECT_GT(tight.wins, 0);
    EXPECT_LT(tight.wins, 40);
    EXPECT_GE(roomy.wins, tight.wins);
    // A plan from a file that does not win (an illegal pour, or none) is lost, never a crash:
    // only a game that strays off it at once finds a plan of its own.
    EXPECT_LT(measurePlayer(board, 4, {{4, 0}}, 30, budget).wins, 10);
    EXPECT_EQ(measurePlayer(board, 4, {}, 30, budget).wins, 0);
}

TEST(PlayerMeasure, HarderMeansFewerWinsThenMoreDeadEndsThenMoreFatalFirstPours) {
    const auto m = [](int wins, int dead, int fatal) { return PlayerMeasure{20, dead, 10, fatal, 16, wins, false}; };
    struct Case {
        PlayerMeasure harder, easier;
    } cases[] = {
        {m(4, 0, 0), m(5, 20, 10)},
        {m(8, 11, 0), m(8, 10, 9)},
        {m(8, 10, 3), m(8, 10, 2)},
        // Shares, not counts: 8 of 32 games is fewer wins than 5 of 16.
        {PlayerMeasure{20, 0, 10, 0, 32, 8, false}, m(5, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(harderForPlayer(c.harder, c.easier));
        EXPECT_FALSE(harderForPlayer(c.easier, c.harder));
    }
    EXPECT_FALSE(harderForPlayer(m(8, 10, 3), m(8, 10, 3)));
}

}  // namespace
}  // namespace levels
