// The engine's list of live animators, advanced once a frame (phase 5).
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace platform {

class Animator;
struct RestState;

class Animators {
public:
    // Animators join on awake; destroyed ones drop out by themselves.
    void add(Animator& animator);
    // Each active and enabled animator by its own time kind, in the order they woke. One that
    // wakes during the walk is first advanced next frame.
    void advance(const Time& time);
    // Live animators, enabled or not.
    int count() const;
    // Any animator still playing keeps the game moving.
    void addRest(RestState& rest, const Time& time) const;

private:
    std::vector<Handle<Animator>> animators_;
};

}  // namespace platform
