// An animator controller as data: parameters (triggers and bools), states with clips, transitions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"

namespace platform {

enum class ParameterKind { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
    bool initial = false;  // bools only

    friend bool operator==(const AnimatorParameter&, const AnimatorParameter&) = default;
};

struct AnimatorState {
    std::string name;
    Clip clip;

    friend bool operator==(const AnimatorState&, const AnimatorState&) = default;
};

// The `from` of a transition that may leave any state.
inline constexpr std::string_view kAnyState = "*";

struct BoolCondition {
    std::string name;
    bool value = true;

    friend bool operator==(const BoolCondition&, const BoolCondition&) = default;
};

// Taken when every condition it has holds: its trigger is set, its bools have their values, and
// the source state has played up to its exit time. It needs at least one of the three.
struct AnimatorTransition {
    std::string from{kAnyState};
    std::string to{};
    std::string trigger{};  // empty: no trigger needed
    std::vector<BoolCondition> bools{};
    // Normalised time of the source state, passes included: 1 = its clip has ended (or looped
    // once), 2 = a looping clip has played twice.
    std::optional<double> exitTime{};
    // Whether it may be taken while its target is the current state (an any-state transition,
    // mostly). On by default so that a trigger sent to the state already shown is consumed
    // rather than left to fire later; turn it off for bool-only transitions, which would
    // otherwise restart the state every frame.
    bool toSelf = true;

    friend bool operator==(const AnimatorTransition&, const AnimatorTransition&) = default;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Building in code reads like the content file.
    AnimatorController& addTrigger(std::string name);
    AnimatorController& addBool(std::string name, bool initial = false);
    AnimatorController& addState(std::string name, Clip clip);
    AnimatorController& addTransition(AnimatorTransition transition);

    // -1 when there is none by that name.
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    int defaultStateIndex() const;

    // Everything that keeps the controller from being played, one line each; empty when usable.
    std::vector<std::string> problems() const;

    friend bool operator==(const AnimatorController&, const AnimatorController&) = default;
};

}  // namespace platform
