// The main menu (content/ui/MainMenu.json): title, coin and gem counters, play, modes and
// settings, the age badge and the version. The privacy notice and the age and retry panels are
// panels of their own over it; they hear the menu come and go through UIManager::mainMenuShown.
#pragma once

#include "platform/core/routine.h"

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
class PanelGroup;
}  // namespace platform

namespace flow {

class UIManager;

class MainMenu : public Panel {
public:
    static constexpr const char* kLayout = "MainMenu";

    explicit MainMenu(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "main menu"; }
    // Builds the menu hidden and sets UIManager::mainPanel.
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    // Open while it shows at all; Esc on it does nothing.
    bool isOpen() const override;
    Back back() override { return Back::Refused; }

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


private:
    static constexpr Handler<MainMenu> kHandlers[] = {
        {"UI_Main_PlayBtn", &MainMenu::UI_Main_PlayBtn},
    };

    platform::RoutineId fade_ = 0;
};

}  // namespace flow
