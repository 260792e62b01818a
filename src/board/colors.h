// The liquid colours: their numbers, their fixed colour values and the two ways colours compare.
#pragma once


#include "platform/core/math.h"

namespace platform {
class Log;
}

namespace board {

enum class ColorNames : int {
    Empty = 0,
    Red,
    Green_Parrot,
    Blue,
    Yellow,
    Purple,
    Pink_Dark,
    Orange,
    Brown,
    Green_Light,
    SkyBlue,
    C_Green,
    Pink_Baby,
    Blue_Royal,
    Grey,
    Grey_Light,
    Maroon,
    Orange_Light,
    Zinc,
};

inline constexpr int kColorCount = 18;

struct Colors {
    // The table colour of a value; above 18 (negative ones too) logs "Unknown Color" and gives black.
    static platform::Color GetColor(ColorNames color, platform::Log* log = nullptr);
    static platform::Color GetColor(int color, platform::Log* log = nullptr) {
        return GetColor(static_cast<ColorNames>(color), log);
    }
};

// The run and sorted tests: squared channel distance below 1e-10.
bool sameColor(platform::Color a, platform::Color b);
// The tap rules and the foam lookup: all four channels equal.
bool exactlyEqual(platform::Color a, platform::Color b);

inline const platform::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace board
