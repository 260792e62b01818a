// Building, lookups and the checks that make a controller playable.
#include "platform/anim/animator_controller.h"

#include <cmath>
#include <set>

namespace platform {

// Builds a controller by appending to its lists, finds entries by name with a linear search and
// checks the whole for playability. The add functions accept whatever they are given and return
// the controller for chaining, so a duplicate or unknown name shows up only once problems() walks
// the lists. Order matters: an index is a position in its list, a lookup returns the first match,
// and the first state is the default when none is named.
AnimatorController& AnimatorController::addTrigger(std::string name) {
    parameters.push_back({std::move(name), ParameterKind::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool initial) {
    parameters.push_back({std::move(name), ParameterKind::Bool, initial});
    return *this;
}

AnimatorController& AnimatorController::addState(std::string name, Clip clip) {
    // Has to come before name is moved from in the next statement.
    if (clip.name.empty()) clip.name = name;
    states.push_back({std::move(name), std::move(clip)});
    return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    // Only an empty name falls back to the first state; a name that matches no state gives -1.
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return stateIndex(defaultState);
}

namespace {

bool isUnitTime(double t) { return std::isfinite(t) && t >= 0 && t <= 1; }

void checkClip(const AnimatorState& state, std::vector<std::string>& out) {
    const std::string where = "state '" + state.name + "': ";
    const Clip& clip = state.clip;
    // A duration of 0 is accepted for a clip that does not loop, as playback then jumps to its
    // end. A loop needs a length to count its passes by.
    if (!std::isfinite(clip.duration) || clip.duration < 0)
        out.push_back(where + "duration must be a number of seconds >= 0");
    else if (clip.loop && clip.duration == 0)
        out.push_back(where + "a looping clip needs a duration above 0");
    for (const Channel& ch : clip.channels) {
        const std::string at = where + "channel '" + ch.target + "': ";
        if (ch.target.empty()) out.push_back(where + "a channel has no target");
        if (ch.keys.empty()) out.push_back(at + "has no keys");
        // Equal times are allowed: keys at 0, 0.5, 0.5 and 1 pass, while 0, 0.6 and 0.5 report key
        // 2.
        for (std::size_t k = 0; k < ch.keys.size(); ++k) {
            if (!isUnitTime(ch.keys[k].time) || !std::isfinite(ch.keys[k].value))
                out.push_back(at + "key " + std::to_string(k) + " needs a time in 0..1 and a finite value");
            else if (k > 0 && ch.keys[k].time < ch.keys[k - 1].time)
                out.push_back(at + "key " + std::to_string(k) + " is earlier than the key before it");
        }
    }
    // Events may be listed in any order, since playback visits them through the index's own event
    // order.
    for (const ClipEvent& e : clip.events) {
        if (e.function.empty()) out.push_back(where + "an event has no function name");
        if (!isUnitTime(e.time))
            out.push_back(where + "event '" + e.function + "' needs a time in 0..1");
    }
}

}  // namespace

// Gathers all findings instead of stopping at the first, so one call can report several mistakes.
std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    if (states.empty()) out.push_back("the controller has no states");

    std::set<std::string, std::less<>> seen;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty()) out.push_back("a parameter has no name");
        else if (!seen.insert(p.name).second) out.push_back("parameter '" + p.name + "' is declared twice");
    }
    // The set is reused for the states; clearing it lets a state share its name with a parameter.
    seen.clear();
    for (const AnimatorState& s : states) {
        if (s.name.empty()) out.push_back("a state has no name");
        else if (s.name == kAnyState) out.push_back("'*' is not a state name; it means any state");
        else if (!seen.insert(s.name).second) out.push_back("state '" + s.name + "' is declared twice");
        checkClip(s, out);
    }
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        out.push_back("default state '" + defaultState + "' is not a state");

    for (const AnimatorTransition& t : transitions) {
        const std::string where = "transition '" + t.from + "' -> '" + t.to + "': ";
        if (t.from != kAnyState && stateIndex(t.from) < 0) out.push_back(where + "unknown source state");
        // The any-state mark has no special meaning as a target and is looked up like any other
        // name.
        if (stateIndex(t.to) < 0) out.push_back(where + "unknown target state");
        if (!t.trigger.empty()) {
            // The kind matters as well as the name: the animator sets a consumed trigger to 0,
            // which would overwrite a bool.
            const int p = parameterIndex(t.trigger);
            if (p < 0 || parameters[static_cast<std::size_t>(p)].kind != ParameterKind::Trigger)
                out.push_back(where + "'" + t.trigger + "' is not a declared trigger");
        }
        for (const BoolCondition& f : t.bools) {
            const int p = parameterIndex(f.name);
            if (p < 0 || parameters[static_cast<std::size_t>(p)].kind != ParameterKind::Bool)
                out.push_back(where + "'" + f.name + "' is not a declared bool");
        }
        // Values above 1 are valid and count passes. A negative one is refused because the
        // animator reads it as having no exit time, so the transition could be taken at once.
        if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0))
            out.push_back(where + "exit time must be a normalised time >= 0");
        // With no condition at all the transition would be ready on each advance, and its source
        // state would be left as soon as it was entered.
        if (t.trigger.empty() && t.bools.empty() && !t.exitTime)
            out.push_back(where + "needs a trigger, a bool or an exit time");
    }
    return out;
}

}  // namespace platform
