// A scripted player with one fixed, good but not perfect policy, to measure how hard levels are
// for someone who thinks a few pours ahead: never a full solve, no randomness.
//
// Each turn it looks `depth` pours ahead along every line of useful pours (a pure tube is never
// poured whole into an empty one: that only moves it) and scores a line by its pours plus what
// the board at its end still costs: the exact solver's admissible bound (`lowerBound`), and half
// a pour for each of fewer than three useful pours left open, so it keeps room to move. A line
// that wins beats every line that does not; one that runs into a dead end counts as never. It
// plays the first pour of the best line; ties go to the pour whose own board costs least, then to
// the one completing more tubes, then to the first in board order. It never plays back into a
// board it has already had.
#pragma once

#include <vector>

#include "board/tube_model.h"

namespace levels {

struct PlaytestResult {
    enum class Outcome { Won, DeadEnd, OutOfPours };
    Outcome outcome = Outcome::DeadEnd;
    std::vector<board::Pour> pours;  // what it played, board indices
    int colorsSorted = 0;            // complete tubes at the end
};

// Plays `start` until `colorsToSort` tubes are complete, no useful pour leads to a board not had
// before (a dead end), or `pourLimit` pours are used.
PlaytestResult playtest(const board::BoardContents& start, int colorsToSort, int pourLimit, int depth = 2);

}  // namespace levels
