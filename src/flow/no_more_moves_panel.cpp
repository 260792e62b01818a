// The no-more-moves panel.
#include "flow/no_more_moves_panel.h"

#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "flow/count_display.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "board/player_keys.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace flow {

// Works on widgets inside the gameplay layout, which it finds and does not load, and shows or
// hides nmmPanel there. ShowNoMorePanel() chooses between an extra tube and a skip from
// ui_.tubesAdded. The tube count is separate: SetXtraTubeCount() refreshes it from the prefs, and
// showing the panel does not call it.
void NoMoreMovesPanel::build() {
    const platform::Panel* found = findFlowPanel(ui_, UIManager::kGamePlayLayout);
    if (!found) return;
    const platform::Panel& gameplay = *found;
    nmmPanel = gameplay.findWidget("nmmPanel");
    powerupImage = gameplay.findWidget<platform::Image>("powerupImage");
    descriptionText = gameplay.findWidget<platform::Text>("descriptionText");
    nmmXtraTubeBtn = gameplay.findWidget("nmmXtraTubeBtn");
    nmmSkipBtn = gameplay.findWidget("nmmSkipBtn");
    nmmXtraTubeAd = gameplay.findWidget("nmmXtraTubeAd");
    nmmXtraTubePlus = gameplay.findWidget("nmmXtraTubePlus");
    nmmXtraTubeCountParent = gameplay.findWidget("nmmXtraTubeCountParent");
    // Emptied first, so building again leaves one counter and no pointer from the earlier build.
    xtraTubeCounters.clear();
    if (platform::Text* text = gameplay.findWidget<platform::Text>("nmmXtraTubeCountText")) xtraTubeCounters.push_back(text);
}

void NoMoreMovesPanel::registerHandlers(HandlerRegistry& registry) { registry.add(*this, kHandlers); }

void NoMoreMovesPanel::ShowNoMorePanel() {
    // With 0 or 1 tubes added the tube is offered; from 2 on, the skip. The buttons, icon and text
    // all follow this one flag, so they cannot disagree.
    const bool offerTube = ui_.tubesAdded < 2;
    if (nmmXtraTubeBtn) nmmXtraTubeBtn->setActive(offerTube);
    if (nmmSkipBtn) nmmSkipBtn->setActive(!offerTube);
    if (powerupImage) powerupImage->sprite = offerTube ? xtraTubeSp : skipLvlSp;
    if (descriptionText) descriptionText->setText(offerTube ? "添加试管" : "你可以使用道具跳过次关");
    // The offer above is written in any case, but the pulse, sound and panel need a level in play,
    // so a call arriving after its end shows nothing.
    if (!UIManager::isGameplaying) return;
    board::HapticsManager::pulseMedium();
    playSound("GameLose");
    if (nmmPanel) nmmPanel->setActive(true);
}

void NoMoreMovesPanel::SetXtraTubeCount() {
    // Read from the prefs at each call, so a changed count appears only once this is called again.
    const int count = board::keys::EmptyTubes().get(ui_.engine().prefs());
    showCount(count, xtraTubeCounters, nmmXtraTubeAd, nmmXtraTubeCountParent, nmmXtraTubePlus, {});
}

void NoMoreMovesPanel::hide() {
    if (nmmPanel) nmmPanel->setActive(false);
}

bool NoMoreMovesPanel::shown() const { return nmmPanel && nmmPanel->activeSelf(); }

void NoMoreMovesPanel::UI_NMM_CloseBtn() { hide(); }

// Esc does what the close handler does.
Back NoMoreMovesPanel::back() {
    UI_NMM_CloseBtn();
    return Back::Handled;
}

}  // namespace flow
