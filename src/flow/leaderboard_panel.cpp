// The leaderboard panel's states.
#include "flow/leaderboard_panel.h"

#include "board/player_keys.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/panel.h"

namespace flow {
namespace {

// Switches the leaderboard panel between its states by showing and hiding seven widgets looked up
// once in build. Each state setter writes the widgets it cares about, and the button handlers
// either call a setter, log, or close the panel. A widget the layout lacks stays null and is
// skipped here, so the setters also work before build or after a failed load. Of the setters, only
// FbLogIn changes loggedIn.
void setShown(platform::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void LeaderboardPanel::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    leaderboardPanel = &panel->gameObject();
    setFbLoginBtn = panel->findWidget("setFbLoginBtn");
    setFbLogOutBtn = panel->findWidget("setFbLogOutBtn");
    fbConLbBtn = panel->findWidget("fbConLbBtn");
    lbTopBar = panel->findWidget("lbTopBar");
    playerLbPanel = panel->findWidget("playerLbPanel");
    friendsLbPanel = panel->findWidget("friendsLbPanel");
    lbServerError = panel->findWidget("lbServerError");
}

// The login and connect buttons show exactly when the logout button, top bar and player list do
// not. The friends list starts hidden in both cases.
void LeaderboardPanel::FbLogIn(bool isLoggedIn) {
    loggedIn = isLoggedIn;
    setShown(setFbLoginBtn, !isLoggedIn);
    setShown(setFbLogOutBtn, isLoggedIn);
    setShown(fbConLbBtn, !isLoggedIn);
    setShown(lbTopBar, isLoggedIn);
    setShown(playerLbPanel, isLoggedIn);
    setShown(friendsLbPanel, false);
    setShown(lbServerError, false);
}

// Leaves the login and logout buttons as they were, so the account state stays visible beside the
// error.
void LeaderboardPanel::ServerError() {
    setShown(fbConLbBtn, false);
    setShown(lbTopBar, false);
    setShown(playerLbPanel, false);
    setShown(friendsLbPanel, false);
    setShown(lbServerError, true);
}

// Hides both account buttons, so neither can be pressed in this state.
void LeaderboardPanel::ConnectingToFb() {
    setShown(setFbLoginBtn, false);
    setShown(setFbLogOutBtn, false);
    setShown(fbConLbBtn, false);
    setShown(lbTopBar, false);
    setShown(playerLbPanel, false);
    setShown(friendsLbPanel, false);
    setShown(lbServerError, true);
}

void LeaderboardPanel::FbConnected() {
    setShown(setFbLoginBtn, false);
    setShown(setFbLogOutBtn, true);
    setShown(fbConLbBtn, false);
    setShown(lbTopBar, false);
    setShown(playerLbPanel, false);
    setShown(friendsLbPanel, false);
    setShown(lbServerError, true);
}

// Shows the same parts as FbLogIn(false) but leaves loggedIn alone.
void LeaderboardPanel::FbConnectFailed() {
    setShown(setFbLoginBtn, true);
    setShown(setFbLogOutBtn, false);
    setShown(fbConLbBtn, true);
    setShown(lbTopBar, false);
    setShown(playerLbPanel, false);
    setShown(friendsLbPanel, false);
    setShown(lbServerError, false);
}

// Acts only when no id is stored; with one, the panel keeps its present state.
void LeaderboardPanel::UI_Lb_Update() {
    if (board::keys::FbId().get(ui_.engine().prefs()).empty()) FbLogIn(false);
}

void LeaderboardPanel::UI_Lb_ConToFb() { ui_.engine().log().info("Leaderboard: no service to connect to"); }

void LeaderboardPanel::UI_Main_LbBtn() { ui_.engine().log().info("Leaderboard: no service, the panel stays closed"); }

// The id is deleted before the reload, so the new scene already reads it as empty. The reload
// waits for the covered call, which keeps the rebuilding out of sight.
void LeaderboardPanel::UI_Lb_DisconFb() {
    ui_.engine().prefs().deleteKey(board::keys::FbId().name());
    FbLogIn(false);
    ui_.FadeInOutPanel([this](bool covered) {
        if (covered) ui_.scene().reloadScene();
    });
}

void LeaderboardPanel::UI_Lb_CloseBtn() { setShown(leaderboardPanel, false); }

}  // namespace flow
