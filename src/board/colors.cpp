// The colour table of the liquids.
#include "board/colors.h"

#include <array>
#include <string_view>

#include "platform/services/log.h"
#include "platform/ui/hex_color.h"

namespace board {
namespace {

// One row of the table; the text is what parsedColors turns into a colour value.
struct ColorEntry {
    std::string_view name;
    std::string_view text;
};

// A row's position is its colour number, so the rows must keep the order of ColorNames. There is
// one row more than kColorCount because Empty takes number 0.
constexpr std::array<ColorEntry, kColorCount + 1> kTable{{
    {"Empty", "#000000"},        {"Red", "#FF0000"},        {"Green_Parrot", "#0DBB06"},
    {"Blue", "#2361FF"},         {"Yellow", "#FEFF00"},     {"Purple", "#B614FF"},
    {"Pink_Dark", "#FF37AB"},    {"Orange", "#FF820D"},     {"Brown", "#AB4927"},
    {"Green_Light", "#6ADE6B"},  {"SkyBlue", "#00C2E0"},    {"C_Green", "#39FFCB"},
    {"Pink_Baby", "#FB98CB"},    {"Blue_Royal", "#2101B3"}, {"Grey", "#909090"},
    {"Grey_Light", "#FFFFFF"},   {"Maroon", "#930014"},     {"Orange_Light", "#6A2DB2"},
    {"Zinc", "#405863"},
}};

// The table's colour strings parsed once; the queries of every tap read them.
const std::array<platform::Color, kColorCount + 1>& parsedColors() {
    // Filled on the first call and kept for the rest of the run. A text that cannot be parsed
    // becomes black in its own place, so the rows after it keep their numbers.
    static const std::array<platform::Color, kColorCount + 1> colors = [] {
        std::array<platform::Color, kColorCount + 1> parsed{};
        for (size_t i = 0; i < kTable.size(); ++i) parsed[i] = platform::parseHexColor(kTable[i].text).value_or(kOpaqueBlack);
        return parsed;
    }();
    return colors;
}

}  // namespace

// One comparison covers both ends of the range: -1 taken as unsigned is 4294967295, far above 18,
// while 18 itself (Zinc) still passes.
platform::Color Colors::GetColor(ColorNames color, platform::Log* log) {
    // Negative values too, taken as unsigned, are out of range: Empty's colour.
    const auto index = static_cast<unsigned>(color);
    if (index > static_cast<unsigned>(kColorCount)) {
        // The log is optional; without one an unknown colour quietly gives row 0.
        if (log) log->error("Unknown Color");
        return parsedColors()[0];
    }
    return parsedColors()[index];
}

bool sameColor(platform::Color a, platform::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// No tolerance here: a colour that went through arithmetic may pass sameColor and still fail this
// test.
bool exactlyEqual(platform::Color a, platform::Color b) { return a == b; }

}  // namespace board
