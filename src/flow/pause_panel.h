// The pause panel (content/ui/Pause.json): resume and retry. Pausing does not stop a Timed
// level's clock; it only covers the board.
#pragma once

#include "flow/handler_table.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class PausePanel {
public:
    static constexpr const char* kLayout = "Pause";

    explicit PausePanel(UIManager& ui) : ui_(ui) {}

    void build();
    void registerHandlers(HandlerRegistry& registry) { registry.add(*this, kHandlers); }

    platform::GameObject* pausedPanel = nullptr;

    void UI_Game_PauseBtn();
    void UI_Pause_ResumeBtn();
    void hide();
    bool shown() const;

private:
    static constexpr Handler<PausePanel> kHandlers[] = {
        {"UI_Game_PauseBtn", &PausePanel::UI_Game_PauseBtn},
        {"UI_Pause_ResumeBtn", &PausePanel::UI_Pause_ResumeBtn},
    };

    UIManager& ui_;
};

}  // namespace flow
