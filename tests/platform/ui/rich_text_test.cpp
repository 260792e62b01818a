// The rich-text subset: tags become runs, anything else stays readable text.
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/hex_color.h"

namespace platform {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed = Color::fromBytes(255, 0, 0);
// Matches #00FF0080 in the table, as hex 80 is 128.
const Color kGreenHalf = Color::fromBytes(0, 255, 0, 128);

// These two builders leave the fields that belong to the other kind empty or zero. Their default
// style is white and not bold, so an expected run names only what a tag changed.
TextRun text(std::string s, Color c = kWhite, bool bold = false) { return {TextRun::Kind::Text, std::move(s), {}, 0, c, bold}; }
TextRun sprite(std::string name, int index, Color c = kWhite, bool bold = false) {
    return {TextRun::Kind::Sprite, {}, std::move(name), index, c, bold};
}

struct Case {
    const char* what;
    std::string input;
    std::vector<TextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

// The base style passed here has to stay equal to the builders' defaults, or each untagged run in
// the table would mismatch.
TEST_P(RichTextTest, ParsesIntoRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(parseRichText(c.input, kWhite, false), c.runs) << c.what;
}

// Rejected tags stay in the same run as the text around them, so "<i>x</i>" gives one run and not
// three. A stray angle must not swallow the tag after it: in "<<b>x</b>" the first angle is text
// and the second opens bold. Closing an inner colour goes back to the outer one, not to the base,
// and an empty input gives no runs at all.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextTest,
    ::testing::Values(
        Case{"plain", "Level 7", {text("Level 7")}},
        Case{"empty", "", {}},
        Case{"sprite with index", "Get 3 <sprite=\"Star\" index=2> now", {text("Get 3 "), sprite("Star", 2), text(" now")}},
        Case{"sprite without index", "<sprite=\"Coin\">", {sprite("Coin", 0)}},
        Case{"colour rgb", "a<color=#FF0000>b</color>c", {text("a"), text("b", kRed), text("c")}},
        Case{"colour rgba", "<color=#00FF0080>x</color>", {text("x", kGreenHalf)}},
        Case{"bold", "x<b>y</b>z", {text("x"), text("y", kWhite, true), text("z")}},
        Case{"nested colour and bold, sprite takes the style",
             "<color=#FF0000>r<b>rb<sprite=\"Star\" index=1></b></color>w",
             {text("r", kRed), text("rb", kRed, true), sprite("Star", 1, kRed, true), text("w")}},
        Case{"nested colours pop back", "<color=#FF0000>r<color=#00FF0080>g</color>r</color>",
             {text("r", kRed), text("g", kGreenHalf), text("r", kRed)}},
        Case{"unknown tag is literal", "<i>x</i>", {text("<i>x</i>")}},
        Case{"bad colour is literal", "<color=#GG0000>x</color>", {text("<color=#GG0000>x</color>")}},
        Case{"short colour is literal", "<color=#FFF>x", {text("<color=#FFF>x")}},
        Case{"closing with nothing open is literal", "a</b></color>", {text("a</b></color>")}},
        Case{"unclosed angle is literal", "1 < 2 <b", {text("1 < 2 <b")}},
        Case{"tag right after a stray angle", "<<b>x</b>", {text("<"), text("x", kWhite, true)}},
        Case{"sprite with unquoted name is literal", "<sprite=Star index=0>", {text("<sprite=Star index=0>")}},
        Case{"sprite with bad index is literal", "<sprite=\"Star\" index=-1>", {text("<sprite=\"Star\" index=-1>")}},
        Case{"open bold runs to the end", "<b>x", {text("x", kWhite, true)}},
        Case{"Chinese passes through", "第<b>一</b>关 <sprite=\"Star\" index=0>",
             {text("第"), text("一", kWhite, true), text("关 "), sprite("Star", 0)}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

// Colour and bold are tracked apart: the tag replaces the base colour for b, while the base bold
// stays on.
TEST(RichTextBaseStyleTest, BaseColourAndBoldApplyOutsideTags) {
    const auto runs = parseRichText("a<color=#FF0000>b</color>", kGreenHalf, true);
    EXPECT_EQ(runs, (std::vector<TextRun>{text("a", kGreenHalf, true), text("b", kRed, true)}));
}

TEST(HexColorTest, AcceptsOnlyHashWithSixOrEightDigits) {
    EXPECT_EQ(parseHexColor("#ff0000"), kRed);
    EXPECT_EQ(parseHexColor("#00FF0080"), kGreenHalf);
    // The lengths sit on either side of the two valid ones, with five, seven and nine digits. The
    // other entries lack the hash or the digits, or end in a letter that is not hex.
    for (const char* bad : {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000800", "#12345G"})
        EXPECT_FALSE(parseHexColor(bad)) << bad;
}

}  // namespace
}  // namespace platform
