// The mode-unlocked notice.
#include "flow/mode_notice.h"

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/core/timers.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace flow {

// Compares the star total with the thresholds of the second and third modes at a level start and,
// when a notice is due, fills in its icon and text and opens it after a delay. check() leaves the
// marker in pendingMarker_; OpenModeNotifPanel() stores it in the prefs and clears it, while
// cancel() clears it unstored.
void ModeNotice::build() {
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    modeNotifPanel = &panel->gameObject();
    modeNotifIcon = panel->findWidget<platform::Image>("modeNotifIcon");
    modeNotifName = panel->findWidget<platform::Text>("modeNotifName");
}

void ModeNotice::check() {
    const board::GameManager* game = board::GameManager::instance();
    // modes[1] and modes[2] are both read below, so three modes are needed.
    if (!game || game->modes.size() < 3) return;
    // Stars can arrive between level starts (a merged record, a script); count them afresh.
    ui_.CountTotalStars();
    const int stars = UIManager::totalStars;
    const int shown = board::keys::ModeNotif().get(ui_.engine().prefs());
    int marker = 0;
    // With thresholds of 100 and 300, 350 stars and a stored marker of 0, this start gives 1; once
    // 1 is stored, the next gives 2. A stored 2 fails both tests.
    if (stars >= game->modes[1].starsToUnlock && shown <= 0)
        marker = 1;
    else if (stars >= game->modes[2].starsToUnlock && shown <= 1)
        marker = 2;
    if (marker == 0) return;
    pendingMarker_ = marker;
    if (modeNotifIcon) modeNotifIcon->sprite = modeSp[static_cast<size_t>(marker - 1)];
    if (modeNotifName) modeNotifName->setText(marker == 1 ? "限时模式已解锁!" : "困难模式已解锁!");
    // Scheduled under kOpenTimer, the name cancel() uses to drop it.
    ui_.invoke(kOpenTimer, kOpenDelay, [this] { OpenModeNotifPanel(); });
}

void ModeNotice::OpenModeNotifPanel() {
    // Stored when it shows, so a notice dropped with its level comes at the next start.
    if (pendingMarker_ > 0) board::keys::ModeNotif().set(ui_.engine().prefs(), pendingMarker_);
    pendingMarker_ = 0;
    if (modeNotifPanel) modeNotifPanel->setActive(true);
    platform::Timers::Options options;
    options.owner = &ui_;
    ui_.engine().timers().after(kAdDelay, [] { UIManager::showInterstitial(); }, options);
}

void ModeNotice::cancel() {
    ui_.cancelInvoke(kOpenTimer);
    pendingMarker_ = 0;
}

Back ModeNotice::back() {
    // Esc takes the close button's path, click included.
    UI_ModeNotif_CloseBtn();
    return Back::Handled;
}

bool ModeNotice::shown() const { return modeNotifPanel && modeNotifPanel->activeSelf(); }

void ModeNotice::UI_ModeNotif_CloseBtn() {
    playClick();
    if (modeNotifPanel) modeNotifPanel->setActive(false);
}

}  // namespace flow
