// Random boards the way levels are made: four portions of each colour shuffled into full tubes,
// then empty tubes. The shuffle is std::shuffle on the caller's engine, so a seed deals the same
// boards on every run (some tests and benchmarks count on theirs).
#pragma once

#include <random>
#include <vector>

#include "board/tube_model.h"

namespace board::testing {

// Colour numbers a tube at a time, bottom first.
using Tubes = std::vector<std::vector<int>>;

// Colours 1..count.
std::vector<int> firstColours(int count);
// `count` different colours of the eighteen, in random order.
std::vector<int> pickColours(std::mt19937& rng, int count);

class BoardDealer {
public:
    explicit BoardDealer(const std::vector<int>& colours, int emptyTubes = 2);

    // Each deal shuffles the portions on from where the last one left them.
    Tubes deal(std::mt19937& rng);
    // Deals again while the board would start sorted.
    Tubes dealUnsorted(std::mt19937& rng);

private:
    std::vector<int> portions_;
    int colours_;
    int emptyTubes_;
};

// One deal of colours 1..colours.
Tubes dealTubes(std::mt19937& rng, int colours, int emptyTubes = 2);

BoardContents contentsOf(const Tubes& tubes);

}  // namespace board::testing
