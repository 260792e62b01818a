// The main menu.
#include "flow/main_menu.h"

#include <string>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "data/event_counters.h"
#include "data/wallet.h"
#include "flow/basic_class.h"
#include "flow/level_flow.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widgets/game_version.h"
#include "flow/widgets/load_panel.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/text.h"

namespace flow {

// Ties the menu's layout to the wallet's counters and drives the menu's visibility through the
// alpha of one panel group. build() has to come first: it publishes the group in ui_.mainPanel,
// which fade() reads, while show() and isOpen() use this class's own pointer. Listeners of
// mainMenuShown hear true from show() and false from fade() when the target is 0 or less. Play
// builds the board first and fades the menu afterwards.
void MainMenu::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    menuObject = &panel->gameObject();
    mainPanel = menuObject->getComponent<platform::PanelGroup>();
    ui_.mainPanel = mainPanel;
    if (auto* coins = panel->findWidget<platform::Text>("mmCoinText"))
        data::Wallet::addCounter(data::Wallet::kCoins, platform::handleTo(*coins));
    if (auto* gems = panel->findWidget<platform::Text>("mmGemText"))
        data::Wallet::addCounter(data::Wallet::kGems, platform::handleTo(*gems));
    if (platform::GameObject* version = panel->findWidget("GameVersion")) version->addComponent<GameVersion>();
    menuObject->addComponent<LoadPanel>();
}

// An active object is not enough: fade() works on alpha, so a menu faded to 0 whose object is
// still active counts as closed.
bool MainMenu::isOpen() const { return shown() && mainPanel && mainPanel->alpha > 0; }

bool MainMenu::show() {
    if (!mainPanel) return false;
    fade(1, 0.1f);
    // Raised here and not in fade(), so a direct fade to 1 raises nothing.
    UIManager::mainMenuShown.raise(true);
    return true;
}

void MainMenu::fade(float alpha, float speed) {
    // The panel the game flow knows as the menu (this one's group once built).
    platform::PanelGroup* panel = ui_.mainPanel;
    if (!panel) return;
    if (alpha <= 0) UIManager::mainMenuShown.raise(false);
    // The older fade goes first; otherwise two routines would write the same alpha.
    ui_.stopRoutine(fade_);
    fade_ = ui_.startRoutine(BasicClass::LerpPanelView(platform::handleTo(*panel), alpha, speed));
}

bool MainMenu::shown() const { return menuObject && menuObject->activeSelf(); }

void MainMenu::UI_Main_PlayBtn() {
    const board::GameManager* game = board::GameManager::instance();
    if (game && game->isTutorialLvl) return;
    if (UIManager::isGameplaying || UIManager::lastBtnPressed == "PlayBtn") return;
    // Set before the load, so a second tap is dropped by the check above.
    UIManager::lastBtnPressed = "PlayBtn";
    playClick();
    // The counts below report level - 1: a furthest level of 12 is sent as "11".
    const int level = ui_.storeFurthestLevel();
    if (!ui_.levelFlow().LoadLevel(true)) {
        // The menu stays, and so may another try.
        UIManager::lastBtnPressed.clear();
        return;
    }
    fade(0, 0.2f);
    data::UmengDisMgr& counts = data::UmengDisMgr::Instance(ui_.engine());
    const std::string label = std::to_string(level - 1);
    counts.CountOnPeoples("all01", label);
    counts.CountOnNumber("all02", label);
}

}  // namespace flow
