// Routines: where in the frame each wait resumes, nesting, stopping, and owners that die.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/log.h"

namespace platform {
namespace {

// Drives routines one engine step at a time and checks when each wait resumes, by frame number or
// by what has been appended to a trace. Lifetime is checked with a Guard local inside the
// coroutine, whose destructor counts frames being freed, next to a counter of resumptions.
// Routines always start through a Host, which owns them: stopping it, deactivating its object or
// destroying that object must end them. This class adds nothing to Behaviour and exists to be that
// owner.
class Host : public Behaviour {};

struct RoutineTest : ::testing::Test {
    RoutineTest() { engine.log().setEchoToStderr(false); }
    // Counters outlive the engine: routines still waiting at the end are destroyed with it.
    int destroyed = 0, resumed = 0;
    // Must come before the sink, object and host, which are all built from it.
    Engine engine;
    CapturingSink sink{engine.log()};
    GameObject& object = engine.scene().createObject("host");
    Host& host = object.addComponent<Host>();
    std::vector<std::string> trace;
};

// The clock comes by reference, so each line shows the frame count at the moment of resuming.
Routine waitsEachKind(std::vector<std::string>& trace, const Time& time) {
    trace.push_back("first@" + std::to_string(time.frameCount));
    co_await nextFrame();
    trace.push_back("next@" + std::to_string(time.frameCount));
    co_await seconds(0.5);
    trace.push_back("seconds@" + std::to_string(time.frameCount));
    co_await endOfFrame();
    trace.push_back("end@" + std::to_string(time.frameCount));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachWaitResumesOnItsFrame) {
    engine.step();  // frame 1
    host.startRoutine(waitsEachKind(trace, engine.time()));
    // The body has run up to its first wait by the time startRoutine returns, with no step in
    // between.
    ASSERT_EQ(trace, std::vector<std::string>{"first@1"});
    engine.step();  // frame 2
    EXPECT_EQ(trace.back(), "next@2");
    // 0.5 s after frame 2 at 1/60 s a frame is frame 32.
    for (int i = 0; i < 29; ++i) engine.step();
    EXPECT_EQ(trace.back(), "next@2");
    engine.step();
    EXPECT_EQ(trace.back(), "end@32");
    // The end-of-frame wait begun on frame 32 ends on that same frame and does not spill into 33.
    EXPECT_EQ(trace[2], "seconds@32");
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(RoutineTest, ScaledSecondsFollowTimeScaleRealSecondsDoNot) {
    bool scaledDone = false, realDone = false;
    // These lambdas capture by reference, and a coroutine reads its captures from the lambda
    // object. Keeping that object in a named local lets it outlive the routine; calling a
    // temporary one would leave the captures dangling after the first wait.
    auto scaled = [&]() -> Routine { co_await seconds(0.1); scaledDone = true; };
    auto real = [&]() -> Routine { co_await realSeconds(0.1); realDone = true; };
    engine.time().timeScale = 0;
    host.startRoutine(scaled());
    host.startRoutine(real());
    // 10 frames are about 0.17 s of real time, enough for the 0.1 s real wait, while the scaled
    // clock stands still.
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    engine.time().timeScale = 1;
    // The scaled wait still has all of its 0.1 s to go, which is 6 frames.
    for (int i = 0; i < 6; ++i) engine.step();
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, UntilSkipsTheWaitWhenAlreadyTrueAndPollsOtherwise) {
    bool flag = true;
    int steps = 0;
    auto body = [&]() -> Routine {
        co_await until([&] { return flag; });
        ++steps;  // no frame spent
        flag = false;
        co_await until([&] { return flag; });
        ++steps;
    };
    host.startRoutine(body());
    // Already 1 without a step: the first condition held, so the body ran on to the second wait
    // inside startRoutine.
    EXPECT_EQ(steps, 1);
    engine.step();
    engine.step();
    EXPECT_EQ(steps, 1);
    flag = true;
    engine.step();
    EXPECT_EQ(steps, 2);
}

Routine child(std::vector<std::string>& trace) {
    trace.push_back("child start");
    co_await nextFrame();
    trace.push_back("child end");
}

// Awaiting starts the child at once, and when it ends the parent goes on in the same step. One
// engine step therefore ends the first child, resumes the parent and starts the second child.
Routine parent(std::vector<std::string>& trace) {
    trace.push_back("parent start");
    co_await child(trace);
    trace.push_back("parent after child");
    co_await child(trace);
    trace.push_back("parent end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndBeforeTheParentGoesOn) {
    host.startRoutine(parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    engine.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child",
                                               "child start"}));
    engine.step();
    EXPECT_EQ(trace.back(), "parent end");
    EXPECT_EQ(engine.routines().count(), 0);
}

// Lives as a local in a coroutine, so its destructor runs when the body ends or when a suspended
// frame is destroyed.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// One frame brings resumed to 1; the 100 s wait then keeps the routine suspended for the rest of
// any test here.
Routine holdsGuard(int* destroyed, int* resumed) {
    Guard g{destroyed};
    co_await nextFrame();
    ++*resumed;
    co_await seconds(100);
    ++*resumed;
}

Routine nestsGuard(int* destroyed, int* resumed) {
    Guard g{destroyed};
    co_await holdsGuard(destroyed, resumed);
    ++*resumed;
}

TEST_F(RoutineTest, DestroyingTheOwnerMidWaitEndsItsRoutinesAndFreesTheirFrames) {
    host.startRoutine(nestsGuard(&destroyed, &resumed));
    engine.step();
    EXPECT_EQ(resumed, 1);
    engine.scene().destroy(object);
    EXPECT_EQ(destroyed, 0);  // destruction waits for the end of the frame
    engine.step();
    // The parent is suspended on the child, so ending the routine has to free both frames, one
    // Guard in each.
    EXPECT_EQ(destroyed, 2);  // both the child's frame and the parent's
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndInactiveObjectsCannotStartOne) {
    host.startRoutine(holdsGuard(&destroyed, &resumed));
    object.setActive(false);
    // Already freed with no step in between, unlike destroying the object, which waits for the end
    // of the frame.
    EXPECT_EQ(destroyed, 1);
    int ran = 0;
    auto body = [&]() -> Routine { ++ran; co_return; };
    // Zero is the id for a routine that was not started; a real one would be usable with
    // stopRoutine.
    EXPECT_EQ(host.startRoutine(body()), 0u);
    // Calling body() only creates the routine; none of its code runs until it is started.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(sink.contains("Routine not started"));
}

TEST_F(RoutineTest, StopFromInsideItsOwnStepTakesEffectWhenItSuspends) {
    int destroyed = 0;
    // Filled in when startRoutine returns. The body reads it only after its first wait; before
    // that it would still be 0.
    RoutineId self = 0;
    auto body = [&]() -> Routine {
        Guard g{&destroyed};
        co_await nextFrame();
        host.stopRoutine(self);
        // The frame cannot be freed while its own code is running, so the stop is carried out at
        // the next co_await.
        EXPECT_EQ(destroyed, 0);  // still executing
        co_await nextFrame();
        ADD_FAILURE() << "resumed after being stopped";
    };
    self = host.startRoutine(body());
    engine.step();
    EXPECT_EQ(destroyed, 1);
    engine.step();
}

TEST_F(RoutineTest, ARoutineDestroyingItsOwnerLosesNothingAndIsFreedAtTheFrameEnd) {
    int destroyed = 0;
    auto body = [&]() -> Routine {
        Guard g{&destroyed};
        co_await nextFrame();
        // The body goes on past this call, since it only marks the object for the end of the
        // frame.
        engine.scene().destroy(object);
        co_await endOfFrame();  // the owner is still there until the frame's last phase
        co_await nextFrame();
        ADD_FAILURE() << "its owner is gone";
    };
    host.startRoutine(body());
    engine.step();
    // One step covers it all: the destroy call, the end-of-frame wait and the freeing of the
    // routine.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
    auto body = []() -> Routine {
        // Puts the throw inside engine.step() and not inside startRoutine, where the first stretch
        // of the body runs.
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    host.startRoutine(body());
    engine.step();
    EXPECT_TRUE(sink.contains("Routine failed=>boom"));
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThatBehavioursRoutines) {
    // A second Host on the same object, so routines have to be told apart by behaviour and not by
    // object.
    Host& other = object.addComponent<Host>();
    int resumedByHost = 0;
    host.startRoutine(holdsGuard(&destroyed, &resumedByHost));
    other.startRoutine(holdsGuard(&destroyed, &resumed));
    host.stopAllRoutines();
    engine.step();
    // Stopped before any frame ran, so it never got past its first wait, while the other Host's
    // routine resumed once.
    EXPECT_EQ(resumedByHost, 0);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace platform
