// A checked controller with its names resolved to indices, so that a frame compares no strings.
#pragma once

#include <utility>
#include <vector>

#include "platform/anim/animator_controller.h"

namespace platform {

struct ControllerIndex {
    struct Transition {
        int to = 0;
        int trigger = -1;                        // parameter index, -1 when none
        std::vector<std::pair<int, bool>> bools;  // parameter index, wanted value
        double exitTime = -1;                    // < 0 when none
        bool toSelf = true;
    };

    std::vector<Transition> anyState;              // tried first, in document order
    std::vector<std::vector<Transition>> fromState;  // per state, then
    std::vector<std::vector<int>> eventOrder;      // per state: its events by time, ties in order
    int defaultState = 0;

    // The controller must have no problems().
    static ControllerIndex build(const AnimatorController& controller);
};

}  // namespace platform
