// Random deals and the backward scramble.
#include "levels/level_deals.h"

#include <algorithm>
#include <numeric>

#include "board/colors.h"

namespace levels {

using board::BoardContents;
using board::TubeContents;

std::vector<int> drawColors(std::mt19937_64& rng, int colors) {
    std::vector<int> palette(board::kColorCount);
    std::iota(palette.begin(), palette.end(), 1);
    std::shuffle(palette.begin(), palette.end(), rng);
    palette.resize(static_cast<size_t>(std::clamp(colors, 0, board::kColorCount)));
    return palette;
}

BoardContents dealBoard(std::mt19937_64& rng, const std::vector<int>& colors, int empties) {
    while (true) {
        std::vector<int> portions;
        for (const int c : colors) portions.insert(portions.end(), board::kTubeCapacity, c);
        std::shuffle(portions.begin(), portions.end(), rng);
        BoardContents board(colors.size() + static_cast<size_t>(std::max(0, empties)));
        for (size_t i = 0; i < portions.size(); ++i)
            board[i / board::kTubeCapacity].push(static_cast<board::ColorNumber>(portions[i]));
        if (board::completeTubes(board) == 0) return board;
    }
}

int emptyTubes(const BoardContents& board) {
    return static_cast<int>(std::count_if(board.begin(), board.end(), [](const TubeContents& t) { return t.empty(); }));
}

namespace {

struct ReverseMove {
    int from;  // the tube the portions leave (the receiver of the forward pour)
    int to;    // the tube they return to (its sender)
    int portions;
};

// Every move that undoes some legal pour: `k` portions of the top of `from` go back onto `to`,
// and the pour to -> from then moves exactly those `k` back.
std::vector<ReverseMove> reverseMoves(const BoardContents& board) {
    std::vector<ReverseMove> moves;
    const int n = static_cast<int>(board.size());
    for (int from = 0; from < n; ++from) {
        const TubeContents& source = board[static_cast<size_t>(from)];
        if (source.empty()) continue;
        for (int to = 0; to < n; ++to) {
            if (to == from) continue;
            for (int k = 1; k <= source.run() && k <= board[static_cast<size_t>(to)].room(); ++k) {
                BoardContents before = board;
                for (int i = 0; i < k; ++i) before[static_cast<size_t>(to)].push(before[static_cast<size_t>(from)].pop());
                BoardContents after = before;
                if (board::applyPour(after, {to, from}) == k && after == board) moves.push_back({from, to, k});
            }
        }
    }
    return moves;
}

BoardContents applied(BoardContents board, const ReverseMove& move) {
    for (int i = 0; i < move.portions; ++i)
        board[static_cast<size_t>(move.to)].push(board[static_cast<size_t>(move.from)].pop());
    return board;
}

// Tubes full or empty count most, complete ones against; then colour changes between portions,
// so that settling down does not sort the board again.
int settledScore(const BoardContents& board) {
    int score = 0;
    for (const TubeContents& tube : board) {
        score += 4 * (tube.count == 0 || tube.count == board::kTubeCapacity) - 8 * tube.complete();
        for (int p = 1; p < tube.count; ++p) score += tube.slots[static_cast<size_t>(p)] != tube.slots[static_cast<size_t>(p - 1)];
    }
    return score;
}

}  // namespace

BoardContents scrambleBackward(std::mt19937_64& rng, const std::vector<int>& colors, int reversePours) {
    BoardContents board(colors.size() + 1);
    for (size_t i = 0; i < colors.size(); ++i)
        for (int p = 0; p < board::kTubeCapacity; ++p) board[i].push(static_cast<board::ColorNumber>(colors[i]));
    // Many boards have no pour that leads to them; a walk that meets one steps back a little.
    std::vector<BoardContents> path{board};
    std::vector<ReverseMove> lastMoves{{-1, -1, 0}};
    const int bound = reversePours + 4000;
    for (int step = 0; step < bound; ++step) {
        const bool long_enough = step >= reversePours;
        if (long_enough && emptyTubes(board) == 1 && board::completeTubes(board) == 0) return board;
        std::vector<ReverseMove> moves = reverseMoves(board);
        const ReverseMove last = lastMoves.back();
        // Undoing the previous step would only waste it.
        std::erase_if(moves, [&](const ReverseMove& m) {
            return m.from == last.to && m.to == last.from && m.portions == last.portions;
        });
        if (moves.empty()) {
            const size_t back = std::min(path.size() - 1, std::uniform_int_distribution<size_t>(1, 4)(rng));
            path.resize(path.size() - back);
            lastMoves.resize(lastMoves.size() - back);
            board = path.back();
            continue;
        }
        // Past the scramble's length a random walk almost never finds every tube but one full
        // again: most steps then take a move that leaves the most tubes full or empty.
        if (long_enough && std::uniform_int_distribution<int>(0, 4)(rng) > 0) {
            std::vector<int> scores;
            for (const ReverseMove& m : moves) scores.push_back(settledScore(applied(board, m)));
            const int best = *std::max_element(scores.begin(), scores.end());
            std::vector<ReverseMove> kept;
            for (size_t i = 0; i < moves.size(); ++i)
                if (scores[i] == best) kept.push_back(moves[i]);
            moves = std::move(kept);
        }
        const ReverseMove move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
        board = applied(board, move);
        path.push_back(board);
        lastMoves.push_back(move);
    }
    return {};
}

}  // namespace levels
