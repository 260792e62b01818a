// The level flow.
#include "flow/level_flow.h"

#include <algorithm>
#include <string>

#include "board/game_manager.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/timers.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace flow {
namespace {

constexpr const char* kNextTimer = "LevelFlowNext";

}  // namespace

bool LevelFlow::startLevel() {
    board::GameManager* game = board::GameManager::instance();
    if (!game) {
        ui_.engine().log().error("No game manager to build a level with");
        return false;
    }
    ui_.cancelInvoke(kNextTimer);
    bool built = false;
    game->InstantiateNewLevel([&](bool ok) { built = ok; });
    // The tutorial board reports through the board it leaves behind, not the callback.
    if (game->isTutorialLvl) built = game->currLvlObj.get() != nullptr;
    play(built);
    return built;
}

bool LevelFlow::startPreset(const board::ColorWaterLevel& preset) {
    board::GameManager* game = board::GameManager::instance();
    if (!game) return false;
    ui_.cancelInvoke(kNextTimer);
    game->stopAllRoutines();
    game->DestroyLevel();
    game->isTutorialLvl = false;
    game->lvlPreset = preset;
    const bool built = game->GenerateLvlFromPreset();
    if (built) game->OnInstantiateLvl();
    play(built);
    return built;
}

void LevelFlow::play(bool built) {
    if (!built) return;
    const board::GameManager* game = board::GameManager::instance();
    const bool tutorial = game && game->isTutorialLvl;
    // The tutorial teaches one pour on its own board, without the gameplay panel.
    if (platform::GameObject* panel = ui_.gameplay().gameplayB) panel->setActive(!tutorial);
    if (!tutorial) ui_.SetGameplayPanel();
    UIManager::isGameplaying = true;
}

void LevelFlow::LoadLevel(bool fromMenu) {
    (void)fromMenu;  // the menu comes with its own panel
    startLevel();
}

void LevelFlow::levelWon() { after(&LevelFlow::nextLevel); }

void LevelFlow::levelLost() { after(&LevelFlow::retry); }

bool LevelFlow::pending() const { return ui_.engine().timers().pending(&ui_, kNextTimer); }

void LevelFlow::after(void (LevelFlow::*next)()) {
    ui_.cancelInvoke(kNextTimer);
    platform::Timers::Options options;
    options.name = kNextTimer;
    options.kind = platform::TimeKind::Real;
    options.owner = &ui_;
    ui_.engine().timers().after(kPauseSeconds, [this, next] { (this->*next)(); }, options);
}

void LevelFlow::nextLevel() {
    const board::GameManager* game = board::GameManager::instance();
    platform::PrefStore& prefs = ui_.engine().prefs();
    if (game && game->isTutorialLvl) {
        // The tutorial comes before level 1; it does not use a level up.
        prefs.setInt("IsTutorialPlayed", 1);
    } else {
        const int next = board::GameManager::currLvlNum + 2;
        const std::string unlocked = "Mode_" + std::to_string(board::GameManager::currModeNum) + "_LvlUnlocked";
        prefs.transaction([&] {
            prefs.setInt("CurrLvlNum", next);
            prefs.setInt(unlocked, std::max(next, prefs.getInt(unlocked, 1)));
        });
    }
    ui_.engine().log().info("Level won, next level");
    startLevel();
}

void LevelFlow::retry() {
    ui_.engine().log().info("Level lost, playing it again");
    startLevel();
}

}  // namespace flow
