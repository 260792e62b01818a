// The leaderboard panel (content/ui/Leaderboard.json). There is no leaderboard service, so its
// menu entry stays hidden; the state setters only show and hide the panel's parts.
#pragma once

#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/game_object.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class LeaderboardPanel : public Panel {
public:
    static constexpr const char* kLayout = "Leaderboard";

    explicit LeaderboardPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "leaderboard"; }

    void build() override;
    bool isOpen() const override { return leaderboardPanel && leaderboardPanel->activeInHierarchy(); }
    // Its own close button leaves it; Esc does not.
    Back back() override { return Back::Refused; }
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }

    platform::GameObject* leaderboardPanel = nullptr;
    platform::GameObject* setFbLoginBtn = nullptr;
    platform::GameObject* setFbLogOutBtn = nullptr;
    platform::GameObject* fbConLbBtn = nullptr;
    platform::GameObject* lbTopBar = nullptr;
    platform::GameObject* playerLbPanel = nullptr;
    platform::GameObject* friendsLbPanel = nullptr;
    platform::GameObject* lbServerError = nullptr;
    // The leaderboard's own state: whether the last setter saw a logged-in player.
    bool loggedIn = false;

    void FbLogIn(bool isLoggedIn);
    void ServerError();
    void ConnectingToFb();
    void FbConnected();
    void FbConnectFailed();

    void UI_Lb_Update();
    void UI_Lb_ConToFb();
    void UI_Main_LbBtn();
    // Forgets the connection only ("fbId" and this state), never the player's progress, then
    // reloads the scene behind the fade.
    void UI_Lb_DisconFb();
    void UI_Lb_CloseBtn();

private:
    static constexpr Handler<LeaderboardPanel> kHandlers[] = {
        {"UI_Lb_Update", &LeaderboardPanel::UI_Lb_Update},
        {"UI_Lb_ConToFb", &LeaderboardPanel::UI_Lb_ConToFb},
        {"UI_Main_LbBtn", &LeaderboardPanel::UI_Main_LbBtn},
        {"UI_Lb_DisconFb", &LeaderboardPanel::UI_Lb_DisconFb},
        {"UI_Lb_CloseBtn", &LeaderboardPanel::UI_Lb_CloseBtn},
    };

};

}  // namespace flow
