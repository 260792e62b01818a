// Boards of the authoring scenes as scene objects and back: a named board becomes a level object
// (a LevelManager with plain tubes below it), and a generated board becomes a level list record.
#pragma once

#include <string>

#include "levels/board_files.h"
#include "levels/level_list.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace board {
class LevelManager;
}

namespace levels {

// A level object named after the board, with one bare tube per entry (no visuals), active; its
// LevelManager is disabled (a board to read, not to play).
// `colorsToSort` 0 is read as one per colour on the board.
board::LevelManager& buildAuthoringBoard(platform::Scene& scene, const NamedBoard& named);

// The board under `level` in the level list's form, tubes in child order.
LevelManage recordOf(const board::LevelManager& level);

}  // namespace levels
