// The star gift.
#include "flow/widgets/add_star.h"

#ifndef NDEBUG

#include "board/player_keys.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"

namespace flow {

// While enabled, listens to the button on its own object; a tap fills stars into each mode's won
// levels and raises the savings signal after the commit, so listeners read stored values.
void AddStar::onEnable() {
    if (auto* button = getComponent<platform::Button>(); button && listener_ == 0)
        listener_ = button->addListener([this] { Clicked(); });
}

void AddStar::onDisable() {
    if (auto* button = getComponent<platform::Button>(); button && listener_ != 0) button->removeListener(listener_);
    listener_ = 0;
}

void AddStar::Clicked() {
    platform::PrefStore& prefs = engine().prefs();
    // One commit, so a gift is never half stored.
    prefs.transaction([&] {
        // An unlock mark of 4 gives levels 1 to 3 their stars and the chest 60; a mark of 1 gives
        // nothing.
        for (int m = 1; m <= 3; ++m) {
            const int unlocked = board::keys::LvlUnlocked(m).get(prefs);
            for (int n = 1; n < unlocked; ++n) {
                board::keys::LvlStars(m, n).set(prefs, kStars);
                board::keys::CoinChestStars().add(prefs, kStars);
            }
        }
    });
    UIManager::savingsStored.raise();
}

}  // namespace flow

#endif  // NDEBUG
