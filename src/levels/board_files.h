// Boards from any of the files the tools read: a mode's preset file ({"mode", "levels": [preset]}),
// a level list file ({"levels": [{"lvlName", ..., "tubeControls"}]}) or a plain board file
// ({"levels": [{"name", "tubes": [[bottom, ..., top], ...], "colors"?}]}). Presets and level lists
// hold the game's colours 1-18; a plain board the range asked for: the game's by default, since
// most tools build the board in the game, and any colour (1-255) for the solver, which takes 1-31
// and says so of the rest.
#pragma once

#include <string>
#include <vector>

#include "board/content_files.h"
#include "board/preset_check.h"
#include "board/tube_model.h"

namespace levels {

struct NamedBoard {
    std::string name;
    board::BoardContents tubes;
    int colorsToSort = 0;  // 0: one per colour on the board
};

// Errors name the file and the level: "FILE: levels[3] (Level 004): tubes[2]: more than four portions".
board::Loaded<std::vector<NamedBoard>> readBoardsFile(
    const std::string& path, board::ColourRange plainColours = board::ColourRange::OneToEighteen);
board::Loaded<std::vector<NamedBoard>> readBoards(
    const platform::Json& json, board::ColourRange plainColours = board::ColourRange::OneToEighteen);

}  // namespace levels
