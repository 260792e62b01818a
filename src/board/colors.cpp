// The colour table of the liquids.
#include "board/colors.h"

#include <array>

#include "platform/services/log.h"

namespace board {
namespace {

struct ColorEntry {
    std::string_view name;
    std::string_view text;
};

constexpr std::array<ColorEntry, kColorCount + 1> kTable{{
    {"Empty", "#000000"},        {"Red", "#FF0000"},        {"Green_Parrot", "#0DBB06"},
    {"Blue", "#2361FF"},         {"Yellow", "#FEFF00"},     {"Purple", "#B614FF"},
    {"Pink_Dark", "#FF37AB"},    {"Orange", "#FF820D"},     {"Brown", "#AB4927"},
    {"Green_Light", "#6ADE6B"},  {"SkyBlue", "#00C2E0"},    {"C_Green", "#39FFCB"},
    {"Pink_Baby", "#FB98CB"},    {"Blue_Royal", "#2101B3"}, {"Grey", "#909090"},
    {"Grey_Light", "#FFFFFF"},   {"Maroon", "#930014"},     {"Orange_Light", "#6A2DB2"},
    {"Zinc", "#405863"},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Out-of-range values (negative ones too, taken as unsigned) fall back to Empty's entry.
const ColorEntry* entryOf(ColorNames color) {
    const auto index = static_cast<unsigned>(color);
    return index <= static_cast<unsigned>(kColorCount) ? &kTable[index] : nullptr;
}

}  // namespace

std::optional<platform::Color> parseHtmlColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = high * 16 + low;
    }
    return platform::Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

platform::Color Colors::GetColor(ColorNames color, platform::Log* log) {
    const ColorEntry* entry = entryOf(color);
    if (!entry) {
        if (log) log->error("Unknown Color");
        entry = &kTable[0];
    }
    return parseHtmlColor(entry->text).value_or(kOpaqueBlack);
}

std::string_view Colors::colorString(ColorNames color) {
    const ColorEntry* entry = entryOf(color);
    return entry ? entry->text : kTable[0].text;
}

std::string_view Colors::name(ColorNames color) {
    const ColorEntry* entry = entryOf(color);
    return entry ? entry->name : std::string_view("Unknown");
}

bool sameColor(platform::Color a, platform::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

bool exactlyEqual(platform::Color a, platform::Color b) { return a == b; }

}  // namespace board
