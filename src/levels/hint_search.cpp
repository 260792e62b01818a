// The hint search.
#include "levels/hint_search.h"

#include <algorithm>
#include <cstdint>

#include "board/colors.h"
#include "board/tube_controller.h"

namespace levels {

// Pouring a pure tube into an empty one moves all its portions and leaves the same board with two
// tubes swapped, so the move gains nothing.
HintTube hintTubeOf(const board::TubeController& tube) {
    return {tube.filledColors, tube.PortionCanSend(), tube.PortionCanReceive(), tube.CurrLiqColor(),
            tube.IsColorsMatched()};
}

std::vector<HintTube> hintView(const std::vector<board::TubeController*>& tubes) {
    std::vector<HintTube> view;
    view.reserve(tubes.size());
    for (const board::TubeController* tube : tubes) view.push_back(hintTubeOf(*tube));
    return view;
}

bool CheckSingleColorToEmpty(const HintTube& source, const HintTube& destin) { return source.pure() && destin.n == 0; }

bool CheckSingleToManyColor(const HintTube& source, const HintTube& destin) { return source.pure() && !destin.pure(); }

std::vector<HintPair> findHintMoves(const std::vector<HintTube>& tubes) {
    std::vector<HintPair> moves;
    // Tube indices are 8-bit counters: a board holds at most 255 tubes.
    const std::uint8_t count = static_cast<std::uint8_t>(std::min<size_t>(tubes.size(), 255));
    for (std::uint8_t i = 0; i < count; ++i) {
        const HintTube& s = tubes[i];
        for (std::uint8_t j = 0; j < count; ++j) {
            const HintTube& r = tubes[j];
            // The whole top run must fit: a run of 2 is passed over when the receiver has 1 free
            // place. The last two tests together let a pure source pour only onto a pure tube that
            // already holds something.
            if (i == j || r.n > 3 || s.run > r.room || s.complete || s.n < 1 || CheckSingleColorToEmpty(s, r) ||
                CheckSingleToManyColor(s, r))
                continue;
            // An empty receiver takes any colour, and the source is then mixed.
            if (board::exactlyEqual(s.top, r.top) || r.n == 0) moves.push_back({i, j});
        }
    }
    return moves;
}

int SingleToSingleColReturn(const std::vector<HintPair>& moves, const std::vector<HintTube>& tubes) {
    for (size_t i = 0; i < moves.size(); ++i)
        if (tubes[moves[i].source].pure() && tubes[moves[i].destination].pure()) return static_cast<int>(i);
    return -1;
}

int ManyToSingleColReturn(const std::vector<HintPair>& moves, const std::vector<HintTube>& tubes,
                          std::optional<LastPour> last) {
    for (size_t i = 0; i < moves.size(); ++i) {
        const HintPair& move = moves[i];
        if (tubes[move.source].pure() || !tubes[move.destination].pure()) continue;
        // Either half is enough, so more than the exact reversal is skipped: after a pour from 2
        // to 5, the moves 4 to 2 and 5 to 7 go too. A tube that is gone is -1 and matches no move.
        const bool reverses = last && (last->sender == move.destination || last->receiver == move.source);
        if (!reverses) return static_cast<int>(i);
    }
    return -1;
}

int chooseHint(const std::vector<HintPair>& moves, const std::vector<HintTube>& tubes, std::optional<LastPour> last,
               const std::function<int(int count)>& randomIndex) {
    // An empty list gives 0 as well, so callers must check `moves` before using the index.
    if (moves.size() <= 1) return 0;
    int index = SingleToSingleColReturn(moves, tubes);
    if (index < 0) index = ManyToSingleColReturn(moves, tubes, last);
    // The result is not checked here: it must lie in 0 to count - 1.
    if (index < 0) index = randomIndex(static_cast<int>(moves.size()));
    return index;
}

}  // namespace levels
