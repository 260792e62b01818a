// The pause panel.
#include "flow/pause_panel.h"

#include "board/main_manager.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/ui/panel.h"

namespace flow {
void PausePanel::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (panel) pausedPanel = &panel->gameObject();
}

void PausePanel::UI_Game_PauseBtn() {
    // Only a level in play can be paused; the end of a level has its own panels.
    if (!UIManager::isGameplaying) return;
    playClick();
    if (pausedPanel) pausedPanel->setActive(true);
}

void PausePanel::UI_Pause_ResumeBtn() {
    playClick();
    hide();
}

Back PausePanel::back() {
    UI_Pause_ResumeBtn();
    return Back::Handled;
}

void PausePanel::hide() {
    if (pausedPanel) pausedPanel->setActive(false);
}

bool PausePanel::shown() const { return pausedPanel && pausedPanel->activeSelf(); }

}  // namespace flow
