// Tweens on the headless engine: exact landings, the frame a tween first moves, delays, time
// scale, completions, kills and targets that die.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/anim/tween.h"
#include "platform/anim/tweens.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Stands in for an image: a colour and a fill amount other code tweens through accessors.
class Fill : public Component {
public:
    // Starts at 0, the value a tween reads as its beginning unless a test sets another one first.
    float amount = 0;
    Color color{1, 1, 1, 1};
};

// Starts a tween from its update hook on the frame it is told to.
class Starter : public Behaviour {
public:
    // Runs once, in the next update after it is set; empty means do nothing.
    std::function<void()> onUpdate;
    void update() override {
        // The exchange empties the hook before calling it, so the tween is started in one frame
        // only and the callback could set a new hook without losing it.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// Members are initialised in the order written, so world must stay first: tweens and box are
// references into it.
struct TweensTest : ::testing::Test {
    testing::TestWorld world;
    Tweens& tweens = world.engine().tweens();
    GameObject& box = world.scene().createObject("Box");

    float x() { return box.transform().position().x; }
    // Counts Error lines since the log was last cleared; each comparison adds 0 or 1.
    int errors() {
        int n = 0;
        for (const LogLine& line : world.log().lines()) n += line.level == LogLevel::Error;
        return n;
    }
};

TEST_F(TweensTest, LandsExactlyOnTheEndValueOnTheFrameItsTimeIsReached) {
    struct Case {
        double duration;
        int frames;  // at 1/60 s a frame
        Ease ease;
    };
    // Frames are the duration times 60, rounded up: 0.51 s is 30.6 frames and lands on the 31st,
    // 0.255 s is 15.3 and lands on the 16th. The whole multiples, such as 0.1 s in 6 frames, must
    // not slip to a seventh through rounding in the summed time.
    const Case cases[] = {
        {0.5, 30, Ease::OutQuad},       {0.1, 6, Ease::Linear},  {7.0 / 60, 7, Ease::OutBack},
        {0.51, 31, Ease::InOutSine},    {0.255, 16, Ease::OutCubic}, {1.0 / 60, 1, Ease::InQuad},
    };
    // The z values are equal on purpose for the table below: an axis with no distance to cover
    // must still come out exact.
    const Vec3 start{0.3f, 0.2f, 0.1f};
    const Vec3 end{3.7f, -1.3f, 0.1f};
    for (const Case& c : cases) {
        box.transform().setPosition(start);
        int completions = 0;
        tweens.move(box, end, c.duration).setEase(c.ease).onComplete([&] { ++completions; });
        // Stops one frame short. For the 1/60 s case this is zero frames, so the box is still on
        // its start.
        world.stepFrames(c.frames - 1);
        EXPECT_NE(box.transform().position().x, end.x) << c.duration;
        EXPECT_EQ(completions, 0) << c.duration;
        world.stepFrames(1);
        const Vec3 p = box.transform().position();
        // Exact equality, not near: the last write has to be the end value itself, since start +
        // (end - start) can differ from it in the last bits.
        EXPECT_EQ(p.x, end.x) << c.duration;
        EXPECT_EQ(p.y, end.y) << c.duration;
        EXPECT_EQ(p.z, end.z) << c.duration;
        EXPECT_EQ(completions, 1) << c.duration;
        EXPECT_FALSE(tweens.isTweening(box));
        // Twenty further frames show that the finished tween neither writes nor completes again.
        world.stepFrames(20);
        EXPECT_EQ(completions, 1) << c.duration;
        EXPECT_EQ(box.transform().position().x, end.x);
    }
}

TEST_F(TweensTest, ATweenStartedInAnUpdateIsPutOnItsStartThatFrameAndMovesFromTheNext) {
    auto& starter = box.addComponent<Starter>();
    world.stepFrames(3);
    box.transform().setLocalPosition({1, 0, 0});
    starter.onUpdate = [&] {
        tweens.moveAxis(box, Axis::X, 7, 0.5).setEase(Ease::Linear);
        // Something else moves the box later in the same frame; the tween reads its start at
        // phase 6, after that.
        box.transform().setLocalPosition({2, 0, 0});
    };
    world.stepFrames(1);
    // The 2 written after the tween was created wins over the 1 from before, because creating a
    // tween does not read the start value.
    EXPECT_EQ(x(), 2.0f);
    EXPECT_TRUE(tweens.isTweening(box));
    world.stepFrames(1);
    // From 2 to 7 is 5 units over 30 frames, so the first moving frame adds 5/30.
    EXPECT_NEAR(x(), 2 + 5.0f / 30, 1e-5f);
    // Makes 29 moving frames, at 2 + 29 * 5/30, about 6.83. The frame that only set the start does
    // not count towards the 30.
    world.stepFrames(28);
    EXPECT_LT(x(), 7.0f);
    world.stepFrames(1);
    EXPECT_EQ(x(), 7.0f);
}

TEST_F(TweensTest, ZeroAndBadDurationsLandOnTheFirstAdvance) {
    struct Case {
        double duration;
        int errorLines;
    };
    // Zero is a valid duration and logs nothing; negative, NaN and infinite ones log one error
    // each and then behave like zero.
    const Case cases[] = {{0.0, 0}, {-1.0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
                          {std::numeric_limits<double>::infinity(), 1}};
    float target = 10;
    for (const Case& c : cases) {
        world.log().clear();
        int completions = 0;
        tweens.moveAxis(box, Axis::X, target, c.duration).onComplete([&] { ++completions; });
        EXPECT_EQ(errors(), c.errorLines) << c.duration;
        if (c.errorLines) {
            EXPECT_TRUE(world.log().contains("Tween duration is not a time in seconds"));
        }
        world.stepFrames(1);
        EXPECT_EQ(x(), target) << c.duration;
        EXPECT_EQ(completions, 1) << c.duration;
        // Each case gets a new target, so a box left standing by the case before cannot pass for a
        // landing.
        target += 10;
    }
    // Started from an update: lands in that same frame.
    auto& starter = box.addComponent<Starter>();
    // A frame with no hook set, so the new component is already running when the hook is armed.
    world.stepFrames(1);
    starter.onUpdate = [&] { tweens.moveAxis(box, Axis::X, -4, 0); };
    world.stepFrames(1);
    EXPECT_EQ(x(), -4.0f);
}

// The frames split as 15 for the delay and 30 for the motion, 45 in all or 0.75 s. The steps below
// add up to that: 10 + 5 + 1 + 28 + 1.
TEST_F(TweensTest, ADelayWaitsThenReadsTheStartValueAndKeepsTheTotalTime) {
    int completions = 0;
    tweens.moveAxis(box, Axis::X, 9, 0.5).setDelay(0.25).setEase(Ease::Linear).onComplete([&] { ++completions; });
    world.stepFrames(10);
    EXPECT_EQ(x(), 0.0f);
    // A tween in its delay already counts as tweening its target, though it has written nothing
    // yet.
    EXPECT_TRUE(tweens.isTweening(box));
    // Moves the box during the delay, on frame 10 of 15. The tween must pick up this 3 and not the
    // 0 from when it was created.
    box.transform().setPosition({3, 0, 0});
    world.stepFrames(5);  // 0.25 s: begins from where the box stands now
    EXPECT_EQ(x(), 3.0f);
    world.stepFrames(1);
    // Six units from 3 to 9 over 30 frames give 0.2 on the first frame, so x is 3.2.
    EXPECT_NEAR(x(), 3 + 6.0f / 30, 1e-5f);
    world.stepFrames(28);
    EXPECT_EQ(completions, 0);
    world.stepFrames(1);  // 0.75 s
    EXPECT_EQ(x(), 9.0f);
    EXPECT_EQ(completions, 1);

    world.log().clear();
    // A negative delay is logged and then counts as none, so with a zero duration the box lands on
    // the very next frame.
    tweens.moveAxis(box, Axis::X, 1, 0).setDelay(-2);
    EXPECT_TRUE(world.log().contains("Tween delay is not a time in seconds"));
    world.stepFrames(1);
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweensTest, ScaledTweensFollowTheTimeScaleAndRealOnesIgnoreIt) {
    struct Case {
        double timeScale;
        int scaledFrames;  // for a 0.5 s tween; 0: never
    };
    // At scale 2 the 0.5 s pass in 0.25 s of real time, 15 frames; at 0.5 they take 1 s, 60
    // frames; at 0 no game time passes.
    const Case cases[] = {{1, 30}, {2, 15}, {0.5, 60}, {0, 0}};
    for (const Case& c : cases) {
        world.engine().time().timeScale = c.timeScale;
        GameObject& game = world.scene().createObject("Game");
        GameObject& menu = world.scene().createObject("Menu");
        int gameDone = 0, menuDone = 0;
        tweens.moveAxis(game, Axis::Y, 1, 0.5).onComplete([&] { ++gameDone; });
        tweens.moveAxis(menu, Axis::Y, 1, 0.5).setTimeKind(TimeKind::Real).onComplete([&] { ++menuDone; });
        for (int frame = 1; frame <= 60; ++frame) {
            world.stepFrames(1);
            // Checked on every frame, so completing early, late or twice would show, not just the
            // final count.
            EXPECT_EQ(menuDone, frame >= 30 ? 1 : 0) << c.timeScale << " frame " << frame;
            // A scaledFrames of 0 makes the condition false on every frame, which is how the
            // paused case expects no completion.
            EXPECT_EQ(gameDone, c.scaledFrames && frame >= c.scaledFrames ? 1 : 0) << c.timeScale << " frame " << frame;
        }
        EXPECT_EQ(menu.transform().position().y, 1.0f);
        if (c.timeScale == 0) {
            EXPECT_EQ(game.transform().position().y, 0.0f);
            // Unpausing lets it go on from where it stood.
            world.engine().time().timeScale = 1;
            // The paused tween has used up none of its time, so it needs the full 30 frames after
            // the clock runs again.
            world.stepFrames(30);
            EXPECT_EQ(game.transform().position().y, 1.0f);
            EXPECT_EQ(gameDone, 1);
        }
        // Both tweens have completed by now in every case, so no callback is left holding
        // references to this pass's counters.
        world.scene().destroy(game);
        world.scene().destroy(menu);
        world.stepFrames(1);
    }
}

TEST_F(TweensTest, CompletionsRunInStartOrderAndTheirNewTweensWaitForTheNextFrame) {
    GameObject& other = world.scene().createObject("Other");
    std::vector<std::string> order;
    // All three end after 12 frames, in the same frame, and run in the order they were started
    // even though their kinds differ. The first records x() to show that the end value is written
    // before the completion runs.
    tweens.moveAxis(box, Axis::X, 1, 0.2).onComplete([&] {
        order.push_back("a at " + std::to_string(x()));
        // A zero duration would land at the next advance, so it exposes whether tweens created in
        // a completion are advanced in the pass that is still running.
        tweens.moveAxis(other, Axis::X, 5, 0).onComplete([&] { order.push_back("chained"); });
    });
    tweens.floatTo(0, 1, 0.2, [](float) {}).onComplete([&] { order.push_back("b"); });
    tweens.delayedCall(0.2, [&] { order.push_back("c"); });
    world.stepFrames(12);
    EXPECT_EQ(order, (std::vector<std::string>{"a at 1.000000", "b", "c"}));
    // The chained tween exists but has not moved its target in the frame that created it.
    EXPECT_EQ(other.transform().position().x, 0.0f);
    EXPECT_TRUE(tweens.isTweening(other));
    world.stepFrames(1);
    EXPECT_EQ(other.transform().position().x, 5.0f);
    EXPECT_EQ(order.back(), "chained");
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensTest, KilledTweensStayWhereTheyAreAndNeverComplete) {
    int completions = 0;
    Tween t = tweens.moveAxis(box, Axis::X, 10, 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
    world.stepFrames(30);
    const float halfway = x();
    // 30 of 60 frames at linear speed cover half of the 10 units.
    EXPECT_NEAR(halfway, 5.0f, 1e-4f);
    // Killing by id through the manager also turns the handle dead, so a later kill through the
    // handle returns false.
    EXPECT_TRUE(tweens.kill(t.id()));
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(t.kill());  // a second time finds nothing
    world.stepFrames(60);
    EXPECT_EQ(x(), halfway);
    EXPECT_EQ(completions, 0);
    // A dead handle's options do nothing.
    t.setDelay(1).onComplete([&] { completions += 100; });
    world.stepFrames(1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, KillWithCompleteLandsAndCompletesOnce) {
    int completions = 0;
    // Still in its delay: it begins, lands and completes at once.
    Tween t = tweens.scale(box, {2, 3, 4}, 1).setDelay(5).onComplete([&] { ++completions; });
    // Three frames are 0.05 s, far inside the 5 s delay.
    world.stepFrames(3);
    // With true, the kill writes the end value and runs the completion before it returns, without
    // waiting for a frame.
    EXPECT_TRUE(t.kill(true));
    EXPECT_EQ(box.transform().localScale().y, 3.0f);
    EXPECT_EQ(completions, 1);
    // 400 frames are about 6.7 s, past the 6 s of delay and duration together, so a leftover tween
    // would have completed a second time.
    world.stepFrames(400);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensTest, KillTargetTakesTheObjectsTweensAndItsComponentsButNoOthers) {
    GameObject& other = world.scene().createObject("Other");
    Fill& fill = box.addComponent<Fill>();
    // Sits on box as well, despite its name. Two components of one type on one object show that
    // killing by component goes by instance and not by type.
    Fill& otherFill = box.addComponent<Fill>();
    int completions = 0;
    auto count = [&] { ++completions; };
    tweens.move(box, {1, 1, 0}, 1).onComplete(count);
    tweens.rotateTo(box, 90, 1).onComplete(count);
    tweens.tweenFloat(handleTo(fill), [](const Fill& f) { return f.amount; }, [](Fill& f, float v) { f.amount = v; }, 1, 1)
        .onComplete(count);
    tweens.tweenFloat(handleTo(otherFill), [](const Fill& f) { return f.amount; },
                      [](Fill& f, float v) { f.amount = v; }, 1, 1);
    tweens.move(other, {1, 1, 0}, 1);
    world.stepFrames(2);

    EXPECT_TRUE(tweens.isTweening(fill));
    // A component as target takes only its own tween; the object's transform tweens and the other
    // Fill go on.
    EXPECT_EQ(tweens.killTarget(fill), 1);
    EXPECT_FALSE(tweens.isTweening(fill));
    EXPECT_TRUE(tweens.isTweening(otherFill));
    EXPECT_TRUE(tweens.isTweening(box));

    EXPECT_EQ(tweens.killTarget(box), 3);  // two transform tweens and the other fill
    EXPECT_FALSE(tweens.isTweening(box));
    EXPECT_FALSE(tweens.isTweening(otherFill));
    EXPECT_TRUE(tweens.isTweening(other));
    // A move made on the object is also found through its transform component.
    EXPECT_TRUE(tweens.isTweening(other.transform()));
    // Runs past the 1 s durations, so any killed tween that was still alive would have completed,
    // while the other object's move lands.
    world.stepFrames(90);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.transform().position().x, 1.0f);
}

TEST_F(TweensTest, KillAllEndsEverythingWithoutCompletions) {
    int completions = 0;
    // All five drive the same axis of the same object. A new tween does not replace an older one,
    // so the count below is 5 plus the delayed call.
    for (int i = 0; i < 5; ++i) tweens.moveAxis(box, Axis::X, 1, 0.5).onComplete([&] { ++completions; });
    tweens.delayedCall(0.1, [&] { ++completions; });
    world.stepFrames(1);
    EXPECT_EQ(tweens.count(), 6);
    tweens.killAll();
    EXPECT_EQ(tweens.count(), 0);
    world.stepFrames(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, KillsFromInsideACompletionHoldForTheSameFrame) {
    GameObject& other = world.scene().createObject("Other");
    std::vector<std::string> ran;
    // Declared before the first tween because that tween's completion captures it by reference; it
    // gets its value later, before any frame runs.
    Tween second;
    tweens.moveAxis(box, Axis::X, 1, 0.1).onComplete([&] {
        ran.push_back("first");
        second.kill();
    });
    second = tweens.moveAxis(other, Axis::X, 1, 0.1).onComplete([&] { ran.push_back("second"); });
    tweens.delayedCall(0.1, [&] {
        ran.push_back("third");
        // All four were due on frame 6. This drops the fourth, whose completion has not had its
        // turn yet in this frame.
        tweens.killAll();
        // Started after the kill: stays.
        tweens.delayedCall(0, [&] { ran.push_back("after"); });
    });
    tweens.delayedCall(0.1, [&] { ran.push_back("fourth"); });
    // Six frames bring the 0.1 s tweens due, and two more give the call started after the kill
    // time to run.
    world.stepFrames(8);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "after"}));
}

TEST_F(TweensTest, ADestroyedTargetStopsItsTweensSilently) {
    GameObject& doomed = world.scene().createObject("Doomed");
    Fill& fill = box.addComponent<Fill>();
    int completions = 0;
    tweens.move(doomed, {5, 5, 5}, 0.5).onComplete([&] { ++completions; });
    tweens.tweenColor(handleTo(fill), [](const Fill& f) { return f.color; }, [](Fill& f, Color c) { f.color = c; },
                      Color{0, 0, 0, 0}, 0.5)
        .onComplete([&] { ++completions; });
    const Handle<GameObject> doomedHandle = handleTo(doomed);
    // 10 of 30 frames, so both targets die while their tweens are in motion.
    world.stepFrames(10);
    world.scene().destroy(doomed);
    // Only the component goes; its object stays, so the colour tween must notice the loss of its
    // own target.
    world.scene().destroy(fill);
    world.stepFrames(1);
    // The handle turns false only once the destruction has been carried out, which the step above
    // allows for.
    EXPECT_FALSE(doomedHandle);
    world.stepFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_EQ(errors(), 0);
    // Starting on a target already gone starts nothing.
    Tween none = tweens.tweenFloat(Handle<Fill>(), [](const Fill& f) { return f.amount; },
                                   [](Fill& f, float v) { f.amount = v; }, 1, 1);
    EXPECT_FALSE(none.active());
    EXPECT_EQ(errors(), 0);
}

TEST_F(TweensTest, AThrowingCallbackIsLoggedAndOnlyItsTweenDies) {
    GameObject& other = world.scene().createObject("Other");
    int calls = 0;
    std::vector<std::string> ran;
    tweens.floatTo(0, 1, 1, [&](float) {
        // The counter rises before the throw, so a setter called again after failing would push it
        // past 3.
        if (++calls == 3) throw std::runtime_error("setter broke");
    });
    // Throws as its last act, with the next completion due in the same frame: the failure must not
    // keep that one from running.
    tweens.moveAxis(box, Axis::X, 1, 0.2).onComplete([&] {
        ran.push_back("throws");
        throw std::runtime_error("completion broke");
    });
    tweens.moveAxis(other, Axis::X, 1, 0.2).onComplete([&] { ran.push_back("next"); });
    world.stepFrames(12);
    EXPECT_EQ(ran, (std::vector<std::string>{"throws", "next"}));
    EXPECT_EQ(calls, 3);
    // One error from the setter and one from the completion, each logged once.
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(world.log().contains("setter broke"));
    EXPECT_TRUE(world.log().contains("completion broke"));
    EXPECT_EQ(other.transform().position().x, 1.0f);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensTest, ComponentPropertiesAndRotationsLandExactly) {
    Fill& fill = box.addComponent<Fill>();
    fill.amount = 0.25f;
    const Color end{0.2f, 0.4f, 0.6f, 0.8f};
    tweens.tweenColor(handleTo(fill), [](const Fill& f) { return f.color; }, [](Fill& f, Color c) { f.color = c; },
                      end, 0.3)
        .setEase(Ease::Linear);
    // Relative makes 0.5 an amount to add: from 0.25 the tween ends at 0.75, not at 0.5.
    tweens.tweenFloat(handleTo(fill), [](const Fill& f) { return f.amount; }, [](Fill& f, float v) { f.amount = v; },
                      0.5f, 0.3)
        .setRelative();
    box.transform().setLocalEulerAngles({0, 0, 30});
    // Turns by 90 from the 30 set above and ends at 120. It shares the rotation with the next
    // tween, which goes to an absolute 45 on X; each must write its own axis only.
    tweens.rotateBy(box, 90, 0.3).setEase(Ease::InOutSine);
    tweens.rotateTo(box, 45, 0.3, Axis::X);
    // 9 of 18 frames, exactly half of the 0.3 s.
    world.stepFrames(9);
    EXPECT_NEAR(fill.color.r, 0.6f, 1e-5f);         // halfway from white, linear
    // OutQuad at 0.5 gives 0.75, and 0.75 of the 0.5 to be added is 0.375.
    EXPECT_NEAR(fill.amount, 0.25f + 0.375f, 1e-5f);  // the default OutQuad is 3/4 there by half time
    world.stepFrames(9);
    EXPECT_EQ(fill.color.r, end.r);
    EXPECT_EQ(fill.color.g, end.g);
    EXPECT_EQ(fill.color.b, end.b);
    EXPECT_EQ(fill.color.a, end.a);
    EXPECT_EQ(fill.amount, 0.75f);
    EXPECT_EQ(box.transform().localEulerAngles().z, 120.0f);
    EXPECT_EQ(box.transform().localEulerAngles().x, 45.0f);
    EXPECT_EQ(box.transform().localEulerAngles().y, 0.0f);
}

TEST_F(TweensTest, LocalMovesOfAChildLeaveTheParentAlone) {
    // The parent has neither rotation nor scale here, so the child's world position is the
    // parent's position plus its local one.
    GameObject& child = world.scene().createObject("Child", &box);
    box.transform().setPosition({10, 0, 0});
    tweens.moveLocal(child, {1, 2, 0}, 0.2);
    world.stepFrames(12);
    EXPECT_EQ(child.transform().localPosition().x, 1.0f);
    // One axis leaves the others free for other code meanwhile.
    tweens.moveLocalAxis(child, Axis::Z, -1, 0.2);
    world.stepFrames(6);
    // Writes x and y in the middle of the Z tween and passes z through unchanged. A tween that
    // wrote all three axes would undo the 7.
    child.transform().setLocalPosition({1, 7, child.transform().localPosition().z});
    world.stepFrames(6);
    EXPECT_EQ(child.transform().localPosition().z, -1.0f);
    EXPECT_EQ(child.transform().localPosition().y, 7.0f);
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5f);
    EXPECT_EQ(box.transform().position().x, 10.0f);
    // A world move of the child ends at that world point.
    tweens.move(child, {4, 4, 0}, 0.2);
    world.stepFrames(12);
    EXPECT_NEAR(child.transform().position().x, 4.0f, 1e-5f);
    // World 4 under a parent at 10 leaves a local x of -6.
    EXPECT_NEAR(child.transform().localPosition().x, -6.0f, 1e-5f);
}

TEST_F(TweensTest, YoyoLoopsComeBackAndCompleteOnceEndlessOnesNever) {
    int completions = 0;
    // Two loops of the Yoyo kind are one way out and one way back, 15 frames each, so the box ends
    // on its start after 30 frames.
    tweens.moveAxis(box, Axis::X, 4, 0.25).setLoops(2, LoopKind::Yoyo).setEase(Ease::Linear).onComplete([&] {
        ++completions;
    });
    world.stepFrames(15);
    // The turning point is hit exactly, with no frame skipping over the 4.
    EXPECT_EQ(x(), 4.0f);
    world.stepFrames(14);
    EXPECT_GT(x(), 0.0f);
    world.stepFrames(1);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_EQ(completions, 1);

    float seen = 0;
    tweens.floatTo(0, 1, 0.1, [&](float v) { seen = v; }).setLoops(-1).onComplete([&] { ++completions; });
    // 600 frames are 10 s, a hundred passes of 0.1 s. The completion count stays at the 1 left by
    // the yoyo tween.
    world.stepFrames(600);
    EXPECT_EQ(tweens.count(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(seen, 0.0f);
    EXPECT_LE(seen, 1.0f);
}

}  // namespace
}  // namespace platform
