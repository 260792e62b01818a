// The power-up controls: undo, hint, extra tube and skip, their stored charges and counters (a
// video icon stands in for an empty counter), and retry.
#pragma once

#include <vector>

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class Button;
class GameObject;
class LayoutGroup;
class Panel;
class Text;
}  // namespace platform

namespace flow {

class PowerUps : public Panel {
public:
    explicit PowerUps(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "power-ups"; }
    // Finds the widgets on the gameplay panel's layout.
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override;
    // Every button on again and the counts shown.
    void levelStarted() override;

    // Refills when a charge runs out.
    static constexpr int kUndoRefill = 5;
    static constexpr int kXtraTubeRefill = 1;

    platform::Button* undoBtn = nullptr;
    platform::GameObject* undoVideoIcon = nullptr;
    platform::Button* hintBtn = nullptr;
    platform::GameObject* hintVideoIcon = nullptr;
    platform::Button* xtratubeBtn = nullptr;
    platform::GameObject* xtratubeVideoIcon = nullptr;
    platform::Button* skipBtn = nullptr;
    platform::GameObject* skipVideoIcon = nullptr;
    platform::Text* skipCountText = nullptr;
    // Every text showing a count (the same count may show in several places) and the layout
    // groups around them.
    std::vector<platform::Text*> undoCounters, hintsCounters, xtraTubeCounters;
    std::vector<platform::LayoutGroup*> undoLayouts, hintLayouts, xtraTubeLayouts;
    platform::GameObject* gpUndoCountParent = nullptr;
    platform::GameObject* gpHintCountParent = nullptr;
    platform::GameObject* xtratubeCountParent = nullptr;
    platform::GameObject* gpUndoPlus = nullptr;
    platform::GameObject* gpHintPlus = nullptr;
    platform::GameObject* xtratubePlusIcon = nullptr;

    void SetUndoCount();
    void SetHintCount();
    // The gameplay panel's part; the coordinator's SetXtraTubeCount also drives the other panels.
    void SetXtraTubeCount();
    void SetSkipLvlCount();
    void AddSkipCounter();

    void UI_Game_UndoBtn();
    void UI_Game_HintBtn();
    void UI_Game_AddXtraTube();
    void UI_Game_SkipBtn();
    void UI_Game_SkipBtn1();
    void SkipLevelOnReward();
    static constexpr double kSkipDelay = 0.1;

private:
    static constexpr Handler<PowerUps> kHandlers[] = {
        {"UI_Game_UndoBtn", &PowerUps::UI_Game_UndoBtn},
        {"UI_Game_HintBtn", &PowerUps::UI_Game_HintBtn},
        {"UI_Game_AddXtraTube", &PowerUps::UI_Game_AddXtraTube},
        {"UI_Game_SkipBtn", &PowerUps::UI_Game_SkipBtn},
        {"UI_Game_SkipBtn1", &PowerUps::UI_Game_SkipBtn1},
    };

};

}  // namespace flow
