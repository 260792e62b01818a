// The test world drives taps like a player: the press lands in one frame, the release in the next.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace platform {
namespace {

// Starts a routine from the tap, the way the board does.
class TapCarrier : public Behaviour {
public:
    std::vector<std::string>* trace = nullptr;
    void update() override {
        if (!engine().input().pointerPressedThisFrame()) return;
        trace->push_back("tap");
        startRoutine(carry());
        trace->push_back("tap returns");
    }
    Routine carry() {
        trace->push_back("carry first step");
        co_await nextFrame();
        trace->push_back("carry next frame");
    }
};

TEST(TestWorldTest, ARoutineStartedByATapRunsItsFirstStepBeforeTheTapHandlerReturns) {
    std::vector<std::string> trace;
    testing::TestWorld world;
    auto& carrier = world.scene().createObject("board").addComponent<TapCarrier>();
    carrier.trace = &trace;
    world.stepFrames();
    world.tapScreen({100, 200});
    EXPECT_EQ(trace, (std::vector<std::string>{"tap", "carry first step", "tap returns", "carry next frame"}));
}

TEST(TestWorldTest, AdvanceSecondsStepsWholeFrames) {
    testing::TestWorld world;
    world.advanceSeconds(1.0);
    EXPECT_EQ(world.engine().time().frameCount, 60);
    EXPECT_NEAR(world.engine().time().time, 1.0, 1e-9);
}

}  // namespace
}  // namespace platform
