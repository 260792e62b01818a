// The power-up controls.
#include "flow/power_ups.h"

#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "board/tube_controller.h"
#include "flow/count_display.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace flow {
// Runs the undo, hint, extra tube and skip buttons of the gameplay panel, with their charges kept
// in the preference store. Undo and extra tube spend a charge, or, when none is left, store a
// refill and show an interstitial without doing the move, so the player has to press again. The
// count setters read the store afresh and redraw, so they must come after a change to it. The
// widgets belong to a panel built elsewhere, which must be on the canvas before build() runs;
// otherwise the pointers stay null.
void PowerUps::build() {
    const platform::Panel* found = findFlowPanel(ui_, UIManager::kGamePlayLayout);
    if (!found) return;
    const platform::Panel& gameplay = *found;
    undoBtn = gameplay.findWidget<platform::Button>("undoBtn");
    undoVideoIcon = gameplay.findWidget("undoVideoIcon");
    hintBtn = gameplay.findWidget<platform::Button>("hintBtn");
    hintVideoIcon = gameplay.findWidget("hintVideoIcon");
    xtratubeBtn = gameplay.findWidget<platform::Button>("xtratubeBtn");
    xtratubeVideoIcon = gameplay.findWidget("xtratubeVideoIcon");
    skipBtn = gameplay.findWidget<platform::Button>("skipBtn");
    skipVideoIcon = gameplay.findWidget("skipVideoIcon");
    skipCountText = gameplay.findWidget<platform::Text>("skipCountText");
    gpUndoCountParent = gameplay.findWidget("gpUndoCountParent");
    gpHintCountParent = gameplay.findWidget("gpHintCountParent");
    xtratubeCountParent = gameplay.findWidget("xtratubeCountParent");
    gpUndoPlus = gameplay.findWidget("gpUndoPlus");
    gpHintPlus = gameplay.findWidget("gpHintPlus");
    xtratubePlusIcon = gameplay.findWidget("xtratubePlusIcon");
    // A text the layout lacks gives an empty list, not a list with a null in it.
    const auto texts = [&](const char* name) {
        std::vector<platform::Text*> found;
        if (platform::Text* text = gameplay.findWidget<platform::Text>(name)) found.push_back(text);
        return found;
    };
    undoCounters = texts("undoCountText");
    hintsCounters = texts("hintCountText");
    xtraTubeCounters = texts("xtratubeCountText");
}

void PowerUps::registerHandlers(HandlerRegistry& registry) { registry.add(*this, kHandlers); }

void PowerUps::SetUndoCount() {
    showCount(board::keys::UndoMoves().get(ui_.engine().prefs()), undoCounters, undoVideoIcon, gpUndoCountParent, gpUndoPlus,
              undoLayouts);
}

void PowerUps::SetHintCount() {
    showCount(board::keys::HintCounts().get(ui_.engine().prefs()), hintsCounters, hintVideoIcon, gpHintCountParent,
              gpHintPlus, hintLayouts);
}

void PowerUps::SetXtraTubeCount() {
    showCount(board::keys::EmptyTubes().get(ui_.engine().prefs()), xtraTubeCounters, xtratubeVideoIcon, xtratubeCountParent,
              xtratubePlusIcon, xtraTubeLayouts);
}

// Skip has a single text and no plus icon, so it sets its widgets here. At 0 the video icon shows
// and the text's parent is hidden; at 2 it is the other way round. Without the text the icon is
// left as it was.
void PowerUps::SetSkipLvlCount() {
    const int count = board::keys::SkipLvlCount().get(ui_.engine().prefs());
    if (!skipCountText) return;
    skipCountText->setText(std::to_string(count));
    setActive(skipVideoIcon, count <= 0);
    setActive(skipCountText->gameObject().parent(), count > 0);
}

void PowerUps::levelStarted() {
    // The hint button switches itself off when pressed, so each level has to switch it on again.
    for (platform::Button* button : {xtratubeBtn, undoBtn, skipBtn, hintBtn}) setInteractable(button, true);
    SetUndoCount();
    SetSkipLvlCount();
    SetHintCount();
}

void PowerUps::AddSkipCounter() {
    board::keys::SkipLvlCount().add(ui_.engine().prefs(), 1);
    SetSkipLvlCount();
}

void PowerUps::UI_Game_UndoBtn() {
    playClick();
    platform::Engine& engine = ui_.engine();
    platform::PrefStore& prefs = engine.prefs();
    // At 0 charges this press stores 5 and undoes nothing; the next press finds 5 and can spend
    // one.
    if (board::keys::UndoMoves().get(prefs) <= 0) {
        board::keys::UndoMoves().add(prefs, kUndoRefill);
        SetUndoCount();
        UIManager::showInterstitial();
        return;
    }
    board::GameManager* game = board::GameManager::instance();
    // The charge is taken only when the board reports success, so a failed undo costs nothing. The
    // callback holds this panel and references to the engine and the store, so all of them must
    // still exist when it runs.
    const auto done = [this, &engine, &prefs](bool ok) {
        if (ok) {
            ui_.clearDeadEnd(false);
            board::keys::UndoMoves().add(prefs, -1);
            // The store already has the new count; only the redraw waits.
            ui_.invoke("SetUndoCount", 0.1, [this] { SetUndoCount(); });
            board::TubeController::SwitchOffBlinking();
            ui_.GetHintMove(false);
        } else {
            engine.log().info("Undo failed=>");
        }
        UIManager::lastBtnPressed.clear();
    };
    // Without a game the callback is run by hand as a failure, so the log line and the clearing of
    // lastBtnPressed still happen.
    if (game)
        game->Record_Redo(done);
    else
        done(false);
}

void PowerUps::UI_Game_HintBtn() {
    playClick();
    // Switched off before the move is asked for, so a second tap cannot ask again. The stored hint
    // count is neither read nor changed here.
    if (hintBtn) hintBtn->interactable = false;
    ui_.GetHintMove(true);
}

void PowerUps::UI_Game_AddXtraTube() {
    playClick();
    platform::Engine& engine = ui_.engine();
    board::LevelManager* level = board::LevelManager::instance();
    // Tested before the charges, so a press without a level neither refills nor shows an
    // interstitial.
    if (!level) {
        engine.log().warning("Level instance not found=>");
        return;
    }
    platform::PrefStore& prefs = engine.prefs();
    // At 0 charges this press stores 1 and adds no tube; the next press uses it.
    if (board::keys::EmptyTubes().get(prefs) <= 0) {
        board::keys::EmptyTubes().add(prefs, kXtraTubeRefill);
        ui_.SetXtraTubeCount();
        UIManager::showInterstitial();
        return;
    }
    ui_.clearDeadEnd(true);
    ui_.AddXtraTubeInLevel();
    level->AddExtraTube();
    // Taken after the tube is added and before the redraw, which reads the stored value.
    board::keys::EmptyTubes().add(prefs, -1);
    ui_.SetXtraTubeCount();
    ui_.GetHintMove(false);
}

void PowerUps::UI_Game_SkipBtn() {
    if (UIManager::lastBtnPressed == "SkipBtn") return;
    UIManager::lastBtnPressed = "SkipBtn";
    playClick();
    UIManager::lastBtnPressed.clear();
    // These tests must come before play is switched off: returning after that would leave
    // isGameplaying false with no win to follow.
    if (!board::LevelManager::instance() || ui_.isWonPanelOpened) return;
    // Play stays off from the press on: no tap, no clock, no loss before the win.
    UIManager::isGameplaying = false;
    ui_.invoke("SkipLevelOnReward", kSkipDelay, [this] { SkipLevelOnReward(); });
}

void PowerUps::UI_Game_SkipBtn1() {
    UI_Game_SkipBtn();
    // An accepted skip is still waiting out kSkipDelay at this point, so the interstitial is asked
    // for before the win.
    UIManager::showInterstitial();
}

void PowerUps::SkipLevelOnReward() {
    // Set first, so the flag is already true while the win is handled.
    ui_.isRewardedAdSeen = true;
    ui_.winBySkip();
}

}  // namespace flow
