// The lose panel.
#include "flow/lose_panel.h"

#include "flow/level_label.h"

#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/timers.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace flow {

// Looks the lose panel's widgets up once, then only toggles its root object and rewrites its
// caption. Both pointers stay null until build() finds a layout, and they are checked before use,
// so a missing layout leaves the caption and the panel's visibility calls without effect.
void LosePanel::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    losePanel = &panel->gameObject();
    lpModeText = panel->findWidget<platform::Text>("lpModeText");
}

void LosePanel::levelStarted() {
    if (lpModeText) lpModeText->setText(modeLevelLabel());
}

void LosePanel::show() {
    if (losePanel) losePanel->setActive(true);
    platform::Timers::Options options;
    options.owner = &ui_;
    // Queued even without a panel, and hide() does not call it off; the lambda captures nothing,
    // so it needs no panel when it runs.
    ui_.engine().timers().after(kSecondAdDelay, [] { UIManager::showInterstitial(); }, options);
}

void LosePanel::hide() {
    if (losePanel) losePanel->setActive(false);
}

bool LosePanel::shown() const { return losePanel && losePanel->activeSelf(); }

}  // namespace flow
