// The haptics bridge: three fixed vibration strengths, gated by the player's setting. It lives
// with the board, its first caller; the game flow and the rewards use it too.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace board {

class HapticsManager : public platform::Behaviour {
public:
    static platform::Handle<HapticsManager> inst;
    static bool IsVibrationOn;
    static HapticsManager* instance() { return inst.get(); }
    static void resetStatics() {
        inst = {};
        IsVibrationOn = true;
    }

    static constexpr int kShortMs = 35;
    static constexpr int kMediumMs = 50;
    static constexpr int kHeavyMs = 60;
    // The device's default strength.
    static constexpr int kDefaultAmplitude = -1;

    void DoHaptics_Short() { vibrate(kShortMs); }
    void DoHaptics_Medium() { vibrate(kMediumMs); }
    void DoHaptics_Heavy() { vibrate(kHeavyMs); }

    // Static conveniences for callers that pulse only when the bridge exists.
    static void pulseShort() {
        if (HapticsManager* haptics = instance()) haptics->DoHaptics_Short();
    }
    static void pulseMedium() {
        if (HapticsManager* haptics = instance()) haptics->DoHaptics_Medium();
    }

    // Frame hooks.
    // The first one stays and survives scene loads; later copies remove themselves.
    void awake() override;
    void onDestroy() override;

private:
    void vibrate(int milliseconds);
};

}  // namespace board
