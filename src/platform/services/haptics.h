// The vibration motor, and a headless recorder of its calls.
#pragma once

#include "platform/services/recent_calls.h"

namespace platform {

// Amplitudes run from 1 (weakest) to 255 (strongest); this asks for the device's default.
inline constexpr int kDefaultVibrationAmplitude = -1;

class Haptics {
public:
    virtual ~Haptics() = default;
    // One pulse; does not cancel a pulse still running.
    virtual void vibrate(int milliseconds, int amplitude) = 0;
};

struct Vibration {
    int milliseconds = 0;
    int amplitude = kDefaultVibrationAmplitude;
};

class HeadlessHaptics final : public Haptics {
public:
    // Recorded as given, so tests see exactly what the game asked for.
    void vibrate(int milliseconds, int amplitude) override { calls_.push({milliseconds, amplitude}); }

    // The latest pulses; `calls().total()` counts them all.
    const RecentCalls<Vibration>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    RecentCalls<Vibration> calls_;
};

}  // namespace platform
