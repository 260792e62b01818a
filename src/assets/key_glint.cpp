#include "assets/key_glint.h"

#include <cmath>

#include "board/play_state.h"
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
    const bool lit = board::PlayState::isGameplaying && phaseAt(engine().time().realtimeSinceStartup()) < kPulse;
    sprite_->color.a = lit ? 1.0f : 0.0f;
}

// Out of play (a board behind the menu, a pause, a level's end) the key stays dark and asks for
// no frame: a level with a key behind the menu kept the menu drawing 150 frames a second.
double KeyGlint::quietSeconds() const {
    if (!board::PlayState::isGameplaying) return kForever;
    const double phase = phaseAt(engine().time().realtimeSinceStartup());
    return phase < kPulse ? 0 : kCycle - phase;
}

}  // namespace assets
