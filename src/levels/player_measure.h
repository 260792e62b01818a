// What a player meets on a board, measured over its board space with the exact solver: the share
// of reachable boards that are dead ends (no win left), the share of distinct first pours that
// are fatal, and how often a simulated good player wins within the move figure.
//
// The reachable boards are counted whole when they are few (`exhaustiveUpTo` boards, tube order
// ignored: each is then known to reach a win or not by walking the space backwards from its won
// boards); past that, they are sampled by random sensible walks (a length from 1 to the proven
// minimum, each pour a random one of those that are not a pure tube poured whole into an empty
// one) and each walk's end is solved. The good player plays the next pour of an optimal solution
// nine times in ten, else a random sensible pour, after which it finds a new optimal solution;
// it loses at a dead end or when it can no longer win within the limit. Every random draw comes
// from a generator seeded by the board itself, and every search is bounded by a count of states,
// so the same board gives the same measure on any machine.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/level_records.h"
#include "board/tube_model.h"

namespace levels {

using board::PlayerMeasure;

struct MeasureBudget {
    int exhaustiveUpTo = 3000;         // reachable boards counted whole up to this many
    int samples = 24;                  // sampled boards past that
    int games = 16;                    // good-player games
    std::uint64_t statesPerSolve = 150'000;  // an unknown board counts as a dead end
};

// `solution`: an optimal solution of `start` (the good player's first plan); `limit`: the pours
// allowed (the move figure).
PlayerMeasure measurePlayer(const board::BoardContents& start, int colorsToSort, const std::vector<board::Pour>& solution,
                            int limit, const MeasureBudget& budget = {});

// Every level measured (its tubes, stored solution and `minMovesToSort`), on `threads` threads
// (0: one per core); `done()` is called as levels complete, from one thread at a time.
std::vector<PlayerMeasure> measureLevels(const std::vector<board::ColorWaterLevel>& levels, int threads,
                                         const std::function<void()>& done = {});

// Harder for the player first: fewer good-player wins, then more dead ends, then more fatal
// first pours.
bool harderForPlayer(const PlayerMeasure& a, const PlayerMeasure& b);

}  // namespace levels
