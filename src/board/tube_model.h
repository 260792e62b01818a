// The rules of the puzzle as plain values: tube contents, the pour, the win. The solver, the
// content checks, the hint tests and the bots all play by this one definition.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace board {

inline constexpr int kTubeCapacity = 4;

// A colour number as presets store it: 1..18, 0 only for "no colour".
using ColorNumber = std::uint8_t;

struct TubeContents {
    // Bottom first; slots at or above `count` are 0.
    std::array<ColorNumber, kTubeCapacity> slots{};
    int count = 0;

    static std::optional<TubeContents> fromColors(const std::vector<int>& bottomFirst);

    bool empty() const { return count == 0; }
    ColorNumber top() const { return count > 0 ? slots[count - 1] : 0; }
    // Portions of the top colour in a row, counted from the top.
    int run() const;
    int room() const { return kTubeCapacity - count; }
    // Empty or one colour only.
    bool pure() const { return run() == count; }
    // Full with one colour.
    bool complete() const { return count == kTubeCapacity && run() == kTubeCapacity; }

    void push(ColorNumber color) { slots[count++] = color; }
    ColorNumber pop() {
        const ColorNumber color = slots[--count];
        slots[count] = 0;
        return color;
    }

    friend bool operator==(const TubeContents&, const TubeContents&) = default;
};

struct Pour {
    int from = 0;
    int to = 0;
    friend bool operator==(const Pour&, const Pour&) = default;
};

using BoardContents = std::vector<TubeContents>;

// How many portions the pour would move: 0 when the rules refuse it. A complete tube is never
// lifted; the receiver must be empty or show the same colour on top; a run that does not fit
// whole moves as much as there is room for.
int portionsToPour(const TubeContents& from, const TubeContents& to);
int portionsToPour(const BoardContents& board, Pour pour);

// Applies the pour; returns the portions moved (0 = refused, nothing changed).
int applyPour(BoardContents& board, Pour pour);

int completeTubes(const BoardContents& board);
bool isWon(const BoardContents& board, int colorsToSort);

// "[[1,2],[3],[]]" style text, bottom first, for messages and test failures.
std::string describe(const BoardContents& board);

}  // namespace board
