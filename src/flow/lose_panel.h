// The lose panel (content/ui/Lose.json): the level's mode and number, and retry. It comes up when
// the moves or the time run out.
#pragma once

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace flow {

class UIManager;

class LosePanel : public Panel {
public:
    static constexpr const char* kLayout = "Lose";
    static constexpr double kSecondAdDelay = 1.0;

    explicit LosePanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "lose"; }
    void build() override;
    bool isOpen() const override { return shown(); }
    // Retry, skip and home are the ways on; Esc is none of them.
    Back back() override { return Back::Refused; }
    void levelStarted() override;
    void levelEnded() override { hide(); }

    platform::GameObject* losePanel = nullptr;
    platform::Text* lpModeText = nullptr;

    // Shows the panel and asks for its ads (one now, one a second later).
    void show();
    void hide();
    bool shown() const;

};

}  // namespace flow
