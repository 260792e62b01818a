// Every tube a board can ever show, numbered, with the pours between them as table look-ups.
//
// A pour takes portions off the top or adds portions of the colour already on top (any colour on
// an empty tube), so every tube a board reaches is the bottom part of one of its starting tubes
// with more of that part's top colour on it, or one colour on an empty tube. That is at most ten
// tubes per starting tube plus four per colour: a few hundred numbers on a board of 20 colours,
// where any four colours of 31 would need 20 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/tube_model.h"

namespace levels {

// The highest colour number the packed tubes hold (five bits a portion).
inline constexpr int kMaxSolverColor = 31;

class TubeAlphabet {
public:
    using Id = std::uint32_t;
    static constexpr Id kNoTube = 0xFFFFFFFFu;

    // Empty `error` when every colour of `start` fits the packing; otherwise says which does not.
    explicit TubeAlphabet(const board::BoardContents& start);

    const std::string& error() const { return error_; }
    std::size_t size() const { return tubes_.size(); }
    // The number of a tube's contents; kNoTube when it is not one the board can reach.
    Id idOf(const board::TubeContents& tube) const;
    board::TubeContents contents(Id id) const;

    struct Tube {
        std::uint8_t count = 0;
        std::uint8_t top = 0;      // colour on top, 0 when empty
        std::uint8_t run = 0;      // portions of the top colour in a row
        std::uint8_t bottom = 0;   // colour at the bottom, 0 when empty
        std::uint8_t changes = 0;  // places where the colour changes, bottom to top
        bool complete = false;
        Id lifted[board::kTubeCapacity + 1] = {};  // [k]: after k portions poured off the top
        Id topped[board::kTubeCapacity + 1] = {};  // [k]: after k portions of the top colour poured on
    };
    const Tube& operator[](Id id) const { return tubes_[id]; }
    // An empty tube after `k` portions of `color` poured in.
    Id filled(int color, int k) const { return filled_[static_cast<std::size_t>(color) * (board::kTubeCapacity + 1) + k]; }

private:
    std::string error_;
    std::vector<std::uint32_t> codes_;  // packed contents, sorted; a tube's number is its place here
    std::vector<Tube> tubes_;
    std::vector<Id> filled_;
};

}  // namespace levels
