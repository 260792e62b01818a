// The notice that a mode has been unlocked (content/ui/ModeNotif.json): at a level start, once the
// stars reach a mode's threshold, Timed first and Hard at a later start, each once per player.
#pragma once

#include <array>
#include <string>

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace flow {

class UIManager;

class ModeNotice : public Panel {
public:
    static constexpr const char* kLayout = "ModeNotif";
    static constexpr const char* kOpenTimer = "OpenModeNotifPanel";
    static constexpr double kOpenDelay = 1.0;
    static constexpr double kAdDelay = 1.0;

    explicit ModeNotice(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "mode notice"; }
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override { return shown(); }
    Back back() override;
    void levelStarted() override { check(); }
    void levelEnded() override { cancel(); }

    platform::GameObject* modeNotifPanel = nullptr;
    platform::Image* modeNotifIcon = nullptr;
    platform::Text* modeNotifName = nullptr;
    // Index 0: Timed, 1: Hard.
    std::array<std::string, 2> modeSp{"UI/ModeTimed", "UI/ModeHard"};

    // At a level start: schedules the notice a mode unlock is due (at most one).
    void check();
    void OpenModeNotifPanel();
    // A notice still waiting when its level ends is dropped, and its marker stays unwritten.
    void cancel();
    bool shown() const;
    void UI_ModeNotif_CloseBtn();

private:
    static constexpr Handler<ModeNotice> kHandlers[] = {
        {"UI_ModeNotif_CloseBtn", &ModeNotice::UI_ModeNotif_CloseBtn},
    };

    int pendingMarker_ = 0;
};

}  // namespace flow
