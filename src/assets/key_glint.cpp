/*
 * Shows the sparkle for the first third of each cycle and hides it for the rest; update and
 * quietSeconds both ask phaseAt about real time, so they agree.
 */
#include "assets/key_glint.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace assets {

double KeyGlint::phaseAt(double t) {
    const double phase = std::fmod(t - kFirstDim, kCycle);
    // fmod keeps the sign of its first argument, so early times are lifted into the cycle: t = 0
    // gives about -1.18 + 4.71 = 3.53, which is dark.
    return phase < 0 ? phase + kCycle : phase;
}

void KeyGlint::start() {
    sprite_ = gameObject().getComponent<platform::SpriteRenderer>();
    update();
}

void KeyGlint::update() {
    if (!sprite_) return;
    sprite_->color.a = phaseAt(engine().time().realtimeSinceStartup()) < kPulse ? 1.0f : 0.0f;
}

double KeyGlint::quietSeconds() const {
    const double phase = phaseAt(engine().time().realtimeSinceStartup());
    return phase < kPulse ? 0 : kCycle - phase;
}

}  // namespace assets
