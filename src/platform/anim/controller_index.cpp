// Resolving a controller's names once, when an animator takes it.
#include "platform/anim/controller_index.h"

#include <algorithm>
#include <numeric>

namespace platform {

// Makes one pass over the transitions, turning names into indices and filing each under its source
// state or under anyState, then a second pass over the states to order their events. Both passes
// keep document order among equals. The name lookups are used unchecked, so each source state must
// exist.
ControllerIndex ControllerIndex::build(const AnimatorController& controller) {
    ControllerIndex index;
    const std::size_t stateCount = controller.states.size();
    index.fromState.resize(stateCount);
    index.eventOrder.resize(stateCount);
    index.defaultState = std::max(0, controller.defaultStateIndex());

    for (const AnimatorTransition& t : controller.transitions) {
        Transition c;
        c.to = controller.stateIndex(t.to);
        // No trigger is stored as -1, which can't be a parameter index.
        c.trigger = t.trigger.empty() ? -1 : controller.parameterIndex(t.trigger);
        for (const BoolCondition& f : t.bools) c.bools.emplace_back(controller.parameterIndex(f.name), f.value);
        c.exitTime = t.exitTime ? *t.exitTime : -1;
        c.toSelf = t.toSelf;
        if (t.from == kAnyState)
            index.anyState.push_back(std::move(c));
        else
            index.fromState[static_cast<std::size_t>(controller.stateIndex(t.from))].push_back(std::move(c));
    }

    for (std::size_t s = 0; s < stateCount; ++s) {
        const auto& events = controller.states[s].clip.events;
        auto& order = index.eventOrder[s];
        order.resize(events.size());
        // Sorts indices and leaves the events where they are: times 0.5, 0.2, 0.5 give the order
        // 1, 0, 2.
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return events[static_cast<std::size_t>(a)].time < events[static_cast<std::size_t>(b)].time;
        });
    }
    return index;
}

}  // namespace platform
