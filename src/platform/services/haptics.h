// The vibration motor, and a headless recorder of every call.
#pragma once

#include <vector>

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
    void vibrate(int milliseconds, int amplitude) override { calls_.push_back({milliseconds, amplitude}); }

    const std::vector<Vibration>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<Vibration> calls_;
};

}  // namespace platform
