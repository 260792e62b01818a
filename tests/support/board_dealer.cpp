/*
 * Deals random boards for tests. A dealer holds a flat list of portions, shuffles it and cuts it
 * into full tubes, then adds the empty ones; contentsOf turns the plain lists into the board's own
 * tube type, which the check for an already sorted deal needs.
 */
#include "support/board_dealer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "board/colors.h"

namespace board::testing {

std::vector<int> firstColours(int count) {
    std::vector<int> colours(static_cast<size_t>(count));
    std::iota(colours.begin(), colours.end(), 1);
    return colours;
}

// Shuffling the whole palette and keeping the front gives distinct colours. The count must not
// exceed kColorCount, as resize would pad the rest with zeros.
std::vector<int> pickColours(std::mt19937& rng, int count) {
    std::vector<int> palette = firstColours(kColorCount);
    std::shuffle(palette.begin(), palette.end(), rng);
    palette.resize(static_cast<size_t>(count));
    return palette;
}

BoardDealer::BoardDealer(const std::vector<int>& colours, int emptyTubes)
    : colours_(static_cast<int>(colours.size())), emptyTubes_(emptyTubes) {
    // One tubeful of each colour, so the portions exactly fill as many tubes as there are colours.
    for (const int colour : colours) portions_.insert(portions_.end(), kTubeCapacity, colour);
}

Tubes BoardDealer::deal(std::mt19937& rng) {
    // Shuffled in place, so a deal depends on the dealer's earlier deals as well as on the
    // generator.
    std::shuffle(portions_.begin(), portions_.end(), rng);
    Tubes tubes;
    for (int t = 0; t < colours_; ++t)
        tubes.emplace_back(portions_.begin() + t * kTubeCapacity, portions_.begin() + (t + 1) * kTubeCapacity);
    for (int e = 0; e < emptyTubes_; ++e) tubes.emplace_back();
    return tubes;
}

Tubes BoardDealer::dealUnsorted(std::mt19937& rng) {
    // One colour is sorted however it falls.
    if (colours_ < 2) throw std::invalid_argument("fewer than two colours always start sorted");
    // Sorted deals are thrown away and dealt again, so the number of draws from the generator
    // varies.
    while (true) {
        Tubes tubes = deal(rng);
        if (!isWon(contentsOf(tubes), colours_)) return tubes;
    }
}

Tubes dealTubes(std::mt19937& rng, int colours, int emptyTubes) {
    return BoardDealer(firstColours(colours), emptyTubes).deal(rng);
}

BoardContents contentsOf(const Tubes& tubes) {
    BoardContents board;
    for (const auto& tube : tubes) {
        const auto contents = TubeContents::fromColors(tube);
        if (!contents) throw std::invalid_argument("not a tube: more than four portions or no colour number");
        board.push_back(*contents);
    }
    return board;
}

}  // namespace board::testing
