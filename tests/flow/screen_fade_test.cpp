// The full-screen fade: covers, calls back once, uncovers, and keeps taps off the game meanwhile.
#include "flow/screen_fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "motion_world.h"
#include "platform/ui/canvas.h"

namespace flow {
namespace {

using testing::MotionWorld;

// The fader is built but not started. In that state it lies above the other canvases, so it must
// be fully transparent and must not catch taps, or the game below couldn't be played.
TEST(ScreenFade, BuildsATopMostTransparentFaderThatLetsTapsThrough) {
    MotionWorld world;
    ScreenFade fade(*world.runner);
    platform::GameObject& canvas = fade.build();
    EXPECT_EQ(canvas.name(), "FaderCanvas");
    EXPECT_EQ(canvas.getComponent<platform::Canvas>()->sortingOrder, 1000);
    ASSERT_NE(canvas.find("faderImage"), nullptr);
    EXPECT_EQ(fade.image()->color, (platform::Color{0, 0, 0, 0}));
    EXPECT_FALSE(fade.image()->raycastTarget);
    EXPECT_EQ(&fade.build(), &canvas) << "a second build keeps the first";
}

TEST(ScreenFade, CoversCallsBackOnceAndUncovers) {
    MotionWorld world;
    ScreenFade fade(*world.runner);
    std::vector<bool> calls;
    // -1 marks a callback that hasn't come, and would fail the frame check further down.
    int coveredAt = -1;
    const auto startFrame = world.engine().time().frameCount;
    fade.FadeInOutPanel([&](bool covered) {
        calls.push_back(covered);
        coveredAt = static_cast<int>(world.engine().time().frameCount - startFrame);
        EXPECT_EQ(fade.image()->color.a, 1.0f) << "the screen is covered at the callback";
    });
    EXPECT_TRUE(fade.running());
    EXPECT_TRUE(fade.image()->raycastTarget);
    // At 0.02 a frame, 25 frames give an alpha of about 0.5, halfway to covered. The wide range
    // leaves room for a frame more or less at the start.
    world.stepFrames(25);
    EXPECT_GT(fade.image()->color.a, 0.3f);
    EXPECT_LT(fade.image()->color.a, 0.7f);
    // Covering and uncovering take about 50 frames each, so 225 frames in total are ample, and a
    // second callback would have shown up by then.
    world.stepFrames(200);
    ASSERT_EQ(calls, std::vector<bool>{true});
    EXPECT_NEAR(coveredAt, 51, 2) << "about 1 / 0.02 frames to cover";
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(fade.image()->color.a, 0.0f);
    EXPECT_FALSE(fade.image()->raycastTarget);
}

TEST(ScreenFade, ATapDuringTheFadeReachesNothing) {
    MotionWorld world;
    world.setScreenSize(1125, 2436);
    int clicks = 0;
    // The button fills the whole screen, so the tap at (500, 500) would hit it if the fader let it
    // through.
    world.button("Under", {0, 0, 1125, 2436}, &clicks);
    ScreenFade fade(*world.runner);
    fade.FadeInOutPanel([](bool) {});
    // After five frames the alpha is only about 0.1. Taps must be stopped from the start of the
    // fade, not just once the screen is dark.
    world.stepFrames(5);
    world.tapScreen({500, 500});
    EXPECT_EQ(clicks, 0);
    world.stepFrames(200);
    ASSERT_FALSE(fade.running());
    world.tapScreen({500, 500});
    EXPECT_EQ(clicks, 1) << "the finished fader lets taps through";
}

TEST(ScreenFade, ASecondFadeWhileOneRunsIsRefusedAtOnce) {
    MotionWorld world;
    ScreenFade fade(*world.runner);
    int first = 0;
    std::vector<bool> second;
    fade.FadeInOutPanel([&](bool) { ++first; });
    world.stepFrames(10);
    fade.FadeInOutPanel([&](bool covered) { second.push_back(covered); });
    // The refusal arrives inside the call as false, with no frame stepped. A caller can thus tell
    // a refused fade from a covered screen, and the fade already running still makes its own
    // callback once.
    EXPECT_EQ(second, std::vector<bool>{false});
    world.stepFrames(200);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, std::vector<bool>{false});
}

// With a speed of zero or less the alpha would never reach 1 by steps. The whole fade is therefore
// done within the call, still passing through a covered screen for the callback.
TEST(ScreenFade, NoSpeedFadesWithinTheCall) {
    for (float speed : {0.0f, -1.0f}) {
        MotionWorld world;
        ScreenFade fade(*world.runner);
        fade.fadeSpeed = speed;
        std::vector<bool> calls;
        fade.FadeInOutPanel([&](bool covered) {
            calls.push_back(covered);
            EXPECT_EQ(fade.image()->color.a, 1.0f);
        });
        EXPECT_EQ(calls, std::vector<bool>{true}) << speed;
        EXPECT_FALSE(fade.running());
        EXPECT_EQ(fade.image()->color.a, 0.0f);
        EXPECT_FALSE(fade.image()->raycastTarget);
    }
}

TEST(ScreenFade, AFadeWhoseOwnerGoesLeavesTheScreenUncovered) {
    MotionWorld world;
    ScreenFade fade(*world.runner);
    fade.build();
    fade.FadeInOutPanel([](bool) {});
    world.stepFrames(10);
    // The runner's object carries the running fade. Destroying it about 0.2 into the cover must
    // not leave a half-dark screen that swallows taps, so the fader is reset although its steps
    // have stopped.
    world.scene().destroy(world.runner->gameObject());
    world.stepFrames(2);
    EXPECT_FALSE(fade.running());
    EXPECT_EQ(fade.image()->color.a, 0.0f);
    EXPECT_FALSE(fade.image()->raycastTarget);
}

}  // namespace
}  // namespace flow
