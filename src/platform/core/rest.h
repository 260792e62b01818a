// Whether the coming frames would change anything the player sees, and when that changes
// without input: what a windowed front-end needs to sleep while the game stands still.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/core/time.h"

namespace platform {

struct RestState {
    // No routine, tween, animator, start or update would change anything on the next frame.
    bool atRest = true;
    // Real seconds until the earliest wait, timer or scheduled change comes due; none when
    // only input can wake the game.
    std::optional<double> wakeIn;
    // The first thing found moving, for logs and tests: "start", "input", "update",
    // "routine", "tween", "animator", "scene".
    const char* busy = "";

    void moving(const char* what) {
        if (!atRest) return;
        atRest = false;
        busy = what;
    }
    void wakeAfter(double realSeconds) {
        realSeconds = std::max(0.0, realSeconds);
        if (!wakeIn || realSeconds < *wakeIn) wakeIn = realSeconds;
    }
    // Game-time seconds run at the time scale; a stopped clock never brings them due.
    void wakeAfter(double seconds, TimeKind kind, double timeScale) {
        if (kind == TimeKind::Real)
            wakeAfter(seconds);
        else if (timeScale > 0)
            wakeAfter(seconds / timeScale);
    }
};

}  // namespace platform
