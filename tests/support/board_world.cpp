// The board's test world.
#include "support/board_world.h"

#include <gtest/gtest.h>

#include "assets/game_scene.h"
#include "flow/ui_manager.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/storage/pref_store.h"

namespace board::testing {

ColorWaterLevel preset(std::vector<std::vector<int>> tubes, int colorsToSort, int minMoves) {
    ColorWaterLevel level;
    level.name = "Level 001";
    level.tubesToSort = colorsToSort;
    level.minMovesToSort = minMoves;
    for (auto& colors : tubes) level.tubes.push_back({std::move(colors)});
    return level;
}

ColorWaterLevel fourPourLevel(int minMoves) { return preset({{1, 1, 2, 2}, {2, 2, 1, 1}, {}, {}}, 2, minMoves); }

void winFourPourLevel(BoardWorld& world) {
    for (const auto& [from, to] : {std::pair{0, 2}, {1, 3}, {1, 2}, {0, 3}}) {
        ASSERT_TRUE(world.settle());
        world.pour(from, to);
    }
    ASSERT_TRUE(world.settle());
}

void setMode(CurrMode mode) {
    GameManager::currMode = mode;
    GameManager::currModeNum = static_cast<int>(mode) + 1;
}

BoardWorld::BoardWorld(bool tutorialPlayed, const std::string& contentDir) {
    setScreenSize(1125, 2436);
    // The scene starts without a board (its start would read a whole mode's presets); tests build
    // the boards they play, or the stored level through playStoredLevel.
    engine().prefs().setInt("IsTutorialPlayed", 0);
    assets::installGame(engine(), contentDir);
    scene().loadScene(assets::kGameScene);
    stepFrames(2);
    // A first start builds the tutorial; these tests build their own boards.
    if (GameManager* game = GameManager::instance()) {
        game->DestroyLevel();
        game->isTutorialLvl = false;
    }
    flow::UIManager::isGameplaying = false;
    stepFrames(1);
    engine().prefs().setInt("IsTutorialPlayed", tutorialPlayed ? 1 : 0);
}

BoardWorld::~BoardWorld() { scene().clear(); }

void BoardWorld::restart() {
    scene().loadScene(assets::kGameScene);
    stepFrames(2);
}

void BoardWorld::play(const ColorWaterLevel& level) {
    ASSERT_TRUE(ui().levelFlow().startPreset(level));
    stepFrames(2);  // the tubes set themselves up on their first frame
}

bool BoardWorld::playStoredLevel() {
    const bool built = ui().levelFlow().startLevel();
    stepFrames(2);
    return built;
}

void BoardWorld::tapTube(int index) { tapWorld(tube(index).transform().position().xy()); }

void BoardWorld::pour(int from, int to) {
    tapTube(from);
    tapTube(to);
}

bool BoardWorld::stepUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds / engine().time().fixedStep);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        stepFrames();
    }
    return done();
}

bool BoardWorld::pouring() { return LevelManager::pouring(); }

bool BoardWorld::settle(double seconds) {
    const bool settled = stepUntil([this] { return !pouring(); }, seconds);
    stepFrames(2);  // the board checks wait for the end of the frame
    return settled;
}

BoardContents BoardWorld::contents() {
    BoardContents board;
    for (TubeController* t : tubes()) board.push_back(t->contents());
    return board;
}

int BoardWorld::boardRoutines() {
    platform::RoutineScheduler& routines = engine().routines();
    return routines.count() - routines.countOwnedBy(flow::UIManager::instance());
}

}  // namespace board::testing
