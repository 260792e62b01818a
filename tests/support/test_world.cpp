// The test world's set-up and its player-like drivers.
#include "support/test_world.h"

#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/services/random.h"
#include "platform/storage/player_data.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_driver.h"

namespace platform::testing {

// Builds the engine first, then puts fakes in place of its services. The raw pointers kept for
// clock, audio and services are only views: ownership goes to the engine, so they are valid only
// while engine_ lives.
TestWorld::TestWorld(std::uint64_t seed) : engine_(std::make_unique<Engine>()) {
    engine_->log().setEchoToStderr(false);
    sink_ = std::make_unique<CapturingSink>(engine_->log());
    auto clock = std::make_unique<FakeClock>();
    clock_ = clock.get();
    engine_->useClock(std::move(clock));
    auto audio = std::make_unique<HeadlessAudio>();
    audio_ = audio.get();
    engine_->useAudio(std::move(audio));
    auto services = std::make_shared<HeadlessServices>();
    services_ = services.get();
    engine_->useServices(services->services(), services);
    // The default seed is fixed, so two worlds made without one draw the same random numbers.
    engine_->random().seed(seed);
    engine_->usePlayerData(memoryPlayerData());
}

TestWorld::~TestWorld() {
    // The objects' tear-down may still log, so it runs while the sink listens; the sink then
    // leaves the log before the engine that owns the log goes.
    engine_->scene().clear();
    sink_.reset();
    engine_.reset();
}

void TestWorld::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step();
}

void TestWorld::advanceSeconds(double seconds) {
    const double step = engine_->time().fixedStep;
    // Rounds up, so at least the time asked for passes. The epsilon keeps a quotient that
    // floating-point error leaves a hair above a whole number from costing an extra frame.
    const int frames = static_cast<int>(std::ceil(seconds / step - kTimeEpsilon));
    stepFrames(frames);
}

void TestWorld::tapScreen(Vec2 screenPoint) { pointer().tapScreen(screenPoint); }

void TestWorld::tapWorld(Vec2 worldPoint) {
    if (!pointer().tapWorld(worldPoint))
        engine_->log().error("No main camera to tap through=>" + std::string(Camera::kMainTag));
}

void TestWorld::setScreenSize(float width, float height) {
    engine_->input().screen() = {width, height};
}

void TestWorld::pressKey(Key key) {
    // Both edges reach the input before the first of the two frames runs.
    engine_->input().keyDown(key);
    engine_->input().keyUp(key);
    stepFrames(2);
}

bool TestWorld::pressWidget(std::string_view name) {
    if (pointer().pressWidget(name)) return true;
    // The failure is logged as well as returned, so a test that ignores the result can still find
    // it through log().
    engine_->log().error("pressWidget: no active widget named " + std::string(name));
    return false;
}

void TestWorld::turnWheel(Vec2 screenPoint, Vec2 notches) { pointer().turnWheel(screenPoint, notches); }

bool TestWorld::turnWheelOver(std::string_view name, Vec2 notches) {
    if (pointer().turnWheelOver(name, notches)) return true;
    engine_->log().error("turnWheelOver: no active widget named " + std::string(name));
    return false;
}

// Made anew for each call; its callback steps this world's engine, so a gesture that spans frames
// runs the game meanwhile.
PointerDriver TestWorld::pointer() {
    return PointerDriver(*engine_, [this] { stepFrames(); });
}

}  // namespace platform::testing
