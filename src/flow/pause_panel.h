// The pause panel (content/ui/Pause.json): resume and retry. Pausing does not stop a Timed
// level's clock; it only covers the board.
#pragma once

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class PausePanel : public Panel {
public:
    static constexpr const char* kLayout = "Pause";

    explicit PausePanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "pause"; }
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override { return shown(); }
    // Esc resumes.
    Back back() override;
    void levelEnded() override { hide(); }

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

};

}  // namespace flow
