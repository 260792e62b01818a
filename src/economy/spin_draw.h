// The wheel's draw: each item with a weight gets its range, its share of the total in percent
// rounded to 0.1 (halves to even), the next starting 0.1 above; a zero weight gets none. The drawn
// value is uniform over the union of the ranges within [0.1, the end]: the chances a draw that
// is repeated until it lands in a range gives, without the repeats.
#pragma once

#include <optional>
#include <vector>

#include "economy/wheel_content.h"

namespace platform {
class Random;
}

namespace economy {

struct SpinRange {
    float minPercent = -2;
    float maxPercent = -1;
};

// One range per item, in order; and the end of the draw (the running value after the last).
struct SpinRanges {
    std::vector<SpinRange> ranges;
    float end = 0;
};

SpinRanges spinRanges(const std::vector<SpinItem>& items);

// The drawn value, and the index of the item whose range holds it; nullopt when no item can win.
struct SpinDraw {
    float currentPercent = 0;
    size_t item = 0;
};
std::optional<SpinDraw> drawSpin(const std::vector<SpinItem>& items, platform::Random& random);

}  // namespace economy
