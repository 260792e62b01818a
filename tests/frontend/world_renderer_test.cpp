// The world as drawn: pixels at points computed from the scene through the camera, on a board at
// rest and in the middle of a pour.
#include "frontend/sdl/world_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "board/colors.h"
#include "board/liquid_geometry.h"
#include "board/tube_data.h"
#include "frontend/sdl/offscreen.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/render/sprite_renderer.h"
#include "support/board_world.h"

namespace frontend {
namespace {

using board::testing::BoardWorld;
using board::testing::preset;
using platform::Color;
using platform::Vec2;

// Plays a fixed board and renders it offscreen twice, once just after the start and once during a
// pour. BoardWorld holds the engine and is advanced frame by frame; render captures the state it
// finds, so the picture depends on the steps taken before it. The world's screen must have the
// capture's size, because camera screen points are used as image positions.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

struct Rendered {
    Image image;
    const platform::Camera* camera = nullptr;

    std::array<std::uint8_t, 4> at(Vec2 world) const {
        const Vec2 s = camera->worldToScreen({world.x, world.y, 0});
        // Screen y counts up while image rows count down: y 0 reads row 1169, y 1169 reads row 0.
        return image.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
};

// Runs on across renders so saved names differ: DebugShots0.png, then DebugShots1.png.
int shot = 0;

Rendered render(BoardWorld& world) {
    OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    // EXPECT because ASSERT needs a function returning void; a failure is recorded and the capture
    // still runs.
    EXPECT_TRUE(offscreen.ok());
    Rendered out;
    out.image = offscreen.capture(world.engine());
    out.camera = platform::Camera::main(world.scene());
    if (const char* dir = std::getenv("WATERSORT_TEST_SHOTS")) offscreen.savePng(world.engine(), std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::to_string(shot++) + ".png");
    return out;
}

int distance(const std::array<std::uint8_t, 4>& pixel, Color c) {
    const auto channel = [](std::uint8_t p, float v) { return std::abs(int(p) - int(std::lround(v * 255))); };
    return std::max({channel(pixel[0], c.r), channel(pixel[1], c.g), channel(pixel[2], c.b)});
}

// The world height that encloses this many portions in the tube as it stands.
float heightAtPortions(const board::TubeData& data, float portions) {
    return board::liquidSurfaceY(data.shape, data.transform().localToWorld(), portions);
}

TEST(WorldRenderer, DebugShots) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(preset({{1, 2}, {4, 4, 1, 1}, {}, {2, 2, 4}}, 3));
    world.stepFrames(2);
    render(world);
    world.pour(1, 2);
    // Waits on the animator's state rather than a frame count, and ends the test if the state
    // never comes.
    ASSERT_TRUE(world.stepUntil([&] { return world.tube(1).data->anim->currentState() == "FullAnim"; }));
    world.stepFrames(10);
    const auto& s = *world.tube(1).data;
    printf("angle %f level %f surf %f\n", s.apparentAngle(), s.level, s.LiquidSurfaceY());
    render(world);
}

}  // namespace
}  // namespace frontend
