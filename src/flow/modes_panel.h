// The modes panel (content/ui/Modes.json): one row per mode with its furthest level and stars;
// a mode whose stars are not reached yet shows what it takes and cannot be chosen. Choosing a
// mode stores it and opens its pages.
#pragma once

#include <array>

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace flow {

class UIManager;

class ModesPanel : public Panel {
public:
    static constexpr const char* kLayout = "Modes";

    explicit ModesPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "modes"; }

    void build() override;
    bool isOpen() const override { return shown(); }
    Back back() override;
    void registerHandlers(HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kIntHandlers);
    }

    platform::GameObject* modesPanel = nullptr;
    platform::Text* mpTotalStarsText = nullptr;
    platform::Text* classicLvlText = nullptr;
    platform::Text* classicStarText = nullptr;
    platform::Button* timeLvlBtn = nullptr;
    platform::Button* timedBtnIcon = nullptr;
    platform::Text* timedLvlText = nullptr;
    platform::Text* timedStarsText = nullptr;
    platform::Text* timedUnlockText = nullptr;
    platform::Button* hardLvlBtn = nullptr;
    platform::Button* hardBtnIcon = nullptr;
    platform::Text* hardLvlText = nullptr;
    platform::Text* hardStarsText = nullptr;
    platform::Text* hardUnlockText = nullptr;

    // From the main menu.
    void UI_Main_ShowModePanel();
    void ShowModesPanel();
    // The star total over every mode ("<sprite="Star" index=0> " + UIManager::totalStars).
    void SetTotalStars();
    void UI_MP_ModesToSubLvl(int modeNum);
    // Back to the main menu, with the chosen mode's furthest level built behind it.
    void UI_MP_ModesCloseBtn();
    void show();
    void hide();
    bool shown() const;

private:
    struct LockedRow {
        platform::Button* button;
        platform::Button* icon;
        platform::Text* lvl;
        platform::Text* stars;
        platform::Text* unlock;
    };
    void setLockedRow(const LockedRow& row, int mode, const char* lvlCaption);

    static constexpr Handler<ModesPanel> kHandlers[] = {
        {"UI_Main_ShowModePanel", &ModesPanel::UI_Main_ShowModePanel},
        {"UI_MP_ModesCloseBtn", &ModesPanel::UI_MP_ModesCloseBtn},
    };
    static constexpr IntHandler<ModesPanel> kIntHandlers[] = {
        {"UI_MP_ModesToSubLvl", &ModesPanel::UI_MP_ModesToSubLvl},
    };

    // Each mode's label, in mode order.
    std::array<platform::Text*, 3> nameTexts_{};
};

}  // namespace flow
