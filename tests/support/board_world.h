// The board's test world: the test world with the game installed and its scene loaded, the
// board's statics reset, and drivers that play like a person (taps on tubes through the camera).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "assets/statics.h"
#include "flow/gameplay_panel.h"
#include "flow/level_flow.h"
#include "flow/no_more_moves_panel.h"
#include "flow/power_ups.h"
#include "flow/ui_manager.h"
#include "support/test_world.h"

namespace board::testing {

using flow::UIManager;

// A preset from colour lists, bottom first: {{1, 2}, {2, 1}, {}}.
ColorWaterLevel preset(std::vector<std::vector<int>> tubes, int colorsToSort, int minMoves = 10);
// The mode the next board is built in (boards built from a preset keep the mode in use).
void setMode(CurrMode mode);

class BoardWorld;
// Two colours sorted in four pours; `minMoves` sets the stars a Classic win earns (4 gives 3,
// 2 gives 2, 1 gives 0).
ColorWaterLevel fourPourLevel(int minMoves);
// Those four pours, each once the board has settled, and the board settled after the last.
void winFourPourLevel(BoardWorld& world);

class BoardWorld : public platform::testing::TestWorld {
    // First member: the statics are clean before the game is installed and after it is gone.
    assets::GameStatics statics_;


public:
    // `tutorialPlayed`: whether the next build is a level or the tutorial board.
    explicit BoardWorld(bool tutorialPlayed = true, const std::string& contentDir = WATERSORT_CONTENT_DIR);
    ~BoardWorld();

    GameManager& game() { return *GameManager::instance(); }
    UIManager& ui() { return *UIManager::instance(); }
    LevelManager* board() { return LevelManager::instance(); }
    std::vector<TubeController*> tubes() { return LevelManager::liveTubes(); }
    TubeController& tube(int index) { return *tubes().at(static_cast<size_t>(index)); }

    // The game scene loaded again, as the next start of the game reads the stored values.
    void restart();
    // Builds this preset as the level in play (mode as stored), the way a level start does.
    void play(const ColorWaterLevel& level);
    // Builds the stored mode and level through the game's own path and starts play.
    bool playStoredLevel();

    // A tap on the middle of the tube where it stands now.
    void tapTube(int index);
    // Taps `from` then `to` (a lift and a pour).
    void pour(int from, int to);
    // Frames until `done` holds or `seconds` pass; false on time-out.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10);
    // Frames until no tube is lifted, sending or receiving and every pour routine has ended.
    bool settle(double seconds = 10);
    bool pouring();
    // Routines of the board's objects (the game flow's panel fades are not the board's).
    int boardRoutines();
    // The board's state, as the taps judge it.
    const BoardState& state() { return LevelManager::boardState; }

    BoardContents contents();
    std::string describeBoard() { return describe(contents()); }
};

}  // namespace board::testing
