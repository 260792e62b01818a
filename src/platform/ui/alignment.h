// Where content sits inside a rect: text in its box, children in a layout group.
#pragma once

namespace platform {

enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float horizontalFraction(Alignment a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layouts fill).
inline float verticalFraction(Alignment a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace platform
