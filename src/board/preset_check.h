// The rules a board's contents must keep, each with its one message, for every reader of boards:
// the presets, the level lists, the authoring tools' board files and the build of a level.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/level_records.h"
#include "platform/storage/json.h"

namespace board {

// Which colour numbers a tube may hold.
enum class ColourRange {
    // 0..18: presets (a 0 is let through for the board build to report) and level lists (0 is
    // how they store an empty slot).
    ZeroToEighteen,
    // 1..18: boards an author writes by hand for the game.
    OneToEighteen,
    // 1..255: plain boards for the tools, which hold any colour a tube can (the solver says
    // which it cannot take).
    AnyColour,
};

// Each answers the rule's message, or nullptr when the rule holds.
const char* colourProblem(long long colour, ColourRange range);
const char* portionsProblem(std::size_t portions);
const char* tubesProblem(std::size_t tubes);
const char* layoutProblem(std::size_t tubes, const LevelPoseFormatSO& layout);

struct TubeProblem {
    const char* why = nullptr;
    int portion = -1;  // the portion at fault, or -1 for the list as a whole

    explicit operator bool() const { return why != nullptr; }
};

// One tube's colour numbers from a list in a document, bottom first.
TubeProblem readTubeColours(const platform::Json& json, ColourRange range, std::vector<int>& out);

// A preset as built, against every rule, named by place as the readers name it
// ("tubes[2]: more than four portions"); empty when it fits the layout.
std::string presetProblem(const ColorWaterLevel& preset, const LevelPoseFormatSO& layout);

}  // namespace board
