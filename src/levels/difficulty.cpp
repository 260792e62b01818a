// The difficulty measure along optimal play.
#include "levels/difficulty.h"

#include <algorithm>
#include <set>

#include "levels/exact_solver.h"

namespace levels {

using board::BoardContents;

namespace {

// The board with tube order ignored, as the solver sees it.
std::vector<board::TubeContents> sortedTubes(BoardContents board) {
    // Orders by slots and then by count, so two boards that differ only in the order of their
    // tubes become equal vectors.
    std::sort(board.begin(), board.end(), [](const board::TubeContents& a, const board::TubeContents& b) {
        return std::lexicographical_compare(a.slots.begin(), a.slots.end(), b.slots.begin(), b.slots.end()) ||
               (a.slots == b.slots && a.count < b.count);
    });
    return board;
}

// Extends the same tube order to whole boards, as std::set needs; `key == optimalKey` and the set
// both rely on sorted input.
bool tubesLess(const std::vector<board::TubeContents>& a, const std::vector<board::TubeContents>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const board::TubeContents& x, const board::TubeContents& y) {
                                            return x.slots < y.slots || (x.slots == y.slots && x.count < y.count);
                                        });
}

}  // namespace

// For example, 5 losing boards and 2 forced steps give 5 + 2 * 2 = 9.
int difficultyValue(const Difficulty& d) { return d.losing + 2 * d.forcedSteps; }

Difficulty measureDifficulty(const BoardContents& start, int colorsToSort, const std::vector<board::Pour>& solution,
                             std::uint64_t statesPerBoard) {
    Difficulty d;
    d.complete = true;
    BoardContents board = start;
    const int n = static_cast<int>(board.size());
    const int total = static_cast<int>(solution.size());
    for (int step = 0; step < total; ++step) {
        // In a 20-pour solution the first step leaves 19, so a successor keeps the minimum only if
        // it can be won in 19.
        const int remaining = total - step - 1;  // pours left after this one, on optimal play
        BoardContents optimal = board;
        // A stored pour that moves nothing ends the walk, and the counts then cover only the steps
        // before it.
        if (board::applyPour(optimal, solution[static_cast<size_t>(step)]) == 0) break;
        const auto optimalKey = sortedTubes(optimal);
        // Made anew at each step: pours into identical tubes count once within a step, but a board
        // met again at a later step counts again.
        std::set<std::vector<board::TubeContents>, decltype(&tubesLess)> seen(&tubesLess);
        int keeping = 0;
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                if (from == to) continue;
                BoardContents next = board;
                if (board::applyPour(next, {from, to}) == 0) continue;
                auto key = sortedTubes(next);
                if (!seen.insert(key).second) continue;
                ++d.choices;
                bool keeps;
                // Cases run from cheap to costly. The stored solution's own successor needs no
                // search, and a lower bound of 8 with 7 pours remaining already proves a loss.
                if (key == optimalKey) keeps = true;
                else if (board::isWon(next, colorsToSort)) keeps = remaining == 0;
                else if (lowerBound(next) > remaining) keeps = false;
                else {
                    // The time limit of 1e9 seconds is out of reach in practice, which leaves the
                    // state limit to stop a long search the same way on any machine.
                    const SolverResult r = solveExactly(next, colorsToSort, {statesPerBoard, 1e9});
                    if (r.status == SolverResult::Status::Unknown) d.complete = false;
                    // Equality is enough: a successor nearer than `remaining` would make the
                    // stored solution longer than optimal.
                    keeps = r.status == SolverResult::Status::Solved && r.fewestPours == remaining;
                }
                if (keeps) ++keeping;
                else ++d.losing;
            }
        if (keeping == 1) ++d.forcedSteps;
        ++d.steps;
        // Only the stored solution is followed; the other successors are judged but not walked.
        board = std::move(optimal);
    }
    d.value = difficultyValue(d);
    return d;
}

}  // namespace levels
