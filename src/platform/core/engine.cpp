// The frame, top to bottom, as the header lists it.
#include "platform/core/engine.h"

#include <algorithm>

namespace platform {

Engine::Engine() {
    auto headless = std::make_shared<HeadlessServices>();
    useServices(headless->services(), headless);
}

Engine::~Engine() {
    // Objects first: their destroy hooks may still stop routines and cancel timers.
    scene_.clear();
    routines_.stopEverything();
    timers_.cancelEverything();
}

void Engine::step(double realSeconds) {
    time_.advance(realSeconds);
    // 1.
    input_.sample();
    ui_.dispatchPointer(input_);
    // 2.
    runStarts();
    // 3.
    runUpdates();
    // 4.
    routines_.resumeFrameWaits();
    timers_.advance();
    // 5. animators
    animators_.advance(time_);
    // 6. tweens, contacts
    tweens_.advance();
    physics2d_.step();  // after the tweens, so contacts see this frame's positions
    // 7.
    routines_.resumeEndOfFrameWaits();
    // 8.
    scene_.flushDestroyed();
    scene_.applyPendingLoad();
}

void Engine::behaviourAwake(Behaviour& behaviour, bool updates) {
    if (updates) updaters_.push_back(handleTo(behaviour));
}

void Engine::behaviourEnabled(Behaviour& behaviour) {
    if (behaviour.started_ || behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    pendingStarts_.push_back(handleTo(behaviour));
}

void Engine::behaviourGone(Behaviour& behaviour) {
    routines_.stopAll(&behaviour);
    timers_.cancelAll(&behaviour);
}

void Engine::runStarts() {
    auto waiting = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : waiting) {
        Behaviour* b = h.get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            // Starts once it is enabled again.
            b->startQueued_ = false;
            continue;
        }
        b->started_ = true;
        b->start();
    }
}

void Engine::runUpdates() {
    // Behaviours added during the walk are not started yet, so the snapshot loses nothing.
    const std::size_t count = updaters_.size();
    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = updaters_[i].get();
        if (!b) {
            sawDead = true;
            continue;
        }
        if (b->started_ && b->isActiveAndEnabled()) b->update();
    }
    if (sawDead) std::erase_if(updaters_, [](const Handle<Behaviour>& h) { return !h; });
}

}  // namespace platform
