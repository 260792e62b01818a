// The lose panel (content/ui/Lose.json): the level's mode and number, and retry. It comes up when
// the moves or the time run out.
#pragma once

#include "flow/handler_table.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace flow {

class UIManager;

class LosePanel {
public:
    static constexpr const char* kLayout = "Lose";
    static constexpr double kSecondAdDelay = 1.0;

    explicit LosePanel(UIManager& ui) : ui_(ui) {}

    void build();

    platform::GameObject* losePanel = nullptr;
    platform::Text* lpModeText = nullptr;

    // Shows the panel and asks for its ads (one now, one a second later).
    void show();
    void hide();
    bool shown() const;

private:
    UIManager& ui_;
};

}  // namespace flow
