// The animator component: plays a controller's states, drives properties through the clips'
// channels and delivers the clips' events to the receivers on its object.
//
// Events, exactly:
//   - Playback covers a window of normalised time each frame, (previous time, new time]; every
//     event in the window fires once, in time order (ties in clip order), all in that frame,
//     however many the step crosses. A non-looping clip stops at 1, so an event at 1.0 fires
//     once, on the frame the clip ends. A looping clip fires each pass; an event at 1.0 of one
//     pass comes before the event at 0 of the next.
//   - Entering a state at normalised time 0 (play(s), play(s, 0), a transition, a new
//     controller) also fires the events at exactly 0. Entering at t > 0 fires only events
//     strictly after t: play("Full", 0.25) skips the 0.25 event and fires 0.5, 0.75 and 1.0.
//   - A handler that changes the state (play, or a trigger or bool that lets a transition be
//     taken) or destroys the object ends the frame's remaining events of the old state. One
//     that disables the animator or deactivates its object pauses it right after that event;
//     the rest follow once it plays again.
//   - Events go to every AnimationReceiver component on the animator's own object (not its
//     children) that registered the name. An event nobody receives logs one line, once per
//     animator and name, and play goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/channel_target.h"
#include "platform/anim/controller_index.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace platform {

class AnimationReceiver;
class GameObject;

class Animator final : public Behaviour {
public:
    // Resets the parameters and enters the default state at 0. A controller with problems is
    // logged line by line and changes nothing; nullptr leaves the animator empty.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. A trigger stays set until a transition consumes it or it is reset. Unknown
    // names, or a trigger used as a bool and the other way round, log a line and do nothing.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Enters a state at a normalised time in 0..1 (see the event rule above). An unknown state
    // logs "Animator state not found=>NAME" and changes nothing. Works while disabled too; the
    // state then plays once the animator is enabled again.
    void play(std::string_view state, double normalisedTime = 0);
    // Empty without a controller.
    const std::string& currentState() const;
    bool isInState(std::string_view state) const;
    // Within the current pass of the clip, 0..1; a finished non-looping clip reads 1.
    double normalisedTime() const;
    // Whole passes a looping clip has completed since its state was entered.
    int completedLoops() const;

    // Playback rate; 1 plays the clip in its own duration, 0 holds it. Negative or non-finite
    // rates log a line and are ignored.
    void setSpeed(float speed);
    float speed() const { return speed_; }
    // Scaled game time by default; Real keeps playing while the game is paused.
    void setTimeKind(TimeKind kind) { timeKind_ = kind; }
    TimeKind timeKind() const { return timeKind_; }

    // Whether the next advance would change anything: a clip still running or looping, events
    // at the entry still due, or a transition ready to be taken. `timeScale` stops game-time ones.
    bool playing(double timeScale) const;

    // Frame phase 5; the engine's Animators call it with the frame's delta of timeKind().
    // Transitions first, then playback by `seconds`: the channels at the new time, then the
    // events passed on the way. Does nothing unless active and enabled.
    void advance(double seconds);

    // A looping clip crosses at most this many passes in one frame; earlier ones are skipped.
    static constexpr int kMaxPassesPerFrame = 64;

protected:
    void awake() override;

private:
    struct Target {
        enum class Kind { None, Property, Float } kind = Kind::None;
        Handle<GameObject> object;
        ChannelProperty property = ChannelProperty::PositionX;
        Handle<Component> component;  // Float: the receiver's component
        AnimationReceiver* receiver = nullptr;
        std::string name;  // Float: the registered name
    };

    const AnimatorState* state() const;
    int parameter(std::string_view name, ParameterKind kind) const;
    void enter(int state, double normalisedTime);
    bool takeTransition();
    // The transition the next advance would take, if any.
    const ControllerIndex::Transition* readyTransition() const;
    bool stillPlaying(std::uint64_t entry) const;
    void resolveTargets(const Clip& clip);
    void applyChannels(const Clip& clip, double normalisedTime);
    // False when the frame's remaining events must not run.
    bool fireEvents(const Clip& clip, double from, double to, bool inclusive);
    void dispatch(const ClipEvent& event);
    void logOnce(const std::string& key, const std::string& text);

    std::shared_ptr<const AnimatorController> controller_;
    ControllerIndex index_;
    std::vector<char> parameters_;  // trigger set / bool value, by parameter index
    int state_ = -1;
    double elapsed_ = 0;           // normalised, passes included
    bool startInclusive_ = false;  // events at the entry time still due
    std::uint64_t entries_ = 0;    // counts state entries, so playback notices a change of state
    bool parametersTouched_ = false;
    float speed_ = 1;
    TimeKind timeKind_ = TimeKind::Scaled;

    std::vector<Target> targets_;  // per channel of the current state
    bool targetsDirty_ = true;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
