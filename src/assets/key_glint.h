// The key's sparkle glints once every few seconds instead of pulsing for ever: between glints
// nothing on the board moves, so a level with a key can rest like any other.
#pragma once

#include "platform/core/component.h"

namespace platform {
class SpriteRenderer;
}

namespace assets {

class KeyGlint : public platform::Behaviour {
public:
    // One pulse of the sparkle's light (the front-end draws it as sin(4 t)), from its dimmest
    // moment to the next, then two pulses dark.
    static constexpr double kPulse = 1.5707963267948966;
    static constexpr double kCycle = 3 * kPulse;
    static constexpr double kFirstDim = 3 * kPulse / 4;  // sin(4 t) lowest at t = 3 pi / 8

    // Seconds into the current cycle at real time `t` (glinting while below kPulse).
    static double phaseAt(double t);

    void start() override;
    void update() override;
    double quietSeconds() const override;

private:
    platform::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace assets
