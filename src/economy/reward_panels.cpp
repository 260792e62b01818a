// Opening and closing the reward panels.
#include "economy/reward_panels.h"

#include <memory>

#include "board/main_manager.h"
#include "flow/level_flow.h"
#include "flow/screen_fade.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace economy {

// Takes a reward panel in and out behind the full-screen fade. Opening hands the fade a callback
// that shows the panel once covered, or notes a refusal; an interstitial follows only when the
// fade was accepted. Closing stores the furthest level before the load, and the closing panel
// polls screenCovered to learn when it may go.
bool OpenChestPanel(flow::UIManager& ui, bool interstitial, std::function<void()> whenCovered) {
    // The fade keeps the callback: the refusal it reports at once is read through a shared flag.
    auto refused = std::make_shared<bool>(false);
    ui.FadeInOutPanel([refused, whenCovered = std::move(whenCovered)](bool covered) {
        if (!covered) {
            *refused = true;
            return;
        }
        whenCovered();
    });
    // True means the fade has begun, not that whenCovered has already run.
    if (*refused) return false;
    if (interstitial) flow::UIManager::showInterstitial();
    return true;
}

void ShowChestPanel(flow::UIManager& ui, bool showPanel) {
    (void)ui;
    board::MainManager* main = board::MainManager::instance();
    if (main && main->confetti && showPanel) main->confetti->setActive(false);
}

void CloseChestPanel(flow::UIManager& ui) {
    ShowChestPanel(ui, false);
    ui.storeFurthestLevel();
    ui.isWonPanelOpened = false;
    ui.levelFlow().LoadLevel(false);
    flow::UIManager::showInterstitial();
}

bool screenCovered(const flow::UIManager& ui) {
    const flow::ScreenFade& fade = ui.fade();
    // With no fade, or a fade without an image, there is nothing to wait for, so a closing panel
    // isn't held on screen.
    if (!fade.running()) return true;
    const platform::Image* image = fade.image();
    return !image || image->color.a >= 1;
}

}  // namespace economy
