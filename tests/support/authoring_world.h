// The authoring tools' test world: the test world with the game's content and prefabs installed
// and an empty scene, the statics of the board and the generator reset on both ends.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/level_records.h"
#include "levels/board_files.h"
#include "support/test_world.h"

namespace board {
class LevelManager;
}

namespace levels {
class LevelMaker;
}

namespace levels::testing {

class AuthoringWorld : public platform::testing::TestWorld {
public:
    AuthoringWorld();
    ~AuthoringWorld();

    // The content's layout table.
    const board::LevelPoseFormatSO& layout() const { return layout_; }

    // A generator on its own object, seeded, with the content's layout; it starts next frame.
    LevelMaker& addMaker(int colors, int tubes, int moves, std::uint64_t seed);
    // A board of bare tubes (bottom first) named `name`.
    board::LevelManager& addBoard(const char* name, std::vector<std::vector<int>> tubes, int colorsToSort = 0);

    // Frames until `done` holds; false after `frames` frames.
    bool stepUntil(const std::function<bool()>& done, int frames = 100000);

private:
    board::LevelPoseFormatSO layout_;
};

}  // namespace levels::testing
