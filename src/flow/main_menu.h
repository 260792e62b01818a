// The main menu (content/ui/MainMenu.json): title, coin and gem counters, play, modes and
// settings, the age badge and the version. It carries the privacy notice and the age and retry
// panels, which only appear over it.
#pragma once

#include "platform/core/routine.h"

#include "flow/out_btn_click.h"
#include "flow/handler_table.h"
#include "flow/privacy_panel.h"

namespace platform {
class GameObject;
class PanelGroup;
}  // namespace platform

namespace flow {

class UIManager;

class MainMenu {
public:
    static constexpr const char* kLayout = "MainMenu";

    explicit MainMenu(UIManager& ui) : ui_(ui), privacy_(ui), ages_(ui) {}

    // Builds the menu hidden and sets UIManager::mainPanel.
    void build();
    void registerHandlers(HandlerRegistry& registry) {
        registry.add(*this, kHandlers);
        privacy_.registerHandlers(registry);
        ages_.registerHandlers(registry);
    }

    platform::GameObject* menuObject = nullptr;
    platform::PanelGroup* mainPanel = nullptr;

    // Fades the menu in, with the privacy notice over it until accepted; false without a menu.
    bool show();
    // Fades the menu to `alpha` in frame steps of `speed` (1: at once), ending any fade of it
    // still running, so the last one asked for wins.
    void fade(float alpha, float speed);
    bool shown() const;

    // Builds the furthest unlocked level of the mode and plays it at once; the menu fades out
    // only when the board was built.
    void UI_Main_PlayBtn();

    PrivacyPanel& privacy() { return privacy_; }
    OutBtnClick& ages() { return ages_; }

private:
    static constexpr Handler<MainMenu> kHandlers[] = {
        {"UI_Main_PlayBtn", &MainMenu::UI_Main_PlayBtn},
    };

    UIManager& ui_;
    PrivacyPanel privacy_;
    OutBtnClick ages_;
    platform::RoutineId fade_ = 0;
};

}  // namespace flow
