// The board's live state as one value: the contents as colour numbers, as they will be once every
// accepted pour has ended; the undo records; moves used and allowed; the lifted tube. The tubes
// present it: their own fields change portion by portion as the skins report, and settle on it.
#pragma once

#include <vector>

#include "board/record.h"
#include "board/tube_model.h"
#include "platform/core/handle.h"

namespace board {

class TubeController;

struct BoardState {
    // Entry i is the contents of the board's tube i (board order).
    BoardContents contents;
    // The tube each entry belongs to.
    std::vector<platform::Handle<TubeController>> tubes;
    // The undo history, oldest first, at most `capacity` records.
    std::vector<Record> recordingNodes;
    Record currRecord;
    int capacity = 20;
    // Moves allowed (set at level start) and used (+1 per pour, -1 per undo; not in Timed).
    float totalMoves = 0;
    int movesUsed = 0;
    // The tube lifted and waiting for a second tap.
    platform::Handle<TubeController> tempFillerTube;

    int RemainingMoves() const { return static_cast<int>(totalMoves - static_cast<float>(movesUsed)); }

    // Board index of the tube, or -1.
    int indexOf(const TubeController& tube) const;
    // The portions a pour from `sender` into `receiver` would move (0: the rules refuse it).
    int portionsToPour(const TubeController& sender, const TubeController& receiver) const;
    // Applies an accepted pour; the portions moved.
    int pour(const TubeController& sender, const TubeController& receiver);
    // Takes back `portions` from the receiver to the sender (an undo).
    void takeBack(const TubeController& sender, const TubeController& receiver, int portions);
    void addRecord(Record node);

    // Follows the board's tubes: entries of tubes still in place keep their contents, new tubes
    // are read from what they were built with, and another board starts afresh.
    void follow(const std::vector<platform::Handle<TubeController>>& boardTubes);
};

}  // namespace board
