// One frame's phases in order: routines and timers, then animator events, then tweens, then the
// routines that wait for the end of the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_receiver.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Records the order of the phases within one frame by starting one thing for each phase from a
// single update and letting each append to a shared trace. The probe starts them in an order that
// differs from the expected one, with the end-of-frame routine first, so the trace can only come
// out right through the engine's phase order. The test owns the trace and hands the probe a
// pointer, which must be set before the first frame.
class PhaseProbe : public Behaviour, public AnimationReceiver {
public:
    std::vector<std::string>* trace = nullptr;
    bool fired = false;

    void awake() override {
        registerAnimationEvent("Mark", [this](int) { trace->push_back("animator event"); });
    }
    void update() override {
        // A second update would start everything again and add to the trace.
        if (fired) return;
        fired = true;
        trace->push_back("update");
        startRoutine(waitForEndOfFrame());
        // A zero duration lands in the frame it is started, so the completion falls into this
        // frame's tween phase.
        engine().tweens().floatTo(0, 1, 0, [](float) {}).onComplete([this] { trace->push_back("tween done"); });
        // Looks the Animator up on the same object, so the test has to add one before the first
        // frame.
        getComponent<Animator>()->play("Marked");
    }
    Routine waitForEndOfFrame() {
        co_await endOfFrame();
        trace->push_back("end of frame");
    }
};

TEST(FrameOrder, EndOfFrameWaitsResumeAfterThatFramesAnimatorEventsAndTweens) {
    // Declared before the world, so it outlives the probe that writes through a pointer to it.
    std::vector<std::string> trace;
    testing::TestWorld world;
    // The event sits at time 0.0 so that it is due as soon as the clip starts, in the same frame
    // as the play call.
    Clip marked{"Marked", 1.0, false, {}, {{0.0, "Mark", 0}}};
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Idle", Clip{"Idle", 1.0, false, {}, {}}).addState("Marked", marked);
    GameObject& object = world.scene().createObject("probe");
    object.addComponent<Animator>().setController(controller);
    object.addComponent<PhaseProbe>().trace = &trace;
    world.stepFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "animator event", "tween done", "end of frame"}));
}

}  // namespace
}  // namespace platform
