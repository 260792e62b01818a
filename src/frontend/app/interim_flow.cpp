// The interim level flow.
#include "frontend/app/interim_flow.h"

#include <algorithm>
#include <string>

#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace frontend {

bool startLevel(platform::Engine& engine) {
    board::GameManager* game = board::GameManager::instance();
    if (!game) {
        engine.log().error("No game manager to build a level with");
        return false;
    }
    bool built = false;
    game->InstantiateNewLevel([&](bool ok) { built = ok; });
    // The tutorial board reports through the board it leaves behind, not the callback.
    if (game->isTutorialLvl) built = game->currLvlObj.get() != nullptr;
    if (!built) return false;
    if (board::UIManager* ui = board::UIManager::instance()) {
        // The tutorial teaches one pour on its own board, without the gameplay panel.
        if (ui->gameplayB) ui->gameplayB->setActive(!game->isTutorialLvl);
        if (!game->isTutorialLvl) ui->SetGameplayPanel();
    }
    board::UIManager::isGameplaying = true;
    return true;
}

void InterimFlow::afterFrame(platform::Engine& engine) {
    board::GameManager* game = board::GameManager::instance();
    board::LevelManager* level = board::LevelManager::instance();
    if (board::UIManager::isGameplaying || !game || !game->currLvlObj.get() || !level) {
        waited_ = 0;
        return;
    }
    waited_ += engine.time().unscaledDeltaTime;
    if (waited_ < kPauseSeconds) return;
    waited_ = 0;

    if (level->colorsSorted >= level->colorsToSort) {
        platform::PrefStore& prefs = engine.prefs();
        if (game->isTutorialLvl) {
            // The tutorial comes before level 1; it does not use a level up.
            prefs.setInt("IsTutorialPlayed", 1);
        } else {
            const int next = board::GameManager::currLvlNum + 2;
            const std::string unlocked = "Mode_" + std::to_string(board::GameManager::currModeNum) + "_LvlUnlocked";
            prefs.setInt("CurrLvlNum", next);
            prefs.setInt(unlocked, std::max(next, prefs.getInt(unlocked, 1)));
        }
        engine.log().info("Level won, next level");
    } else {
        engine.log().info("Level lost, playing it again");
    }
    startLevel(engine);
}

}  // namespace frontend
