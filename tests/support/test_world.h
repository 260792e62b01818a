// The test world: a fresh engine with in-memory player data, a fake clock, a seeded random source,
// recorded audio and services and a captured log, driven frame by frame like a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/services/ads.h"
#include "platform/services/audio.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/pointer_driver.h"

namespace platform::testing {

class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 20261223);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    FakeClock& clock() { return *clock_; }
    HeadlessAudio& audio() { return *audio_; }
    HeadlessServices& services() { return *services_; }
    int interstitials() { return services_->ads.count(AdCallKind::ShowInterstitial); }
    // Every line logged since the world was made (or the log was cleared).
    CapturingSink& log() { return *sink_; }

    // Frames of the fixed step.
    void stepFrames(int frames = 1);
    // As many fixed steps as it takes for `seconds` of real time to pass.
    void advanceSeconds(double seconds);

    // A tap at a screen point (pixels, origin bottom-left): down in one frame, up in the next.
    void tapScreen(Vec2 screenPoint);
    // A tap at a world point, through the main camera; without one it is logged and nothing happens.
    void tapWorld(Vec2 worldPoint);
    void setScreenSize(float width, float height);
    // A tap at the centre of the first active widget of that name on any canvas (topmost canvas
    // first), in screen pixels, so it goes through the canvas ray cast like a finger. False, with
    // a log line, when no such widget is found.
    bool pressWidget(std::string_view name);
    // A press at `from` dragged to `to` over `steps` frames and released (pixels).
    void dragScreen(Vec2 from, Vec2 to, int steps = 8) { pointer().dragScreen(from, to, steps); }
    // A wheel turn at a screen point (one frame); notches as Input takes them (y > 0 away from
    // the player, which scrolls back towards the top).
    void turnWheel(Vec2 screenPoint, Vec2 notches);
    // The same over the centre of the first active widget of that name; false, with a log line,
    // when there is none.
    bool turnWheelOver(std::string_view name, Vec2 notches);
    // A key pressed and released, as a player does (two frames).
    void pressKey(Key key);

private:
    // Taps through the same paths as the app's automation, a frame at a time.
    PointerDriver pointer();

    std::unique_ptr<Engine> engine_;
    FakeClock* clock_ = nullptr;
    HeadlessAudio* audio_ = nullptr;
    HeadlessServices* services_ = nullptr;
    std::unique_ptr<CapturingSink> sink_;
};

}  // namespace platform::testing
