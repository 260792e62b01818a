// Every static of the board layer.
#include "board/statics.h"

#include "board/board_events.h"
#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/level_manager.h"
#include "board/main_manager.h"
#include "board/play_state.h"
#include "board/tutorial_manager.h"

namespace board {

// Returns the board layer's shared state to its start by running each owner's own reset in turn;
// the board events are cleared last, after those resets.
void resetStatics() {
    GameManager::resetStatics();
    LevelManager::resetStatics();
    MainManager::resetStatics();
    TutorialManager::resetStatics();
    HapticsManager::resetStatics();
    PlayState::reset();
    BoardEvents::clear();
}

}  // namespace board
