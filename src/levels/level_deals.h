// The boards the level pipeline starts from.
//
// Two kinds of boards: random deals of full tubes plus two or three empty ones (almost always
// solvable), and boards with a single empty tube, which random deals almost never solve and which
// are therefore made backwards: from a sorted board, pours played in reverse, each one the undoing
// of a legal pour, so the scrambled board is solvable by construction.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/tube_model.h"

namespace levels {

// `colors` distinct colours (1..18) at random, in the order drawn.
std::vector<int> drawColors(std::mt19937_64& rng, int colors);

// Full tubes of the colours, four portions each, shuffled, then `empties` empty tubes; dealt
// again while a tube comes out complete.
board::BoardContents dealBoard(std::mt19937_64& rng, const std::vector<int>& colors, int empties);

// A board of full tubes and one empty tube, reached from the sorted board by at least
// `reversePours` reverse pours (more while a tube is still complete or more than one tube is
// empty, up to a bound). Empty when no such board was reached (tiny boards).
board::BoardContents scrambleBackward(std::mt19937_64& rng, const std::vector<int>& colors, int reversePours);

// Empty tubes on a board.
int emptyTubes(const board::BoardContents& board);

}  // namespace levels
