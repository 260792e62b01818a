// The first window's size and place on displays of every shape: portrait, the canvas's aspect,
// its frame inside the usable area and centred, the full 540 x 1170 when it fits.
#include "frontend/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace frontend {
namespace {

TEST(FirstWindow, FitsTheUsableAreaOfEveryDisplay) {
    struct Case {
        const char* display;
        PixelRect usable;
        PixelRect expected;  // the corner the frame is asked at, and the window's size
    };
    for (const Case& c : {
             Case{"1366 x 768 laptop", {0, 0, 1366, 768}, {509, 0, 332, 720}},
             Case{"1920 x 1080", {0, 0, 1920, 1080}, {714, 0, 476, 1032}},
             Case{"3840 x 2160", {0, 0, 3840, 2160}, {1642, 471, 540, 1170}},
             Case{"800 x 600", {0, 0, 800, 600}, {265, 0, 254, 552}},
             Case{"768 x 1366 portrait", {0, 0, 768, 1366}, {106, 74, 540, 1170}},
             Case{"a second display with a top panel", {1920, 27, 1920, 1053}, {2640, 27, 463, 1005}},
         }) {
        SCOPED_TRACE(c.display);
        const PixelRect got = firstWindowRect(c.usable, kDefaultWindowWidth, kDefaultWindowHeight);
        EXPECT_EQ(got, c.expected);
        // The frame around it stays inside the area, and the window keeps the canvas's aspect to a pixel.
        EXPECT_GE(got.x, c.usable.x);
        EXPECT_GE(got.y, c.usable.y);
        EXPECT_LE(got.x + got.width + 2 * kFrameSide, c.usable.x + c.usable.width);
        EXPECT_LE(got.y + got.height + kFrameTop + kFrameBottom, c.usable.y + c.usable.height);
        EXPECT_LE(std::abs(got.width * kDefaultWindowHeight - got.height * kDefaultWindowWidth), kDefaultWindowHeight);
        // Centred: the room left and right differs by at most a pixel.
        const int left = got.x - c.usable.x;
        const int right = c.usable.x + c.usable.width - (got.x + got.width + 2 * kFrameSide);
        EXPECT_LE(std::abs(left - right), 1);
    }
}

TEST(FirstWindow, ATinyOrBrokenAreaStillGivesAWindow) {
    const PixelRect tiny = firstWindowRect({0, 0, 10, 10}, kDefaultWindowWidth, kDefaultWindowHeight);
    EXPECT_GE(tiny.width, 1);
    EXPECT_GE(tiny.height, 1);
    const PixelRect none = firstWindowRect({0, 0, 0, 0}, 0, 0);
    EXPECT_GE(none.width, 1);
    EXPECT_GE(none.height, 1);
}

}  // namespace
}  // namespace frontend
