// Boards from any of the files the tools read: a mode's preset file ({"mode", "levels": [preset]}),
// a level list file ({"levels": [{"lvlName", ..., "tubeControls"}]}) or a plain board file
// ({"levels": [{"name", "tubes": [[bottom, ..., top], ...], "colors"?}]}).
#pragma once

#include <string>
#include <vector>

#include "board/content_files.h"
#include "board/tube_model.h"

namespace levels {

struct NamedBoard {
    std::string name;
    board::BoardContents tubes;
    int colorsToSort = 0;  // 0: one per colour on the board
};

// Errors name the file and the level: "FILE: levels[3] (Level 004): tubes[2]: more than four portions".
board::Loaded<std::vector<NamedBoard>> readBoardsFile(const std::string& path);
board::Loaded<std::vector<NamedBoard>> readBoards(const platform::Json& json);

}  // namespace levels
