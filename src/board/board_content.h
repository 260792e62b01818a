// The board's content as resources: the layout table, mode records and look in one asset
// ("Board/Content"), and each preset by its name ("LevelPresets/Classic/Level 007"), read from
// the content folder's files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/content_files.h"

namespace platform {
class Resources;
}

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
};

inline constexpr const char* kBoardContentPath = "Board/Content";

// Loaders answer every path they own, failures included, so the reason reaches the caller.
void registerBoardContent(platform::Resources& resources, const std::string& contentDir);

}  // namespace board
