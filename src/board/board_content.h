// The board's content as resources: the layout table, mode records and look in one asset
// ("Board/Content"), the background themes ("Board/Themes", board/themes.h), and each preset by
// its name ("LevelPresets/Classic/Level 007"), read from the content folder's files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/content_files.h"

namespace platform {
class Log;
class Resources;
}  // namespace platform

namespace board {

struct BoardContent {
    LevelPoseFormatSO layout;
    std::vector<Modes> modes;
    BoardLook look;
    // Empty when everything read; otherwise the first problem, naming the file.
    std::string error;
};

// A preset by name, or why it cannot be had.
struct PresetAsset {
    std::optional<ColorWaterLevel> preset;
    std::string error;
    // The mode's book it came from: kept while the level is, so the book is read once, not again
    // each time unused resources are dropped.
    std::shared_ptr<const void> book;
};

inline constexpr const char* kBoardContentPath = "Board/Content";

// Loaders answer every path they own, failures included, so the reason reaches the caller. A
// themes file that cannot be used is logged once, as it is read, and the built-in themes stand in.
void registerBoardContent(platform::Resources& resources, const std::string& contentDir, platform::Log& log);

}  // namespace board
