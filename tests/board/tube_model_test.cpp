// The plain pour rules: runs, room, what a pour moves, and the win.
#include "board/tube_model.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Takes at most four portions: fromColors gives an empty optional for more, and this helper
// dereferences without a check.
TubeContents tube(std::vector<int> colors) { return *TubeContents::fromColors(colors); }

TEST(TubeModel, RunRoomAndPurity) {
    struct Case {
        std::vector<int> colors;
        // The run counts equal portions from the top down, and the room is four less the portions
        // held: {1, 3, 3} has run 2 and room 1. An empty tube is pure but not complete, since
        // complete also asks for four portions.
        int run, room;
        bool pure, complete;
    } cases[] = {
        {{}, 0, 4, true, false},           {{3}, 1, 3, true, false},
        {{1, 3, 3}, 2, 1, false, false},   {{1, 1, 1, 1}, 4, 0, true, true},
        {{3, 1, 1, 1}, 3, 0, false, false}, {{2, 2}, 2, 2, true, false},
    };
    for (const Case& c : cases) {
        const TubeContents t = tube(c.colors);
        SCOPED_TRACE(describe({t}));
        EXPECT_EQ(t.run(), c.run);
        EXPECT_EQ(t.room(), c.room);
        EXPECT_EQ(t.pure(), c.pure);
        EXPECT_EQ(t.complete(), c.complete);
    }
}

TEST(TubeModel, WhatAPourMoves) {
    struct Case {
        std::vector<int> from, to;
        // The smaller of the sender's run and the receiver's room, or 0 when the pour is refused:
        // a run of 2 into a room of 1 moves 1.
        int moved;
    } cases[] = {
        {{1, 1, 1, 1}, {}, 0},        // a complete tube is never lifted
        {{}, {}, 0},                  // nothing to pour
        {{2, 3, 3}, {3}, 2},          // the whole run fits
        {{2, 3, 3}, {1, 1, 3}, 1},    // partial: only the room moves
        {{2, 3}, {1}, 0},             // colours differ
        {{2, 3}, {1, 1, 1, 1}, 0},    // no room
        {{3, 3, 3}, {}, 3},           // into an empty tube
    };
    for (const Case& c : cases) {
        BoardContents board{tube(c.from), tube(c.to)};
        SCOPED_TRACE(describe(board));
        // applyPour changes the board in place, so the counts and the top colour are compared with
        // a copy.
        const BoardContents before = board;
        EXPECT_EQ(applyPour(board, {0, 1}), c.moved);
        EXPECT_EQ(board[0].count, before[0].count - c.moved);
        EXPECT_EQ(board[1].count, before[1].count + c.moved);
        // After a refused pour the receiver keeps its own top, which need not be the sender's.
        if (c.moved > 0) {
            EXPECT_EQ(board[1].top(), before[0].top());
        }
    }
}

TEST(TubeModel, RefusesBadIndicesAndSelfPours) {
    BoardContents board{tube({1}), tube({})};
    EXPECT_EQ(applyPour(board, {0, 0}), 0);
    // Index 2 is one past the last of the two tubes.
    EXPECT_EQ(applyPour(board, {0, 2}), 0);
    EXPECT_EQ(applyPour(board, {-1, 1}), 0);
    EXPECT_EQ(describe(board), "[[1],[]]");
}

TEST(TubeModel, WonWhenEnoughTubesAreComplete) {
    // One tube is complete at the start. The single 1 joins the other three, which makes the
    // second complete tube that the win asks for.
    BoardContents board{tube({1, 1, 1}), tube({1}), tube({2, 2, 2, 2}), tube({})};
    EXPECT_FALSE(isWon(board, 2));
    applyPour(board, {1, 0});
    EXPECT_EQ(completeTubes(board), 2);
    EXPECT_TRUE(isWon(board, 2));
}

TEST(TubeModel, FromColorsRejectsOverfullTubes) {
    EXPECT_FALSE(TubeContents::fromColors({1, 2, 3, 4, 5}));
    EXPECT_TRUE(TubeContents::fromColors({1, 2, 3, 4}));
}

}  // namespace
}  // namespace board
