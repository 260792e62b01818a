// The level label the gameplay, won and lose panels share.
#include "flow/level_label.h"

#include "board/game_manager.h"

namespace flow {

std::string modeLevelLabel() {
    using board::GameManager;
    const GameManager* game = GameManager::instance();
    const int mode = GameManager::currModeNum - 1;
    const std::string label =
        game && mode >= 0 && mode < static_cast<int>(game->modes.size()) ? game->modes[mode].label : "";
    return label + ": " + std::to_string(GameManager::currLvlNum + 1);
}

}  // namespace flow
