// The records the board is built from: a level preset with its tubes, the layout table by number
// of tubes, and the per-mode record.
#pragma once

#include <string>
#include <vector>

#include "board/tube_model.h"
#include "platform/core/math.h"

namespace board {

struct WaterName {
    // Colour numbers, bottom portion first; empty = an empty tube.
    std::vector<int> waterNames;
};

// What a player meets on the level, as the level toolchain measured it over the board space: dead
// ends among the reachable boards (all of them, or a sample), fatal first pours, and a simulated
// good player's wins within `minMovesToSort`. `games` 0: not measured.
struct PlayerMeasure {
    int boards = 0;
    int deadEnds = 0;
    int firstPours = 0;
    int fatalFirst = 0;
    int games = 0;
    int wins = 0;
    bool exhaustive = false;  // `boards` is the whole reachable space, not a sample

    double deadEndShare() const { return boards ? static_cast<double>(deadEnds) / boards : 0.0; }
    double fatalShare() const { return firstPours ? static_cast<double>(fatalFirst) / firstPours : 0.0; }
    double winShare() const { return games ? static_cast<double>(wins) / games : 0.0; }
    friend bool operator==(const PlayerMeasure&, const PlayerMeasure&) = default;
};

struct ColorWaterLevel {
    std::string name;
    int tubesToSort = 1;
    int minMovesToSort = 1;
    float minTimeToSort = 15.0f;
    bool haveKey = false;
    std::vector<WaterName> tubes;
    // Pours (0-based tube indices) that solve the level in `provenMinMoves`, when known.
    std::vector<Pour> solution;
    // The proven fewest pours; the limits (from `minMovesToSort`) leave room above it. A file
    // without it means the two are the same.
    int provenMinMoves = 1;
    // No room above the minimum: the limit is the proven minimum itself.
    bool perfectPlay = false;
    // How hard the level plays beyond its pour count (the level toolchain's measure; 0 unknown).
    int difficulty = 0;
    PlayerMeasure measure;

    // The contents as plain values (a 0 stays 0).
    BoardContents contents() const;
};

struct LevelPoseFormat {
    std::string name;
    // Half the visible height in world units.
    float camSize = 3.0f;
    std::vector<platform::Vec2> tubePoses;
};

struct LevelPoseFormatSO {
    // Entry k lays out a board of k + 1 tubes.
    std::vector<LevelPoseFormat> levelPoseFormates;

    // The entry for `tubeCount` tubes, or nullptr when the table has none.
    const LevelPoseFormat* forTubeCount(int tubeCount) const;
};

struct Modes {
    std::string name;
    // What the panels call the mode ("经典模式"); empty when the content gives none.
    std::string label;
    int achievedStars = 0;
    int starsToUnlock = 0;
    int totalLvls = 0;
};

// The name a preset is found by: "LevelPresets/Classic/Level 007" (at least three digits).
std::string presetPath(const std::string& modeName, int levelNumber);
// "Level 007" for 7.
std::string presetName(int levelNumber);

}  // namespace board
