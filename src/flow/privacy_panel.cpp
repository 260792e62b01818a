// The privacy notice.
#include "flow/privacy_panel.h"

#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/app_settings.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"

namespace flow {

// Builds the notice hidden and lets the menu's signal drive it: true shows it unless acceptance is
// stored, false hides it. Accepting stores 1 and closes it, and from then on showIfDue() leaves it
// closed. If the layout cannot be built, nothing is subscribed and the null root keeps the other
// methods from acting.
void PrivacyPanel::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    privacyPanel = &panel->gameObject();
    // Kept in a member because the callback uses this object and must not outlive it.
    menu_ = platform::Subscription(UIManager::mainMenuShown, [this](bool shown) {
        if (shown)
            showIfDue();
        else
            hide();
    });
    const AppSettings& settings = ui_.appSettings();
    if (auto* link = panel->findWidget<platform::Button>("privacyLinkBtn")) link->setHandler("UI_Privacy_OpenUrl", settings.privacyLink);
}

void PrivacyPanel::showIfDue() {
    // Any stored value other than 1 counts as not accepted.
    if (privacyPanel && board::keys::PrivacyAccepted().get(ui_.engine().prefs()) != 1) privacyPanel->setActive(true);
}

void PrivacyPanel::hide() {
    if (privacyPanel) privacyPanel->setActive(false);
}

bool PrivacyPanel::shown() const { return privacyPanel && privacyPanel->activeSelf(); }

void PrivacyPanel::UI_Privacy_Accept() {
    playClick();
    board::keys::PrivacyAccepted().set(ui_.engine().prefs(), 1);
    if (privacyPanel) privacyPanel->setActive(false);
}

}  // namespace flow
