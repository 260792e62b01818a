// The level flow.
#include "flow/level_flow.h"

#include <algorithm>
#include <string>

#include "board/game_manager.h"
#include "board/player_keys.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/panel_group.h"
#include "platform/core/timers.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace flow {
bool LevelFlow::startLevel() {
    const bool built = build();
    if (built) play();
    return built;
}

// A new board ends whatever the last one left running or on screen.
void LevelFlow::endLastLevel() {
    UIManager::isGameplaying = false;
    ui_.closeLevelPanels();
    ui_.leaveWonPanel();
}

bool LevelFlow::build() {
    board::GameManager* game = board::GameManager::instance();
    if (!game) {
        ui_.engine().log().error("No game manager to build a level with");
        return false;
    }
    endLastLevel();
    bool built = false;
    game->InstantiateNewLevel([&](bool ok) { built = ok; });
    // The tutorial board reports through the board it leaves behind, not the callback.
    if (game->isTutorialLvl) built = game->currLvlObj.get() != nullptr;
    if (built && !game->isTutorialLvl) lastBuilt_ = game->lvlPreset;
    return built;
}

bool LevelFlow::startPreset(const board::ColorWaterLevel& preset) {
    board::GameManager* game = board::GameManager::instance();
    if (!game) return false;
    endLastLevel();
    game->stopAllRoutines();
    game->DestroyLevel();
    game->isTutorialLvl = false;
    game->lvlPreset = preset;
    const bool built = game->GenerateLvlFromPreset();
    if (!built) return false;
    game->OnInstantiateLvl();
    lastBuilt_ = preset;
    play();
    return true;
}

void LevelFlow::play(bool hideMenu) {
    const board::GameManager* game = board::GameManager::instance();
    const bool tutorial = game && game->isTutorialLvl;
    // The tutorial teaches one pour on its own board, without the gameplay panel; its builder
    // starts play itself.
    if (GameplayPanel* gameplay = ui_.find<GameplayPanel>(); gameplay && gameplay->gameplayB)
        gameplay->gameplayB->setActive(!tutorial);
    if (tutorial) return;
    // Whatever menu was up makes way for the level (the menu's own Play fades it out).
    if (hideMenu) ui_.fadeMainMenu(0, 1);
    ui_.SetGameplayPanel();
    ui_.GamePlayPanelOnOff(true, 1, 0.1f);
    UIManager::isGameplaying = true;
}

bool LevelFlow::reviewPromptDue() const {
    const platform::PrefStore& prefs = ui_.engine().prefs();
    return board::keys::IsReviewed().get(prefs) == 0 && board::keys::LevelComplete().get(prefs) % 10 == 0;
}

bool LevelFlow::LoadLevel(bool isMainmenu) {
    ui_.UpdateCurrency();
    if (isMainmenu) {
        if (build()) {
            play(false);
            return true;
        }
        ui_.engine().log().error("Takleef ho gae h");
        return false;
    }
    // Nothing may end or count down a level while the screen is covered.
    UIManager::isGameplaying = false;
    ui_.closeLevelPanels();
    ui_.FadeInOutPanel([this](bool covered) {
        if (!covered) return;
        ui_.leaveWonPanel();
        if (showReviewPanel && reviewPromptDue()) {
            board::keys::LevelComplete().set(ui_.engine().prefs(), 1);
            showReviewPanel();
            return;
        }
        if (build()) {
            play();
            return;
        }
        ui_.engine().log().error("Takleef ho gae h=>");
        // A covered screen must not uncover onto nothing: the last board comes back.
        if (lastBuilt_ && startPreset(*lastBuilt_)) ui_.engine().log().info("Playing the last level again");
    });
    return false;
}

}  // namespace flow
