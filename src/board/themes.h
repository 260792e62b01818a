// The background themes the game draws, numbered from 1: the content's themes file, or the
// built-in ones (the shipped colours, no layers) when that file is missing or broken. The board's checks of a stored or chosen
// theme and the front-end's drawing both read this one table, so a new theme is a new entry and
// the count follows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/content_files.h"

namespace platform {
class Resources;
}

namespace board {

// A first run's theme, and what stands in for a theme the table does not hold.
inline constexpr int kFallbackTheme = 2;

// How strongly a theme is drawn over its backdrop: theme 1 is the backdrop alone, themes below 10
// are a faint pattern over it, the rest a rich one (the game's rule for its backgrounds).
inline constexpr int kPlainTheme = 1;
inline constexpr int kFirstRichTheme = 10;
inline constexpr float kFaintThemeAlpha = 14.0f / 255.0f;
inline constexpr float kRichThemeAlpha = 100.0f / 255.0f;
float themeAlpha(int theme);

struct ThemeTable {
    std::vector<ThemeLook> looks;  // theme n is looks[n - 1]
    // Why the content's file was not used; empty when it was.
    std::string error;

    int count() const { return static_cast<int>(looks.size()); }
    bool has(int theme) const { return theme >= 1 && theme <= count(); }
    // Only for a theme the table has.
    const ThemeLook& look(int theme) const { return looks[static_cast<size_t>(theme - 1)]; }
    // kFallbackTheme, or theme 1 in a table too short for it.
    int fallback() const { return has(kFallbackTheme) ? kFallbackTheme : 1; }
    // The theme drawn for `theme`: itself, or the fallback.
    int shown(int theme) const { return has(theme) ? theme : fallback(); }
};

const ThemeTable& builtInThemes();

inline constexpr const char* kThemesPath = "Board/Themes";
// The table through the engine's resources (registerBoardContent), the built-in one when nothing
// there loads it.
std::shared_ptr<const ThemeTable> loadThemes(platform::Resources& resources);

// The background's sprite for a theme ("Background/Theme_3"), and the theme a sprite name shows.
inline constexpr std::string_view kThemeSpritePrefix = "Background/Theme_";
std::string themeSprite(int theme);
std::optional<int> themeOfSprite(std::string_view sprite);

}  // namespace board
