// Playback of a controller: transitions, the time window of each frame, channels and events.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_receiver.h"
#include "platform/anim/animators.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"

namespace platform {

namespace {

// Moves one state of a controller along normalised time, where 1 is a full pass of the clip and a
// looping clip counts on past it. An advance takes a ready transition, moves the time, writes the
// channels and then fires the events crossed. Setters and event handlers run outside code that can
// enter another state, swap the controller or destroy the animator, so after such calls the code
// checks a life token first and then whether entries_ has moved on. A controller is stored only if
// problems() finds nothing, and the index lookups rely on that.
const std::string kNoState;

}  // namespace

void Animator::awake() { engine().animators().add(*this); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        // Checked before any member changes, so a refused controller leaves the current one
        // playing.
        const auto problems = controller->problems();
        if (!problems.empty()) {
            for (const auto& p : problems) engine().log().error("Animator controller problem=>" + p);
            return;
        }
    }
    controller_ = std::move(controller);
    reported_.clear();
    targets_.clear();
    parameters_.clear();
    state_ = -1;
    ++entries_;  // a playback in progress stops, even when no state follows
    if (!controller_) return;
    index_ = ControllerIndex::build(*controller_);
    // One value per parameter, in the controller's order, because transitions refer to parameters
    // by index. A trigger starts cleared even if its initial flag is true.
    for (const auto& p : controller_->parameters) parameters_.push_back(p.kind == ParameterKind::Bool && p.initial);
    enter(index_.defaultState, 0);
}

// Turns a name into an index into parameters_. An unknown name, a wrong kind or an empty animator
// is logged here and gives -1, so callers need only test the sign.
int Animator::parameter(std::string_view name, ParameterKind kind) const {
    const char* kindName = kind == ParameterKind::Trigger ? "trigger" : "bool";
    const int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) {
        engine().log().error("Animator parameter not found=>" + std::string(name) + " (" + kindName + ") on " +
                             gameObject().name());
        return -1;
    }
    if (controller_->parameters[static_cast<std::size_t>(i)].kind != kind) {
        engine().log().error("Animator parameter is not a " + std::string(kindName) + "=>" + std::string(name) +
                             " on " + gameObject().name());
        return -1;
    }
    return i;
}

void Animator::setTrigger(std::string_view name) {
    const int i = parameter(name, ParameterKind::Trigger);
    if (i < 0) return;
    parameters_[static_cast<std::size_t>(i)] = 1;
    // Tells fireEvents that the handler it just called changed a parameter, so a transition can be
    // taken right at that event instead of on the next advance.
    parametersTouched_ = true;
}

void Animator::resetTrigger(std::string_view name) {
    const int i = parameter(name, ParameterKind::Trigger);
    // parametersTouched_ stays as it is: clearing a trigger cannot make a transition ready that
    // was not ready before.
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = 0;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Trigger);
    return i >= 0 && parameters_[static_cast<std::size_t>(i)];
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameter(name, ParameterKind::Bool);
    if (i < 0) return;
    parameters_[static_cast<std::size_t>(i)] = value;
    parametersTouched_ = true;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Bool);
    return i >= 0 && parameters_[static_cast<std::size_t>(i)];
}

void Animator::play(std::string_view name, double normalisedTime) {
    const int s = controller_ ? controller_->stateIndex(name) : -1;
    if (s < 0) {
        engine().log().error("Animator state not found=>" + std::string(name) + " on " + gameObject().name());
        return;
    }
    if (!std::isfinite(normalisedTime) || normalisedTime < 0 || normalisedTime > 1) {
        engine().log().error("Animator play time outside 0..1=>" + std::string(name) + " at " +
                             std::to_string(normalisedTime) + " on " + gameObject().name());
        // A bad time is logged but the state is still entered: 1.5 becomes 1, -0.2 becomes 0, and
        // NaN or an infinity becomes 0.
        normalisedTime = std::isfinite(normalisedTime) ? std::clamp(normalisedTime, 0.0, 1.0) : 0.0;
    }
    enter(s, normalisedTime);
}

const AnimatorState* Animator::state() const {
    return state_ < 0 ? nullptr : &controller_->states[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentState() const {
    const AnimatorState* s = state();
    return s ? s->name : kNoState;
}

bool Animator::isInState(std::string_view name) const { return state_ >= 0 && currentState() == name; }

double Animator::normalisedTime() const {
    const AnimatorState* s = state();
    if (!s) return 0;
    // With elapsed_ at 2.25 a looping clip reads 0.25 here and completedLoops() gives 2; at
    // exactly 2 it reads 0.
    return s->clip.loop ? elapsed_ - std::floor(elapsed_) : elapsed_;
}

int Animator::completedLoops() const {
    const AnimatorState* s = state();
    return s && s->clip.loop ? static_cast<int>(std::floor(elapsed_)) : 0;
}

void Animator::setSpeed(float speed) {
    // A negative speed would put the end of a frame's window before its start, and fireEvents
    // counts on time not running backwards.
    if (!std::isfinite(speed) || speed < 0) {
        engine().log().error("Animator speed must be a number >= 0=>" + std::to_string(speed) + " on " +
                             gameObject().name());
        return;
    }
    speed_ = speed;
}

// Entering the current state again counts as a new entry too. Only a start at exactly 0 makes the
// events at the start due. Targets are just marked stale and looked up by the next advance, so
// this also works while the animator is disabled.
void Animator::enter(int state, double normalisedTime) {
    state_ = state;
    elapsed_ = normalisedTime;
    startInclusive_ = normalisedTime == 0;
    ++entries_;
    targetsDirty_ = true;
}

// The first transition that holds wins, and any-state ones are tried before those of the current
// state. Needs a current state, since state_ indexes fromState.
const ControllerIndex::Transition* Animator::readyTransition() const {
    auto holds = [&](const ControllerIndex::Transition& t) {
        if (!t.toSelf && t.to == state_) return false;
        if (t.trigger >= 0 && !parameters_[static_cast<std::size_t>(t.trigger)]) return false;
        for (const auto& [p, value] : t.bools)
            if (static_cast<bool>(parameters_[static_cast<std::size_t>(p)]) != value) return false;
        // A negative exit time stands for none. The epsilon accepts a time that rounding left a
        // hair short. A non-looping clip stops at 1, so exit times beyond that are reached only by
        // looping ones.
        return t.exitTime < 0 || elapsed_ + kTimeEpsilon >= t.exitTime;
    };
    for (const auto& t : index_.anyState)
        if (holds(t)) return &t;
    for (const auto& t : index_.fromState[static_cast<std::size_t>(state_)])
        if (holds(t)) return &t;
    return nullptr;
}

bool Animator::playing(double timeScale) const {
    if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return false;
    // These count even at speed 0 or with game time stopped, because advance deals with them
    // without any time passing.
    if (startInclusive_ || targetsDirty_ || readyTransition()) return true;
    if (speed_ <= 0 || (timeKind_ == TimeKind::Scaled && timeScale <= 0)) return false;
    const Clip& clip = controller_->states[static_cast<std::size_t>(state_)].clip;
    return clip.loop || elapsed_ < 1.0;
}

bool Animator::takeTransition() {
    parametersTouched_ = false;
    const ControllerIndex::Transition* taken = readyTransition();
    if (!taken) return false;
    // Consumed before entering: a trigger left set would let a self-transition restart the state
    // on each advance. Bools keep their values.
    if (taken->trigger >= 0) parameters_[static_cast<std::size_t>(taken->trigger)] = 0;
    enter(taken->to, 0);
    return true;
}

void Animator::advance(double seconds) {
    if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
    // A bad delta becomes a step of 0, so transitions, channels and entry events are still handled
    // this frame.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Handlers may replace the controller or destroy this animator while the frame runs.
    const auto keep = controller_;
    const std::weak_ptr<const void> alive = lifeToken().watch();

    takeTransition();
    // Read after takeTransition, so the entry it may have made is not mistaken for a change of
    // state during the frame.
    const std::uint64_t entry = entries_;
    const Clip& clip = keep->states[static_cast<std::size_t>(state_)].clip;

    const double from = elapsed_;
    // From 0.5, a step of 0.2 s at speed 2 on a 1.6 s clip adds 0.25 and ends at 0.75. A clip
    // without duration jumps straight to its end, unless the speed is 0.
    double to = clip.duration > 0 ? from + seconds * speed_ / clip.duration : speed_ > 0 ? 1.0 : from;
    if (!clip.loop) {
        // Sums of frame steps land a hair short of the end; the end is where the 1.0 events are.
        to = std::min(to, 1.0);
        if (to > 1.0 - kTimeEpsilon) to = 1.0;
    }
    // Cleared before any setter or handler runs; clearing it later would wipe the flag of a state
    // entered by one of them.
    const bool inclusive = startInclusive_;
    startInclusive_ = false;
    elapsed_ = to;

    if (targetsDirty_) resolveTargets(clip);
    applyChannels(clip, clip.loop ? to - std::floor(to) : to);
    if (alive.expired() || !stillPlaying(entry)) return;

    // Going from 0.5 to 100.5 crosses 100 passes, so the window is cut to start at 36.5. The entry
    // time then lies outside it, hence no inclusive start.
    const bool skipped = clip.loop && to - from > kMaxPassesPerFrame;
    fireEvents(clip, skipped ? to - kMaxPassesPerFrame : from, to, inclusive && !skipped);
}

bool Animator::stillPlaying(std::uint64_t entry) const {
    // Comparing entries_ rather than state_ also catches a handler that restarts the same state.
    return entries_ == entry && isActiveAndEnabled() && !destroyRequested() && !gameObject().destroyRequested();
}

// Places each event at its pass number plus its own time. For a looping clip with events at 0 and
// 1.0, a window from 0.9 to 1.2 finds the 1.0 event in pass 0 and the 0 event in pass 1, both at
// 1.0 and in that order.
bool Animator::fireEvents(const Clip& clip, double from, double to, bool inclusive) {
    const auto& order = index_.eventOrder[static_cast<std::size_t>(state_)];
    if (order.empty()) return true;
    const std::weak_ptr<const void> alive = lifeToken().watch();
    const std::uint64_t entry = entries_;
    const auto firstPass = static_cast<long long>(std::floor(from));
    // The epsilon brings in the next pass when the window ends just short of it. A non-looping
    // clip has pass 0 only, so one that already stands at 1 skips the loop and fires nothing.
    const auto lastPass = clip.loop ? static_cast<long long>(std::floor(to + kTimeEpsilon)) : 0;
    double reached = to;
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (int i : order) {
            const ClipEvent& event = clip.events[static_cast<std::size_t>(i)];
            const double at = static_cast<double>(pass) + event.time;
            if (at < from || (at == from && !inclusive)) continue;
            // Stopping here relies on eventOrder being sorted by time.
            if (at > to + kTimeEpsilon) break;
            // An event a rounding error ahead of the step counts as reached; the time moves
            // up to it so the next window starts after it.
            reached = std::max(reached, at);
            // The clock stands at the event while its handler runs. If the handler pauses the
            // animator, the next window starts from here and still covers the later times.
            elapsed_ = at;
            parametersTouched_ = false;
            dispatch(event);
            // Checked before any member call: the handler may have destroyed this animator.
            if (alive.expired() || !stillPlaying(entry)) return false;
            // The new state begins at 0 with the next advance; what is left of this step is not
            // carried over.
            if (parametersTouched_ && takeTransition()) return false;
        }
    }
    // Dispatching set elapsed_ back to the last event fired, so it is moved on to the end of the
    // window.
    elapsed_ = reached;
    return true;
}

void Animator::dispatch(const ClipEvent& event) {
    // Gathered first: a handler may add components to the object.
    std::vector<std::pair<Handle<Component>, AnimationReceiver*>> receivers;
    GameObject& object = gameObject();
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        auto* r = dynamic_cast<AnimationReceiver*>(&c);
        if (r && r->handlesAnimationEvent(event.function)) receivers.emplace_back(handleTo(c), r);
    }
    if (receivers.empty()) {
        logOnce("event:" + event.function, "Animator event has no receiver=>" + event.function + " in state " +
                                               currentState() + " on " + object.name());
        return;
    }
    const std::weak_ptr<const void> alive = lifeToken().watch();
    for (auto& [component, receiver] : receivers) {
        // An earlier handler may have destroyed this component; the raw receiver pointer is used
        // only while the handle still resolves.
        if (!component) continue;
        receiver->receiveAnimationEvent(event.function, event.argument);
        // Only the animator's own destruction ends the loop. After a change of state the remaining
        // receivers still get this event.
        if (alive.expired()) return;
    }
}

void Animator::resolveTargets(const Clip& clip) {
    targetsDirty_ = false;
    // Kept parallel to the clip's channels; one that cannot be resolved stays at None and is
    // skipped by applyChannels.
    targets_.assign(clip.channels.size(), Target{});
    for (std::size_t i = 0; i < clip.channels.size(); ++i) {
        const std::string& name = clip.channels[i].target;
        const ChannelPath path = splitChannelPath(name);
        GameObject* object = path.objectPath.empty() ? &gameObject() : gameObject().find(path.objectPath);
        Target& t = targets_[i];
        if (!object) {
            logOnce("channel:" + name, "Animator channel object not found=>" + name + " in state " + currentState() +
                                           " on " + gameObject().name());
            continue;
        }
        t.object = handleTo(*object);
        // Built-in properties come first, so a receiver's float of the same name is not reached.
        if (auto p = parseChannelProperty(path.property)) {
            t.kind = Target::Kind::Property;
            t.property = *p;
            continue;
        }
        // The first component that registered the name gets the channel. This runs once per entry,
        // so a float registered later is found only when a state is next entered.
        for (int c = 0; c < object->componentCount() && t.kind == Target::Kind::None; ++c) {
            auto* r = dynamic_cast<AnimationReceiver*>(&object->component(c));
            if (!r || !r->hasAnimatedFloat(path.property)) continue;
            t.kind = Target::Kind::Float;
            t.component = handleTo(object->component(c));
            t.receiver = r;
            t.name = std::string(path.property);
        }
        if (t.kind == Target::Kind::None)
            logOnce("channel:" + name, "Animator channel property not found=>" + name + " in state " + currentState() +
                                           " on " + gameObject().name());
    }
}

void Animator::applyChannels(const Clip& clip, double normalisedTime) {
    const std::weak_ptr<const void> alive = lifeToken().watch();
    // A setter may destroy the animator or swap the controller, which empties targets_, so both
    // are tested again before each access. A setter that merely calls play leaves targets_ alone,
    // and the old clip's other channels are still written.
    for (std::size_t i = 0; !alive.expired() && i < targets_.size(); ++i) {
        Target& t = targets_[i];
        if (t.kind == Target::Kind::None) continue;
        const float value = clip.channels[i].sample(normalisedTime);
        if (t.kind == Target::Kind::Property) {
            if (GameObject* o = t.object.get()) writeChannelProperty(*o, t.property, value);
        } else if (t.component) {
            t.receiver->setAnimatedFloat(t.name, value);
        }
    }
}

void Animator::logOnce(const std::string& key, const std::string& text) {
    // The state is not part of the key, so a name missing in several states is logged for the
    // first one only, until setController clears the set.
    if (reported_.insert(key).second) engine().log().error(text);
}

}  // namespace platform
