// The no-more-moves panel: shown two seconds after a dead end is found. It offers an extra tube
// while fewer than two were added, otherwise a skip of the level; a tap beside its card closes
// it, so the player can undo, add a tube or retry from the board.
#pragma once

#include <vector>

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
class Image;
class Panel;
class Text;
}  // namespace platform

namespace flow {

class NoMoreMovesPanel : public Panel {
public:
    explicit NoMoreMovesPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "no more moves"; }
    // Finds the widgets; the panel lives inside the gameplay panel's layout.
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override;
    bool isOpen() const override { return shown(); }
    Back back() override;
    void levelStarted() override { hide(); }
    void levelEnded() override { hide(); }

    platform::GameObject* nmmPanel = nullptr;
    platform::Image* powerupImage = nullptr;
    platform::Text* descriptionText = nullptr;
    platform::GameObject* nmmXtraTubeBtn = nullptr;
    platform::GameObject* nmmSkipBtn = nullptr;
    platform::GameObject* nmmXtraTubeAd = nullptr;
    platform::GameObject* nmmXtraTubePlus = nullptr;
    platform::GameObject* nmmXtraTubeCountParent = nullptr;
    std::vector<platform::Text*> xtraTubeCounters;
    std::string xtraTubeSp = "UI/XtraTube";
    std::string skipLvlSp = "UI/Skip";

    void ShowNoMorePanel();
    void SetXtraTubeCount();
    void hide();
    bool shown() const;

    void UI_NMM_CloseBtn();

private:
    static constexpr Handler<NoMoreMovesPanel> kHandlers[] = {
        {"UI_NMM_CloseBtn", &NoMoreMovesPanel::UI_NMM_CloseBtn},
    };

};

}  // namespace flow
