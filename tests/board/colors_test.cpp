// The colour table and the two colour comparisons.
#include "board/colors.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"
#include "platform/ui/hex_color.h"

namespace board {
namespace {

TEST(Colors, TableValuesAndOutOfRange) {
    platform::Log log;
    platform::CapturingSink sink(log);
    EXPECT_EQ(Colors::GetColor(ColorNames::Grey_Light, &log), (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(Colors::GetColor(ColorNames::Red, &log), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(Colors::GetColor(ColorNames::Green_Parrot, &log), platform::Color::fromBytes(13, 187, 6));
    // Checked before the bad numbers are tried, so a valid lookup that logs anything is caught
    // here.
    EXPECT_TRUE(sink.lines().empty());
    // Valid numbers are 0 to 18, so 19 is the first one past the end. Each bad number gives opaque
    // black and one log line, hence the count of 3.
    for (const int bad : {19, -1, 1000}) {
        EXPECT_EQ(Colors::GetColor(bad, &log), kOpaqueBlack);
    }
    EXPECT_EQ(sink.count("Unknown Color"), 3);
}

TEST(Colors, ParsesHtmlColoursStrictly) {
    EXPECT_EQ(platform::parseHexColor("#FF8000"), platform::Color::fromBytes(255, 128, 0));
    EXPECT_EQ(platform::parseHexColor("#ff800080"), platform::Color::fromBytes(255, 128, 0, 128));
    // In order: no hash, too few digits, digits that are not hex, nothing at all, and a trailing
    // space, which is not trimmed.
    for (const char* bad : {"FF8000", "#FF80", "#GG8000", "", "#FF8000 "}) EXPECT_FALSE(platform::parseHexColor(bad)) << bad;
}

TEST(Colors, SameColourToleratesRoundingButNotNeighbours) {
    const platform::Color red = Colors::GetColor(ColorNames::Red);
    platform::Color nearly = red;
    // Red has a green of 0, so this tiny step is not lost in float rounding: the exact comparison
    // sees it and the tolerant one ignores it.
    nearly.g += 1e-6f;
    EXPECT_TRUE(sameColor(red, nearly));
    EXPECT_FALSE(exactlyEqual(red, nearly));
    EXPECT_FALSE(sameColor(red, Colors::GetColor(ColorNames::Maroon)));
}

}  // namespace
}  // namespace board
