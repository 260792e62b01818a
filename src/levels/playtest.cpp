// The scripted player's policy: a short lookahead on the solver's bound with fixed tie-breaks.
#include "levels/playtest.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "levels/exact_solver.h"

namespace levels {

using board::BoardContents;
using board::Pour;
using board::TubeContents;

namespace {

constexpr int kNever = 1 << 20;

// A pure tube poured whole into an empty one leaves the same board with its tubes moved.
bool useful(const BoardContents& board, Pour pour) {
    const TubeContents& from = board[static_cast<size_t>(pour.from)];
    return !(board[static_cast<size_t>(pour.to)].empty() && from.pure());
}

// Undoes a pour of `moved` portions (the rules would refuse some of these moves back).
void unpour(BoardContents& board, Pour pour, int moved) {
    for (int i = 0; i < moved; ++i) board[static_cast<size_t>(pour.from)].push(board[static_cast<size_t>(pour.to)].pop());
}

// Useful pours open on the board, counted up to three.
int openPours(const BoardContents& board) {
    int open = 0;
    const int n = static_cast<int>(board.size());
    for (int i = 0; i < n && open < 3; ++i)
        for (int j = 0; j < n && open < 3; ++j) open += board::portionsToPour(board, {i, j}) > 0 && useful(board, {i, j});
    return open;
}

// What a board still costs, in half pours: twice the bound, and half a pour more for each of
// fewer than three useful pours open (the bound alone walks into jams where one pour is left);
// with none open it is a dead end.
int leafValue(const BoardContents& board) {
    const int open = openPours(board);
    return open == 0 ? kNever : 2 * lowerBound(board) + (3 - open);
}

// The least half pours plus leaf value over every line of `depth` useful pours; a line that wins
// sooner is worth less than any that does not, a line into a dead end never.
int lookahead(BoardContents& board, int colorsToSort, int depth) {
    if (board::isWon(board, colorsToSort)) return -kNever / 2;
    if (depth == 0) return leafValue(board);
    int best = kNever;
    const int n = static_cast<int>(board.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Pour pour{i, j};
            if (board::portionsToPour(board, pour) == 0 || !useful(board, pour)) continue;
            const int moved = board::applyPour(board, pour);
            best = std::min(best, 2 + lookahead(board, colorsToSort, depth - 1));
            unpour(board, pour, moved);
        }
    return best;
}

// The board with tube order ignored, for "had this board before".
std::string seenKey(const BoardContents& board) {
    std::vector<std::string> tubes;
    for (const TubeContents& tube : board) tubes.emplace_back(tube.slots.begin(), tube.slots.begin() + tube.count);
    std::sort(tubes.begin(), tubes.end());
    std::string key;
    for (const std::string& tube : tubes) key += tube + '|';
    return key;
}

}  // namespace

PlaytestResult playtest(const BoardContents& start, int colorsToSort, int pourLimit, int depth) {
    PlaytestResult result;
    BoardContents board = start;
    std::set<std::string> seen{seenKey(board)};
    const int n = static_cast<int>(board.size());
    depth = std::max(1, depth);
    while (true) {
        result.colorsSorted = board::completeTubes(board);
        if (board::isWon(board, colorsToSort)) {
            result.outcome = PlaytestResult::Outcome::Won;
            return result;
        }
        if (static_cast<int>(result.pours.size()) >= pourLimit) {
            result.outcome = PlaytestResult::Outcome::OutOfPours;
            return result;
        }
        // (line score, bound now, fewer complete tubes) is least for the pour to play; board order
        // breaks what is left, as the loops go.
        std::tuple<int, int, int> best{kNever, kNever, 0};
        std::optional<Pour> choice;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const Pour pour{i, j};
                if (board::portionsToPour(board, pour) == 0 || !useful(board, pour)) continue;
                BoardContents next = board;
                board::applyPour(next, pour);
                if (seen.count(seenKey(next))) continue;
                const std::tuple<int, int, int> score{2 + lookahead(next, colorsToSort, depth - 1),
                                                      board::isWon(next, colorsToSort) ? -kNever : leafValue(next),
                                                      -board::completeTubes(next)};
                if (!choice || score < best) {
                    best = score;
                    choice = pour;
                }
            }
        if (!choice || std::get<0>(best) >= kNever / 2) {
            result.outcome = PlaytestResult::Outcome::DeadEnd;
            return result;
        }
        board::applyPour(board, *choice);
        seen.insert(seenKey(board));
        result.pours.push_back(*choice);
    }
}

}  // namespace levels
