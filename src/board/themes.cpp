// The themes table and the built-in themes.
#include "board/themes.h"

#include <charconv>

#include "platform/resources/resources.h"

namespace board {

// The order of the entries is the numbering, so inserting or moving one renumbers the themes after
// it: Night Blue is 2, the fallback, and Aurora is 10, the first one drawn at the rich strength.
// The table is built on the first call and kept for the whole run, so references to it stay valid.
const ThemeTable& builtInThemes() {
    const auto c = [](int r, int g, int b) { return platform::Color::fromBytes(r, g, b); };
    // The shipped themes' backdrops and gradients without their layers, for a game whose file
    // cannot be read: every theme a player owns still shows its own colours.
    static const ThemeTable table{{
        {"Plain", c(28, 33, 48), {c(38, 44, 62), c(20, 24, 36)}, {}},
        {"Night Blue", c(22, 36, 74), {c(108, 140, 232), c(42, 60, 128), c(0, 0, 0)}, {}},
        {"Deep Sea", c(1, 30, 54), {c(42, 144, 176), c(12, 72, 88), c(0, 0, 0)}, {}},
        {"Moss", c(18, 48, 32), {c(112, 208, 128), c(30, 90, 48), c(0, 0, 0)}, {}},
        {"Plum", c(46, 18, 56), {c(224, 112, 224), c(96, 32, 112), c(0, 0, 0)}, {}},
        {"Ember", c(58, 26, 16), {c(255, 160, 96), c(128, 56, 24), c(0, 0, 0)}, {}},
        {"Midnight", c(10, 12, 28), {c(80, 96, 192), c(16, 24, 56), c(0, 0, 0)}, {}},
        {"Rosewood", c(58, 16, 36), {c(255, 128, 176), c(112, 24, 56), c(0, 0, 0)}, {}},
        {"Wheat", c(46, 42, 14), {c(240, 224, 128), c(106, 90, 24), c(0, 0, 0)}, {}},
        {"Aurora", c(4, 20, 28), {c(8, 40, 56), c(8, 30, 48), c(4, 12, 20)}, {}},
        {"Autumn", c(42, 22, 12), {c(106, 52, 24), c(64, 32, 14), c(26, 12, 6)}, {}},
        {"Ocean", c(6, 32, 58), {c(42, 128, 184), c(12, 68, 112), c(4, 26, 48)}, {}},
        {"Sunrise", c(42, 16, 40), {c(240, 138, 80), c(176, 74, 96), c(74, 26, 72)}, {}},
        {"Candy", c(58, 20, 48), {c(192, 74, 136), c(122, 42, 106), c(58, 20, 64)}, {}},
        {"Mosaic", c(26, 18, 64), {c(52, 40, 122), c(36, 28, 90), c(16, 12, 40)}, {}},
        {"Honeycomb", c(48, 26, 4), {c(168, 106, 20), c(90, 56, 10), c(36, 20, 4)}, {}},
        {"Galaxy", c(10, 8, 24), {c(74, 42, 138), c(36, 20, 90), c(10, 6, 32)}, {}},
        {"Mountain Dusk", c(26, 20, 48), {c(154, 100, 168), c(74, 48, 112), c(26, 16, 48)}, {}},
    }, {}};
    return table;
}

float themeAlpha(int theme) {
    if (theme == kPlainTheme) return 0;
    // Theme 9 is still faint at 14/255, and theme 10 is the first at 100/255.
    return theme < kFirstRichTheme ? kFaintThemeAlpha : kRichThemeAlpha;
}

std::shared_ptr<const ThemeTable> loadThemes(platform::Resources& resources) {
    if (auto table = resources.load<ThemeTable>(kThemesPath)) return table;
    // The built-in table is a static object, so the pointer gets a deleter that does nothing; the
    // default one would try to free it when the last holder lets go.
    return std::shared_ptr<const ThemeTable>(&builtInThemes(), [](const ThemeTable*) {});
}

std::string themeSprite(int theme) { return std::string(kThemeSpritePrefix) + std::to_string(theme); }

std::optional<int> themeOfSprite(std::string_view sprite) {
    if (!sprite.starts_with(kThemeSpritePrefix)) return std::nullopt;
    const std::string_view digits = sprite.substr(kThemeSpritePrefix.size());
    int theme = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), theme);
    // The number must fill the whole rest of the name: "Background/Theme_3" gives 3, while
    // "Background/Theme_3b" stops early and gives nothing, as does a bare prefix or a number too
    // large for an int. The result is not compared with a table, so "Background/Theme_99" gives 99
    // and has() must still be asked.
    if (problem != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return theme;
}

}  // namespace board
