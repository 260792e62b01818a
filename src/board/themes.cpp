// The themes table and the built-in themes.
#include "board/themes.h"

#include <charconv>

#include "platform/resources/resources.h"

namespace board {

const ThemeTable& builtInThemes() {
    using platform::Color;
    // The same six as the shipped themes file, for a game whose file cannot be read.
    static const ThemeTable table{{
        {"Dusk", Color::fromBytes(38, 52, 104), Color::fromBytes(62, 74, 140), Color::fromBytes(30, 34, 72),
         Color::fromBytes(140, 170, 255)},
        {"Lagoon", Color::fromBytes(24, 92, 110), Color::fromBytes(40, 128, 140), Color::fromBytes(18, 56, 76),
         Color::fromBytes(150, 240, 230)},
        {"Berry", Color::fromBytes(104, 44, 96), Color::fromBytes(150, 70, 120), Color::fromBytes(60, 28, 70),
         Color::fromBytes(255, 170, 210)},
        {"Forest", Color::fromBytes(30, 78, 52), Color::fromBytes(58, 118, 76), Color::fromBytes(20, 48, 36),
         Color::fromBytes(190, 255, 170)},
        {"Amber", Color::fromBytes(120, 70, 36), Color::fromBytes(170, 104, 56), Color::fromBytes(70, 38, 30),
         Color::fromBytes(255, 214, 150)},
        {"Slate", Color::fromBytes(44, 44, 58), Color::fromBytes(70, 72, 92), Color::fromBytes(24, 24, 34),
         Color::fromBytes(200, 200, 230)},
    }, {}};
    return table;
}

std::shared_ptr<const ThemeTable> loadThemes(platform::Resources& resources) {
    if (auto table = resources.load<ThemeTable>(kThemesPath)) return table;
    return std::shared_ptr<const ThemeTable>(&builtInThemes(), [](const ThemeTable*) {});
}

std::string themeSprite(int theme) { return std::string(kThemeSpritePrefix) + std::to_string(theme); }

std::optional<int> themeOfSprite(std::string_view sprite) {
    if (!sprite.starts_with(kThemeSpritePrefix)) return std::nullopt;
    const std::string_view digits = sprite.substr(kThemeSpritePrefix.size());
    int theme = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), theme);
    if (problem != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return theme;
}

}  // namespace board
