// Small helpers of the level records.
#include "board/level_records.h"

#include <cstdio>

namespace board {

// Turns preset records into plain board values, picks a layout by tube count and builds preset
// names and paths. The contents keep the tube order and the bottom-first colours, dropping
// portions beyond kTubeCapacity.
BoardContents ColorWaterLevel::contents() const {
    BoardContents board;
    board.reserve(tubes.size());
    for (const WaterName& tube : tubes) {
        TubeContents contents;
        for (const int color : tube.waterNames) {
            if (contents.count == kTubeCapacity) break;
            contents.push(static_cast<ColorNumber>(color));
        }
        board.push_back(contents);
    }
    return board;
}

const LevelPoseFormat* LevelPoseFormatSO::forTubeCount(int tubeCount) const {
    if (tubeCount < 1 || tubeCount > static_cast<int>(levelPoseFormates.size())) return nullptr;
    const LevelPoseFormat& entry = levelPoseFormates[tubeCount - 1];
    // Five tubes read index 4; an entry with only four poses there gives nullptr, so callers may
    // take one pose per tube.
    return static_cast<int>(entry.tubePoses.size()) >= tubeCount ? &entry : nullptr;
}

std::string presetName(int levelNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", levelNumber);
    return std::string("Level ") + digits;
}

std::string presetPath(const std::string& modeName, int levelNumber) {
    return "LevelPresets/" + modeName + "/" + presetName(levelNumber);
}

}  // namespace board
