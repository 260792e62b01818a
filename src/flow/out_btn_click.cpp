// The age notice and retry panels.
#include "flow/out_btn_click.h"

#include "board/main_manager.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/game_object.h"
#include "platform/ui/panel.h"

namespace flow {
// Runs two panels inside one shared layer. show() switches one of them and then sets the layer
// from the state of both, so closing one leaves the layer up while the other is active. The open
// and close handlers go through show(); switching a panel directly would leave the layer out of
// step.
void OutBtnClick::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    layer = &panel->gameObject();
    yszcBtn = panel->findWidget("yszcBtn");
    retryBtn = panel->findWidget("retryBtn");
    retryPanel = panel->findWidget("retryPanel");
    agePanel = panel->findWidget("agePanel");
    setActive(yszcBtn, false);
    setActive(retryBtn, false);
    setActive(retryPanel, false);
    setActive(agePanel, false);
}

bool OutBtnClick::isOpen() const {
    return (agePanel && agePanel->activeInHierarchy()) || (retryPanel && retryPanel->activeInHierarchy());
}

Back OutBtnClick::back() {
    // With both panels open, the first Esc closes the age notice and the next one the retry panel.
    if (agePanel && agePanel->activeInHierarchy())
        CloseAgePanel();
    else
        CloseRetryPanel();
    return Back::Handled;
}

void OutBtnClick::show(platform::GameObject* panel, bool on) {
    setActive(panel, on);
    // Asks activeSelf(), not activeInHierarchy(): while the layer is still hidden, a panel just
    // switched on is not active in the hierarchy, and the layer would never come up.
    const bool any = (retryPanel && retryPanel->activeSelf()) || (agePanel && agePanel->activeSelf());
    setActive(layer, any);
}

void OutBtnClick::RetryBtnClick() { show(retryPanel, true); }

void OutBtnClick::CloseRetryPanel() {
    playClick();
    show(retryPanel, false);
}

void OutBtnClick::OpenAgePanel() {
    playClick();
    show(agePanel, true);
}

void OutBtnClick::CloseAgePanel() {
    playClick();
    show(agePanel, false);
}

}  // namespace flow
