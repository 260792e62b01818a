// Named handlers and setters of a component, called by the animator on its object.
#include "platform/anim/animation_receiver.h"

namespace platform {

// Keeps two maps of callbacks by name, one for events and one for animated floats, and looks a
// callback up each time it is needed. A component fills the maps through the register functions;
// the animator asks whether a name is present and later calls it, and gets false back if the name
// has been removed in between.
bool AnimationReceiver::handlesAnimationEvent(std::string_view function) const { return events_.contains(function); }

bool AnimationReceiver::receiveAnimationEvent(std::string_view function, int argument) {
    auto it = events_.find(function);
    if (it == events_.end()) return false;
    // A copy: the handler may register or unregister handlers, itself included.
    EventHandler handler = it->second;
    handler(argument);
    return true;
}

bool AnimationReceiver::hasAnimatedFloat(std::string_view name) const { return floats_.contains(name); }

bool AnimationReceiver::setAnimatedFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) return false;
    // Copied like the event handler above: the setter may replace or erase its own map entry,
    // which would destroy the function while it runs.
    FloatSetter setter = it->second;
    setter(value);
    return true;
}

void AnimationReceiver::registerAnimationEvent(std::string function, EventHandler handler) {
    events_.insert_or_assign(std::move(function), std::move(handler));
}

void AnimationReceiver::unregisterAnimationEvent(std::string_view function) {
    if (auto it = events_.find(function); it != events_.end()) events_.erase(it);
}

void AnimationReceiver::registerAnimatedFloat(std::string name, FloatSetter setter) {
    floats_.insert_or_assign(std::move(name), std::move(setter));
}

void AnimationReceiver::unregisterAnimatedFloat(std::string_view name) {
    if (auto it = floats_.find(name); it != floats_.end()) floats_.erase(it);
}

}  // namespace platform
