// Vibrations through the platform's haptics service.
#include "board/haptics_manager.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"

namespace board {

// Keeps a single vibration bridge alive across scene loads and passes its pulses to the haptics
// service while the static switch is on.
platform::Handle<HapticsManager> HapticsManager::inst;
bool HapticsManager::IsVibrationOn = true;

void HapticsManager::awake() {
    if (inst && inst.get() != this) {
        scene().destroy(gameObject());
        return;
    }
    inst = platform::handleTo(*this);
    scene().dontDestroyOnLoad(gameObject());
}

void HapticsManager::onDestroy() {
    // A rejected copy is destroyed too; the comparison keeps it from clearing the first one's
    // handle.
    if (inst.get() == this) inst = {};
}

void HapticsManager::vibrate(int milliseconds) {
    if (IsVibrationOn) engine().services().haptics.vibrate(milliseconds, kDefaultAmplitude);
}

}  // namespace board
