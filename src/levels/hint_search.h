// The hint search as a pure function of what the tubes show: every pour worth making one move
// ahead, in board order, and the choice of the one to show. The game flow runs it on the live
// board (after each pour, an undo or an added tube, and on the hint button).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace board {
class TubeController;
}

namespace levels {

// One tube as the search sees it.
struct HintTube {
    int n = 0;          // portions
    int run = 0;        // the top run of one colour
    int room = 0;       // free places
    platform::Color top;
    bool complete = false;  // full with one colour and out of every pour

    // Empty or one colour only.
    bool pure() const { return n == run; }
};

// A candidate: board indices of the tube that pours and the one that receives.
struct HintPair {
    int source = 0;
    int destination = 0;
    friend bool operator==(const HintPair&, const HintPair&) = default;
};

// The last recorded pour, by board index (-1 where its tube is gone).
struct LastPour {
    int sender = -1;
    int receiver = -1;
};

HintTube hintTubeOf(const board::TubeController& tube);
std::vector<HintTube> hintView(const std::vector<board::TubeController*>& tubes);

bool CheckSingleColorToEmpty(const HintTube& source, const HintTube& destin);
bool CheckSingleToManyColor(const HintTube& source, const HintTube& destin);

// Every legal pour worth making, senders then receivers in board order (at most 255 tubes).
std::vector<HintPair> findHintMoves(const std::vector<HintTube>& tubes);

// Index of the first move from a pure tube onto a pure tube; -1 if none.
int SingleToSingleColReturn(const std::vector<HintPair>& moves, const std::vector<HintTube>& tubes);
// Index of the first move from a mixed tube onto a pure one that does not reverse the last pour.
int ManyToSingleColReturn(const std::vector<HintPair>& moves, const std::vector<HintTube>& tubes,
                          std::optional<LastPour> last);
// The move to show: the only one, else the first pure-to-pure, else the first mixed-to-pure that
// keeps the last pour, else `randomIndex(count)` (called only then).
int chooseHint(const std::vector<HintPair>& moves, const std::vector<HintTube>& tubes, std::optional<LastPour> last,
               const std::function<int(int count)>& randomIndex);

}  // namespace levels
