// The rest query: what keeps the next frame busy and when a resting game must wake.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/tweens.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Scales itself every frame, as a pulsing button does.
class Pulse : public Behaviour {
public:
    // It writes the same scale every time, yet still counts as busy: without a quietSeconds()
    // override a behaviour is taken to need every frame.
    void update() override { transform().setLocalScale({1.1f, 1.1f, 1}); }
};

// Reacts to input only.
class Listener : public Behaviour {
public:
    void update() override {}
    // Forever means no wake time at all, so a scene holding only listeners reports an empty
    // wakeIn.
    double quietSeconds() const override { return kForever; }
};

// Shows something new every `every` seconds.
class Ticker : public Behaviour {
public:
    double every = 0.4;
    void update() override {}
    // A positive value lets the scene rest and becomes a wake time; zero means the next frame is
    // needed.
    double quietSeconds() const override { return every; }
};

// Parameters, not captures: a routine outlives the expression that starts it.
Routine frames(int count) {
    for (int i = 0; i < count; ++i) co_await nextFrame();
}

Routine untilPast(const Time* time, double seconds) {
    // The clock is read through the pointer at each check, so it must outlive the routine. The
    // comparison is strict: reaching the exact second is not enough.
    UntilAwaiter later = until([time, seconds] { return time->time > seconds; });
    co_await later;
}

Routine secondsThenMark(double wait, bool* done) {
    // The caller's flag is written only after the wait, so it has to live until the routine
    // finishes.
    co_await seconds(wait);
    *done = true;
}

Clip clip(double duration, bool loop) {
    Clip c;
    c.duration = duration;
    c.loop = loop;
    c.channels.push_back({"scale.x", {{0, 1}, {1, 2}}});
    return c;
}

std::shared_ptr<const AnimatorController> controller(bool loop) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Go");
    // The animator begins in this state, and its clip never loops, so without a trigger it comes
    // to an end after half a second.
    c->addState("Idle", clip(0.5, false));
    c->addState("Swing", clip(1.0, loop));
    c->addTransition({.from = "Idle", .to = "Swing", .trigger = "Go"});
    return c;
}

// Member order matters: the references below are initialised from the world, so it must be
// declared first. The host is a Listener so that it can carry routines without keeping the scene
// busy itself.
struct Stage {
    testing::TestWorld world;
    Engine& engine = world.engine();
    GameObject& object = world.scene().createObject("Thing");
    Behaviour& host = object.addComponent<Listener>();

    RestState settled() {
        // Starts run on the first frame.
        engine.step();
        return engine.restState();
    }
};

// Tests use the stage's members directly, while the table test can still build a separate Stage
// for each case.
struct RestTest : ::testing::Test, Stage {};

TEST_F(RestTest, AnIdleSceneRestsWithNothingToWakeFor) {
    const RestState rest = settled();
    EXPECT_TRUE(rest.atRest) << rest.busy;
    EXPECT_FALSE(rest.wakeIn.has_value());
}

struct BusyCase {
    const char* name;
    std::function<void(Stage&)> make;
    const char* busy;
};

TEST_F(RestTest, EachKindOfMotionKeepsTheNextFrameBusyUntilItEnds) {
    const BusyCase cases[] = {
        {"running tween", [](Stage& t) { t.engine.tweens().move(t.object, {3, 0, 0}, 0.5); }, "tween"},
        {"pulsing widget", [](Stage& t) { t.object.addComponent<Pulse>(); }, "update"},
        {"routine on frames", [](Stage& t) { t.host.startRoutine(frames(3)); }, "routine"},
        {"routine on a condition", [](Stage& t) { t.host.startRoutine(untilPast(&t.engine.time(), 0.3)); }, "routine"},
        {"animator playing", [](Stage& t) { t.object.addComponent<Animator>().setController(controller(false)); },
         "animator"},
        {"queued tap", [](Stage& t) { t.engine.input().pointerDown({5, 5}); }, "input"},
        {"queued wheel turn", [](Stage& t) { t.engine.input().wheel({5, 5}, {0, -1}); }, "input"},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage t;
        t.settled();
        c.make(t);
        // Input is checked while still queued, since a frame could consume it. The other kinds get
        // one frame to get going.
        if (std::string(c.busy) != "input") t.engine.step();
        RestState rest = t.engine.restState();
        EXPECT_FALSE(rest.atRest);
        EXPECT_STREQ(rest.busy, c.busy);
        // This is the one motion in the table that never ends by itself, so the loop below would
        // run out without this.
        if (std::string(c.name) == "pulsing widget") {
            // Disabled, it pulses no more.
            t.object.getComponent<Pulse>()->setEnabled(false);
            t.engine.step();
        }
        // The cap turns motion that never ends into a failed expectation instead of a hang. At 60
        // frames a second it allows two seconds, and the longest case lasts about half a second.
        for (int i = 0; i < 120 && !t.engine.restState().atRest; ++i) t.engine.step();
        rest = t.engine.restState();
        EXPECT_TRUE(rest.atRest) << "still busy with " << rest.busy;
    }
}

TEST_F(RestTest, WaitsAndTimersRestAndWakeWhenTheEarliestIsDue) {
    settled();
    bool waited = false;
    // The routine runs up to its first co_await inside this call, so the wait is known without
    // stepping a frame.
    host.startRoutine(secondsThenMark(2, &waited));
    RestState rest = engine.restState();
    EXPECT_TRUE(rest.atRest) << rest.busy;
    ASSERT_TRUE(rest.wakeIn.has_value());
    EXPECT_NEAR(*rest.wakeIn, 2.0, 1e-9);

    // Game time at half speed takes twice as long; a real-time timer does not care.
    engine.time().timeScale = 0.5;
    // Two game seconds at half speed: 2 / 0.5 = 4 real seconds.
    EXPECT_NEAR(*engine.restState().wakeIn, 4.0, 1e-9);
    // Three real seconds come before the four the routine now needs, so the timer takes over as
    // the earliest wake.
    engine.timers().after(3, [] {}, {.kind = TimeKind::Real});
    EXPECT_NEAR(*engine.restState().wakeIn, 3.0, 1e-9);
    engine.time().timeScale = 0;
    EXPECT_NEAR(*engine.restState().wakeIn, 3.0, 1e-9) << "a stopped clock brings no game-time wait due";
    engine.time().timeScale = 1;

    engine.tweens().delayedCall(1.5, [] {});
    EXPECT_NEAR(*engine.restState().wakeIn, 1.5, 1e-9);
    // The delay, not the 0.2 second move, sets the wake: 1.25 comes before the call at 1.5, the
    // routine at 2 and the timer at 3.
    engine.tweens().move(object, {1, 0, 0}, 0.2).setDelay(1.25);
    rest = engine.restState();
    EXPECT_TRUE(rest.atRest) << "a tween still in its delay moves nothing";
    EXPECT_NEAR(*rest.wakeIn, 1.25, 1e-9);

    // Sleeping the whole wait in one step brings the routine due.
    engine.step(*engine.restState().wakeIn);
    EXPECT_FALSE(engine.restState().atRest) << "the delayed tween runs now";
    // 1.25 + 0.75 reaches the routine's two seconds exactly; both steps are exact in binary, so no
    // rounding leaves it just short.
    engine.step(0.75);
    EXPECT_TRUE(waited);
}

TEST_F(RestTest, ABehaviourThatChangesOnASchedulePutsItsNextChangeAmongTheWakes) {
    Ticker& ticker = object.addComponent<Ticker>();
    RestState rest = settled();
    EXPECT_TRUE(rest.atRest) << rest.busy;
    ASSERT_TRUE(rest.wakeIn.has_value());
    EXPECT_NEAR(*rest.wakeIn, 0.4, 1e-9);
    object.setActive(false);
    EXPECT_FALSE(engine.restState().wakeIn.has_value()) << "an inactive one is not asked";
    object.setActive(true);
    // The object is active again here, so the zero is what keeps the scene from resting.
    ticker.every = 0;
    EXPECT_FALSE(engine.restState().atRest);
}

TEST_F(RestTest, AnAnimatorRestsOnAFinishedClipAndMovesAgainOnATriggerOrALoop) {
    Animator& animator = object.addComponent<Animator>();
    animator.setController(controller(true));
    settled();
    // At 60 frames a second this is about 0.67 seconds, past the 0.5 second idle clip.
    for (int i = 0; i < 40; ++i) engine.step();
    EXPECT_TRUE(engine.restState().atRest) << "the idle clip has ended";
    animator.setTrigger("Go");
    // Asked before any frame runs: setting the trigger must be enough to end the rest, or a
    // sleeping game would never take the transition.
    EXPECT_FALSE(engine.restState().atRest) << "a transition is ready";
    // About 3.3 seconds at 60 frames a second, so the one-second clip has wrapped several times.
    for (int i = 0; i < 200; ++i) engine.step();
    EXPECT_STREQ(engine.restState().busy, "animator") << "a looping clip never ends";
    // The looping clip is still unfinished, but at zero speed it cannot advance, so no frame is
    // needed.
    animator.setSpeed(0);
    EXPECT_TRUE(engine.restState().atRest) << "held";
}

}  // namespace
}  // namespace platform
