// The animator: events exactly once and in order, entry times, transitions, channels, the
// engine's phase, and controllers from JSON.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_receiver.h"
#include "platform/anim/animator.h"
#include "platform/anim/animators.h"
#include "platform/anim/controller_json.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Records the "Mark" events (argument = event time in hundredths) and the "level" channel.
class Recorder : public Behaviour, public AnimationReceiver {
public:
    // Arguments in the order the events fired, so one comparison checks order, repeats and
    // omissions.
    std::vector<int> marks;
    // Lets a test act from inside an event, while the animator is still in the middle of its
    // frame.
    std::function<void(int)> onMark;
    // Starts below every value the clips write, so a channel that never arrived shows.
    float level = -1;

    void awake() override {
        // The mark is stored before the hook runs, because after the hook this component may be
        // gone.
        registerAnimationEvent("Mark", [this](int argument) {
            marks.push_back(argument);
            // A copy: the call may destroy this component.
            if (auto call = onMark) call(argument);
        });
        registerAnimatedFloat("level", [this](float value) { level = value; });
    }
};

// Times are fractions of the clip, not seconds. Adding 0.5 before the cast rounds to the nearest
// hundredth: 0.29 * 100 is slightly under 29 in a double and would otherwise be cut to 28.
Clip marked(double duration, std::vector<double> times, bool loop = false) {
    Clip clip;
    clip.duration = duration;
    clip.loop = loop;
    for (double t : times) clip.events.push_back({t, "Mark", static_cast<int>(t * 100 + 0.5)});
    return clip;
}

// A controller with the single state "Full", where play begins without a call to play().
std::shared_ptr<const AnimatorController> oneState(Clip clip) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Full", std::move(clip));
    return c;
}

const std::vector<double> kQuarters{0, 0.25, 0.5, 0.75, 1.0};

// Members are built in declaration order, so the world must come first, then the object, then its
// components. The three references own nothing: once a test destroys the object they dangle and
// must not be read.
struct AnimatorTest : ::testing::Test {
    testing::TestWorld world;
    GameObject& object = world.scene().createObject("Tube");
    Recorder& recorder = object.addComponent<Recorder>();
    Animator& animator = object.addComponent<Animator>();

    // Runs whole engine frames, each with the given length in seconds of real time.
    void step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.engine().step(seconds);
    }
};

// One way of cutting time into frames; each covers at least the one-second clip, up to rounding.
struct StepCase {
    const char* name;
    double step;
    int frames;
};

class EventStepTest : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

// The same five marks are expected however the second is cut up. With 0.3 s steps the fourth frame
// would reach 1.2, so the time is held at 1.0 and the end event still fires just once.
TEST_P(EventStepTest, EachEventFiresOnceInOrderAndThe1EventWhenTheClipEnds) {
    const StepCase c = GetParam();
    animator.setController(oneState(marked(1.0, {0.75, 0, 1.0, 0.25, 0.5})));  // out of order on purpose
    step(c.step, c.frames);
    EXPECT_EQ(recorder.marks, (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(animator.normalisedTime(), 1.0);
    step(c.step, 5);  // a finished clip fires nothing more
    EXPECT_EQ(recorder.marks.size(), 5u);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Steps, EventStepTest,
                         ::testing::Values(StepCase{"fine", 1.0 / 60.0, 60}, StepCase{"coarse", 0.3, 4},
                                           StepCase{"whole_clip_in_one_frame", 5.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quarter second is 15 frames at 1/60 s: after 14 the time is about 0.233 and nothing may fire,
// and the next frame must fire the event even if the summed time is off by a rounding error.
TEST_F(AnimatorTest, AtTheFixedStepAQuarterEventFiresOnItsFrameNotOneLate) {
    animator.setController(oneState(marked(1.0, {0.25, 1.0})));
    world.stepFrames(14);
    EXPECT_EQ(recorder.marks, std::vector<int>{});
    world.stepFrames(1);
    EXPECT_EQ(recorder.marks, std::vector<int>{25});
    world.stepFrames(45);  // 60 steps of 1/60 s sum to a hair under 1
    EXPECT_EQ(recorder.marks, (std::vector<int>{25, 100}));
}

// A start point as a fraction of the clip, and the marks expected from there to its end.
struct StartCase {
    double start;
    std::vector<int> fired;
};

class PlayFromTest : public AnimatorTest, public ::testing::WithParamInterface<StartCase> {};

// Only events after the start point fire; one at the start point only when starting from 0.
TEST_P(PlayFromTest, FiresTheEventsAfterTheStartPoint) {
    // The first 0.1 s fires the event at 0, which is why the marks are cleared before play() is
    // called.
    animator.setController(oneState(marked(1.0, kQuarters)));
    step(0.1);  // mid-play, so the start point is not just the initial state
    recorder.marks.clear();
    animator.play("Full", GetParam().start);
    EXPECT_EQ(animator.normalisedTime(), GetParam().start);
    // Thirty frames of 0.05 s make 1.5 s, enough to finish the clip from any start point. From 1.0
    // nothing fires, since the end event lies on the start point.
    step(0.05, 30);
    EXPECT_EQ(recorder.marks, GetParam().fired);
}

// The start is written in hundredths, as in from_25, because a test name cannot hold a decimal
// point.
INSTANTIATE_TEST_SUITE_P(Starts, PlayFromTest,
                         ::testing::Values(StartCase{0, {0, 25, 50, 75, 100}}, StartCase{0.25, {50, 75, 100}},
                                           StartCase{0.5, {75, 100}}, StartCase{1.0, {}}),
                         [](const auto& info) { return "from_" + std::to_string(static_cast<int>(info.param.start * 100)); });

// One frame of 2.25 s crosses two whole passes and a quarter of the third. At each wrap the end
// event of the old pass comes before the start event of the new one, and normalisedTime() counts
// only within the current pass.
TEST_F(AnimatorTest, ALoopingClipFiresEveryPassIncludingPassesCrossedInOneFrame) {
    animator.setController(oneState(marked(1.0, {1.0, 0, 0.5}, /*loop=*/true)));
    step(2.25);
    EXPECT_EQ(recorder.marks, (std::vector<int>{0, 50, 100, 0, 50, 100, 0}));
    EXPECT_EQ(animator.completedLoops(), 2);
    EXPECT_DOUBLE_EQ(animator.normalisedTime(), 0.25);
    recorder.marks.clear();
    step(0.25);
    EXPECT_EQ(recorder.marks, std::vector<int>{50});
}

// The two ways a handler can leave the current state: a direct play() call, or a trigger that a
// transition uses.
enum class StateChange { Play, Trigger };

class HandlerChangesStateTest : public AnimatorTest, public ::testing::WithParamInterface<StateChange> {};

// One frame crosses all three events of A, but the handler leaves A at the first, so 50 and 75 are
// dropped. B is current by the end of that frame, while its own event at 0 waits for the next one.
TEST_P(HandlerChangesStateTest, TheOldStatesRemainingEventsDoNotFire) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Next");
    c->addState("A", marked(1.0, {0.25, 0.5, 0.75}));
    Clip b = marked(1.0, {0});
    // marked() gave this event the argument 0; 900 cannot be mistaken for any mark from A.
    b.events[0].argument = 900;
    c->addState("B", b);
    c->addTransition({.from = "A", .to = "B", .trigger = "Next"});
    animator.setController(c);
    recorder.onMark = [&](int argument) {
        if (argument != 25) return;
        if (GetParam() == StateChange::Play) animator.play("B");
        else animator.setTrigger("Next");
    };
    step(1.0);
    EXPECT_EQ(recorder.marks, std::vector<int>{25});
    EXPECT_EQ(animator.currentState(), "B");
    step(0.1);
    EXPECT_EQ(recorder.marks, (std::vector<int>{25, 900}));
}

INSTANTIATE_TEST_SUITE_P(Ways, HandlerChangesStateTest, ::testing::Values(StateChange::Play, StateChange::Trigger),
                         [](const auto& info) { return info.param == StateChange::Play ? "play" : "trigger"; });

// The controller goes while its own events are being fired. The rest of that frame's events must
// not come, and the second frame has to run with no controller at all.
TEST_F(AnimatorTest, AHandlerThatTakesTheControllerAwayStopsPlay) {
    animator.setController(oneState(marked(1.0, kQuarters)));
    recorder.onMark = [&](int argument) {
        if (argument == 25) animator.setController(nullptr);
    };
    step(1.0, 2);
    EXPECT_EQ(recorder.marks, (std::vector<int>{0, 25}));
    EXPECT_EQ(animator.currentState(), "");
}

// The only transition on the trigger starts from B, while play is in A. Setting it must not cut
// the frame short the way a taken transition does, so the event at 0.5 still fires.
TEST_F(AnimatorTest, ATriggerThatTakesNoTransitionLeavesTheFramesEventsAlone) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Next");
    c->addState("A", marked(1.0, {0.25, 0.5}));
    c->addState("B", Clip{});
    c->addTransition({.from = "B", .to = "A", .trigger = "Next"});
    animator.setController(c);
    recorder.onMark = [&](int) { animator.setTrigger("Next"); };
    step(1.0);
    EXPECT_EQ(recorder.marks, (std::vector<int>{25, 50}));
    EXPECT_TRUE(animator.isTriggerSet("Next"));  // kept for a later state that uses it
}

// Whether the object is destroyed through destroy() or destroyImmediate(), the latter inside the
// handler's own call.
enum class Destruction { Deferred, Immediate };

class HandlerDestroysTest : public AnimatorTest, public ::testing::WithParamInterface<Destruction> {};

// The marks go to a local list because the recorder dies with its object. In both cases the events
// at 0.5 and later must not fire, and the animator must have left the engine's list by the end.
TEST_P(HandlerDestroysTest, PlayStopsSafely) {
    animator.setController(oneState(marked(1.0, kQuarters)));
    std::vector<int> seen;
    // The scene and the tube are bound as references of their own, so the handler reaches both
    // without going through the fixture's members.
    recorder.onMark = [&, &scene = world.scene(), &tube = object](int argument) {
        seen.push_back(argument);
        if (argument != 25) return;
        if (GetParam() == Destruction::Deferred) scene.destroy(tube);
        else scene.destroyImmediate(tube);
    };
    step(1.0);
    step(1.0, 3);
    EXPECT_EQ(seen, (std::vector<int>{0, 25}));
    EXPECT_EQ(world.engine().animators().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, HandlerDestroysTest, ::testing::Values(Destruction::Deferred, Destruction::Immediate),
                         [](const auto& info) { return info.param == Destruction::Deferred ? "deferred" : "immediate"; });

// Time stops at the event that disabled the animator, 0.25, and the other 0.75 s of the frame is
// dropped. Once enabled again, play resumes there: the event at 0.25 is not repeated and a further
// second reaches the end.
TEST_F(AnimatorTest, AHandlerThatDisablesTheAnimatorPausesItAfterThatEvent) {
    animator.setController(oneState(marked(1.0, kQuarters)));
    recorder.onMark = [&](int argument) {
        if (argument == 25) animator.setEnabled(false);
    };
    step(1.0);
    EXPECT_EQ(recorder.marks, (std::vector<int>{0, 25}));
    EXPECT_DOUBLE_EQ(animator.normalisedTime(), 0.25);
    step(1.0, 3);
    EXPECT_EQ(recorder.marks.size(), 2u);
    animator.setEnabled(true);
    step(1.0);
    EXPECT_EQ(recorder.marks, (std::vector<int>{0, 25, 50, 75, 100}));
}

// The play() call made while disabled sets the start point to 0.5. The first enabled frame
// therefore fires 75 and 100, and not 50, which lies on the start point.
TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorFires) {
    animator.setController(oneState(marked(1.0, kQuarters)));
    animator.setEnabled(false);
    step(0.5, 4);
    EXPECT_EQ(recorder.marks, std::vector<int>{});
    EXPECT_EQ(animator.normalisedTime(), 0);
    animator.play("Full", 0.5);  // taken, but plays only once enabled
    step(0.5, 2);
    EXPECT_EQ(recorder.marks, std::vector<int>{});
    animator.setEnabled(true);
    step(0.5);
    EXPECT_EQ(recorder.marks, (std::vector<int>{75, 100}));
}

// The second spent inactive is not caught up: 0.3 s after the object returns, only the events at 0
// and 0.25 have fired.
TEST_F(AnimatorTest, AnAnimatorOnAnInactiveObjectWaits) {
    animator.setController(oneState(marked(1.0, kQuarters)));
    object.setActive(false);
    step(1.0);
    EXPECT_EQ(recorder.marks, std::vector<int>{});
    object.setActive(true);
    step(0.3);
    EXPECT_EQ(recorder.marks, (std::vector<int>{0, 25}));
}

// One combination of animator speed, time kind and engine time scale.
struct PaceCase {
    const char* name;
    float speed;
    TimeKind kind;
    double timeScale;
    double expectedTime;  // after 0.2 s of real time
};

class PaceTest : public AnimatorTest, public ::testing::WithParamInterface<PaceCase> {};

// The clip lasts one second, so its normalised time equals the seconds played.
TEST_P(PaceTest, SpeedAndTimeKindSetThePace) {
    const PaceCase c = GetParam();
    animator.setController(oneState(marked(1.0, {})));
    animator.setSpeed(c.speed);
    animator.setTimeKind(c.kind);
    world.engine().time().timeScale = c.timeScale;
    step(0.2);
    EXPECT_NEAR(animator.normalisedTime(), c.expectedTime, 1e-12);
}

// Scaled time advances by 0.2 * speed * timeScale, so half_scale gives 0.2 * 1 * 0.5 = 0.1. Real
// time leaves the time scale out, so it still plays 0.2 at a scale of 0.
INSTANTIATE_TEST_SUITE_P(
    Paces, PaceTest,
    ::testing::Values(PaceCase{"normal", 1, TimeKind::Scaled, 1, 0.2}, PaceCase{"double", 2, TimeKind::Scaled, 1, 0.4},
                      PaceCase{"held", 0, TimeKind::Scaled, 1, 0}, PaceCase{"half_scale", 1, TimeKind::Scaled, 0.5, 0.1},
                      PaceCase{"paused", 1, TimeKind::Scaled, 0, 0}, PaceCase{"real_while_paused", 1, TimeKind::Real, 0, 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

// The pour: Idle loops; the Pour trigger pours once and the clip's end goes back to Idle; the
// Broken bool wins from any state.
std::shared_ptr<AnimatorController> pourController() {
    // The order of the states matters: play begins in Idle, the first one, and the round-trip test
    // reaches Pour as states[1]. The pointer is not const, so callers can still change the
    // controller.
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Pour").addBool("Broken");
    c->addState("Idle", marked(1.0, {}, /*loop=*/true));
    c->addState("Pour", marked(0.5, {1.0}));
    c->addState("Broken", marked(1.0, {}));
    // Without toSelf = false the wildcard would also match Broken itself and restart its clip on
    // each frame while the bool is true.
    c->addTransition({.from = "*", .to = "Broken", .bools = {{"Broken", true}}, .toSelf = false});
    c->addTransition({.from = "Idle", .to = "Pour", .trigger = "Pour"});
    // No trigger or bool here: reaching the end of the clip is the whole condition.
    c->addTransition({.from = "Pour", .to = "Idle", .exitTime = 1.0});
    c->addTransition({.from = "Broken", .to = "Idle", .bools = {{"Broken", false}}});
    return c;
}

// The trigger is taken at the start of the frame, so the 0.1 s already counts in Pour: 0.1 / 0.5 =
// 0.2. Four more frames reach the end and fire its event with Pour still current; the exit to Idle
// comes one frame later, so it cannot swallow that event.
TEST_F(AnimatorTest, TriggerStartsThePourAndItsEndReturnsToIdleAfterTheEndEvent) {
    animator.setController(pourController());
    step(0.3);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.setTrigger("Pour");
    step(0.1);
    EXPECT_EQ(animator.currentState(), "Pour");
    EXPECT_FALSE(animator.isTriggerSet("Pour"));  // consumed
    EXPECT_DOUBLE_EQ(animator.normalisedTime(), 0.2);  // the frame's delta already plays in Pour
    step(0.1, 4);
    EXPECT_EQ(animator.currentState(), "Pour");
    EXPECT_EQ(recorder.marks, std::vector<int>{100});
    step(0.1);
    EXPECT_EQ(animator.currentState(), "Idle");
    // A second of Idle adds no marks, which shows that the consumed trigger did not start another
    // pour.
    step(0.1, 10);
    EXPECT_EQ(recorder.marks, std::vector<int>{100});
}

TEST_F(AnimatorTest, ABoolTransitionHoldsItsStateWithoutRestartingIt) {
    animator.setController(pourController());
    animator.setBool("Broken", true);
    step(0.25);
    EXPECT_EQ(animator.currentState(), "Broken");
    step(0.25);
    EXPECT_DOUBLE_EQ(animator.normalisedTime(), 0.5);
    animator.setBool("Broken", false);
    step(0.1);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FALSE(animator.getBool("Broken"));
}

// Channel targets are paths from the animator's object, ending in the property: Glass/Liquid/level
// is the level float on the grandchild. Key times are fractions of the two-second clip, so 0.5 s
// is the point 0.25. There the rotation is 90 * 0.25 = 22.5 and the level is halfway from 1 to
// 0.8, that is 0.9.
TEST_F(AnimatorTest, ChannelsDriveAChildsRotationAndAComponentsFloatWithExactEnds) {
    GameObject& glass = world.scene().createObject("Glass", &object);
    GameObject& liquid = world.scene().createObject("Liquid", &glass);
    Recorder& level = liquid.addComponent<Recorder>();
    Clip clip;
    clip.duration = 2;
    clip.channels.push_back({"Glass/rotation.z", {{0, 0}, {1, 90}}});
    clip.channels.push_back({"Glass/Liquid/level", {{0, 1}, {0.5, 0.8f}, {1, 0}}});
    animator.setController(oneState(clip));
    // A frame of zero length moves no time but still writes the channels, so the values at the
    // first keys can be read.
    step(0);
    EXPECT_EQ(glass.transform().localEulerAngles().z, 0.0f);
    EXPECT_EQ(level.level, 1.0f);
    step(0.5);
    EXPECT_FLOAT_EQ(glass.transform().localEulerAngles().z, 22.5f);
    EXPECT_FLOAT_EQ(level.level, 0.9f);
    step(1.0 / 60.0, 90);  // the last 1.5 s in frame steps, whose sum falls a hair short
    // Exact comparisons from here on: the clip's end and a time that falls on a key must give the
    // key's own value, with no rounding left over.
    EXPECT_EQ(animator.normalisedTime(), 1.0);
    EXPECT_EQ(glass.transform().localEulerAngles().z, 90.0f);
    EXPECT_EQ(level.level, 0.0f);
    animator.play("Full", 0.5);
    step(0);
    EXPECT_EQ(glass.transform().localEulerAngles().z, 45.0f);
    EXPECT_EQ(level.level, 0.8f);
}

// Each mistake is reported on its own line while the good event keeps firing. "Go" exists but is a
// trigger, so setBool() gets a different message from that for an unknown name. A target without a
// slash, such as "nothing", is looked up on the animator's own object.
TEST_F(AnimatorTest, BadNamesLogOneClearLineAndChangeNothing) {
    Clip clip = marked(1.0, {0.5}, /*loop=*/true);
    clip.events.push_back({0.25, "Unheard", 0});
    clip.channels.push_back({"Nowhere/rotation.z", {{0, 0}}});
    clip.channels.push_back({"nothing", {{0, 0}}});
    // oneState() returns a controller that cannot be changed, so it is copied before the trigger
    // is added.
    auto c = std::make_shared<AnimatorController>(*oneState(clip));
    c->addTrigger("Go");
    animator.setController(c);
    animator.play("Missing");
    animator.setBool("Go", true);
    animator.setTrigger("Nope");
    // Three passes cross the unheard event three times, enough to show that its message is not
    // repeated.
    step(1.0, 3);
    auto& log = world.log();
    EXPECT_EQ(log.count("Animator state not found=>Missing"), 1);
    EXPECT_EQ(log.count("Animator parameter is not a bool=>Go"), 1);
    EXPECT_EQ(log.count("Animator parameter not found=>Nope"), 1);
    EXPECT_EQ(log.count("Animator event has no receiver=>Unheard"), 1);  // once, not every pass
    EXPECT_EQ(log.count("Animator channel object not found=>Nowhere/rotation.z"), 1);
    EXPECT_EQ(log.count("Animator channel property not found=>nothing"), 1);
    EXPECT_EQ(animator.currentState(), "Full");
    EXPECT_EQ(recorder.marks, (std::vector<int>{50, 50, 50}));  // play went on
}

// The bad controller has three separate problems and all are logged, not just the first. The
// refusal leaves the earlier controller in place, so the current state is still Full.
TEST_F(AnimatorTest, AControllerWithProblemsIsRefusedWithItsReasons) {
    animator.setController(oneState(marked(1.0, kQuarters)));
    auto bad = std::make_shared<AnimatorController>();
    bad->addState("A", marked(1.0, {1.5}));
    bad->addTransition({.from = "A", .to = "Z", .trigger = "Go"});
    animator.setController(bad);
    EXPECT_TRUE(world.log().contains("Animator controller problem=>state 'A': event 'Mark' needs a time in 0..1"));
    EXPECT_TRUE(world.log().contains("Animator controller problem=>transition 'A' -> 'Z': unknown target state"));
    EXPECT_TRUE(world.log().contains("'Go' is not a declared trigger"));
    EXPECT_EQ(animator.currentState(), "Full");
}

// The values are chosen to expose losses in the text form: 1.0 / 3.0 needs the full precision of a
// double, the default state is not the first one, one bool starts as true, and one channel uses
// Step. The comparison covers the whole controller, and a clean load must log nothing.
TEST(AnimatorJsonTest, ACodeBuiltControllerSurvivesTheRoundTrip) {
    AnimatorController c = *pourController();
    c.defaultState = "Pour";
    c.parameters.push_back({"Full", ParameterKind::Bool, true});
    // states[1] is Pour. The reference stays valid because no state is added after it is taken.
    Clip& pour = c.states[1].clip;
    pour.channels.push_back({"Glass/rotation.z", {{0, 0}, {0.3, -47.125f}, {1, 90}}});
    pour.channels.push_back({"Glass/Liquid/level", {{0, 1}, {1, 0.1f}}, Interpolation::Step});
    pour.events.push_back({1.0 / 3.0, "PortionSent", -7});
    testing::TestWorld world;
    auto loaded = loadController(dumpJson(controllerToJson(c), 2), "pour.json", world.engine().log());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, c);
    EXPECT_TRUE(world.log().lines().empty());
}

TEST(AnimatorJsonTest, AHandWrittenFilePlays) {
    testing::TestWorld world;
    // This leaves out what has a default: the transition has no "from" and still applies in Idle,
    // and play begins in the first state because no default is named.
    auto controller = loadController(R"({
        "parameters": [{"name": "Pour", "type": "trigger"}],
        "states": [
            {"name": "Idle", "clip": {"duration": 1, "loop": true}},
            {"name": "Pour", "clip": {"duration": 0.5,
                "channels": [{"target": "rotation.z", "keys": [[0, 0], [1, 90]]}],
                "events": [{"time": 0.5, "function": "Mark", "argument": 50}]}}],
        "transitions": [{"to": "Pour", "trigger": "Pour", "toSelf": false}]
    })", "hand.json", world.engine().log());
    ASSERT_NE(controller, nullptr);
    GameObject& tube = world.scene().createObject("Tube");
    Recorder& recorder = tube.addComponent<Recorder>();
    Animator& animator = tube.addComponent<Animator>();
    animator.setController(controller);
    animator.setTrigger("Pour");
    // One frame takes the trigger and plays all 0.5 s of the pour, so both the event halfway and
    // the last rotation key are reached at once.
    world.engine().step(0.5);
    EXPECT_EQ(recorder.marks, std::vector<int>{50});
    EXPECT_EQ(tube.transform().localEulerAngles().z, 90.0f);
}

// A faulty text and the part of the log line expected after the file name.
struct BadJsonCase {
    const char* name;
    const char* text;
    const char* logged;
};

class BadJsonTest : public ::testing::TestWithParam<BadJsonCase> {};

// A refusal gives a null controller and exactly one line at error level, so one mistake does not
// bring a string of follow-up messages.
TEST_P(BadJsonTest, IsRejectedWithOneLineThatSaysWhere) {
    testing::TestWorld world;
    EXPECT_EQ(loadController(GetParam().text, "bad.json", world.engine().log()), nullptr);
    ASSERT_EQ(world.log().lines().size(), 1u);
    EXPECT_EQ(world.log().lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(world.log().contains(std::string("Animator controller rejected=>bad.json: ") + GetParam().logged))
        << world.log().lines()[0].text;
}

// The paths count from zero: in key_shape the first key is fine and [1] lacks its value, so
// keys[1] is named. A fractional argument is refused and not cut down to a whole number. The last
// case has the right shape throughout and fails only because no state is called B.
INSTANTIATE_TEST_SUITE_P(
    Files, BadJsonTest,
    ::testing::Values(
        BadJsonCase{"not_json", R"({"states": [)", "not JSON"},
        BadJsonCase{"not_an_object", "[1, 2]", "controller: expected an object"},
        BadJsonCase{"no_states", R"({"parameters": []})", "controller.states: missing"},
        BadJsonCase{"duration_text", R"({"states": [{"name": "A", "clip": {"duration": "long"}}]})",
                    "controller.states[0].clip.duration: expected a number"},
        BadJsonCase{"key_shape", R"({"states": [{"name": "A", "clip": {"duration": 1,
                        "channels": [{"target": "rotation.z", "keys": [[0, 1], [1]]}]}}]})",
                    "controller.states[0].clip.channels[0].keys[1]: expected [time, value]"},
        BadJsonCase{"parameter_type", R"({"parameters": [{"name": "P", "type": "float"}], "states": []})",
                    "controller.parameters[0].type: expected \"trigger\" or \"bool\""},
        BadJsonCase{"argument_fraction", R"({"states": [{"name": "A", "clip": {"duration": 1,
                        "events": [{"time": 0.5, "function": "F", "argument": 1.5}]}}]})",
                    "controller.states[0].clip.events[0].argument: expected a whole number"},
        BadJsonCase{"unknown_target_state", R"({"states": [{"name": "A", "clip": {"duration": 1}}],
                        "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                    "transition 'A' -> 'B': unknown target state"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
