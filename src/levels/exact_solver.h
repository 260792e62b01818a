// The exact solver: the fewest pours that win a board under the game's own pour rules, with one
// optimal solution, a proof that none exists, or "unknown" when its budget runs out.
//
// A* over boards with the order of tubes ignored (tubes sorted into a canonical order, so boards
// that differ only by where the tubes stand are one state) and duplicates merged. A board is its
// tubes' numbers among the few hundred tubes it can ever show (tube_alphabet.h), sorted, one to
// four bytes each, in a handful of 64-bit words (state_table.h). The bound, used when winning means every
// portion sorted (otherwise the search is plain breadth first):
// every run of colour that does not sit at the bottom of its tube must be poured at least once,
// and of the tubes whose bottom run has the same colour all but as many as that colour fills
// must be emptied; one pour is
// the first move of at most one such run, so the bound never overestimates, and it falls by at
// most one per pour (consistent), so the first time a board is expanded its distance is final.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/tube_model.h"
#include "levels/tube_alphabet.h"

namespace levels {

// Kept on boards of any size: the clock is read after a bounded amount of work, so the time
// budget is overrun by a few percent at most, and the stored boards never outgrow `maxBytes`.
struct SolverBudget {
    std::uint64_t maxStates = 8'000'000;
    double maxSeconds = 60.0;
    std::uint64_t maxBytes = std::uint64_t(1) << 30;
    // Seconds on a clock of the caller's (tests); empty: the steady clock.
    std::function<double()> clock = {};
};

struct SolverResult {
    enum class Status { Solved, NoSolution, Unknown };
    Status status = Status::Unknown;
    int fewestPours = -1;                 // Solved only
    std::vector<board::Pour> solution;    // tube indices of the board as given
    std::uint64_t states = 0;             // distinct boards stored
    double seconds = 0;
    std::uint64_t bytes = 0;              // memory the stored boards and the open list held
    std::string error;                    // why the board was refused (status Unknown), else empty
};

// `colorsToSort`: complete tubes needed to win; 0 = one per colour on the board. A colour past
// kMaxSolverColor is refused with `error` set rather than searched.
SolverResult solveExactly(const board::BoardContents& start, int colorsToSort = 0, SolverBudget budget = {});

// The admissible bound the solver uses, for tests and tools.
int lowerBound(const board::BoardContents& board);

}  // namespace levels
