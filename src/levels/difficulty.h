// How hard a level is beyond its pour count, measured along its optimal play with the exact
// solver: at every step of the stored optimal solution, which of the distinct boards one legal
// pour can reach still allow the minimum, and which lose it.
//
// `difficulty` counts the wrong turns optimal play walks past, weighing the tight spots double:
//   difficulty = losing + 2 x forcedSteps,
// with `losing` the distinct boards, over all steps, that a legal pour reaches and from which the
// minimum can no longer be made, and `forcedSteps` the steps where a single pour keeps it. It
// grows with the board, and between boards of one size it sets apart those whose order of pours
// matters from those that forgive any order.
#pragma once

#include <cstdint>
#include <vector>

#include "board/tube_model.h"

namespace levels {

struct Difficulty {
    int steps = 0;        // pours of the optimal solution walked
    int choices = 0;      // distinct boards legal pours reach, summed over the steps
    int losing = 0;       // those from which the minimum can no longer be reached
    int forcedSteps = 0;  // steps with a single minimum-keeping pour
    int value = 0;        // the figure above
    bool complete = false;  // false when a successor's distance stayed unknown within the budget
};

// Walks `solution` (an optimal one) from `start`. Each successor's distance is proven with a
// budget of `statesPerBoard` states; one that stays unknown counts as losing and clears
// `complete`, so the figure depends only on the board, the solution and the budget.
Difficulty measureDifficulty(const board::BoardContents& start, int colorsToSort,
                             const std::vector<board::Pour>& solution, std::uint64_t statesPerBoard = 200'000);

int difficultyValue(const Difficulty& d);

}  // namespace levels
