// A frame drawn again only where it changed looks exactly like the same frame drawn whole, and a
// frame at rest draws nothing.
#include "frontend/sdl/scene_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frontend/sdl/offscreen.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/board_world.h"

namespace frontend {
namespace {

using board::testing::BoardWorld;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

// Pixels that differ by more than a rounding: cached images are keyed by their fill in steps of
// 1/1024, so a bar filling up may be a level off from one painted afresh.
long differentPixels(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    long count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 6) {
                ++count;
                break;
            }
    return count;
}

TEST(SceneRenderer, FramesDrawnOnlyWhereTheyChangedMatchFramesDrawnWhole) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(board::testing::preset({{2, 1, 1, 1}, {1, 2, 2, 2}, {}, {}}, 2));
    OffscreenRenderer kept(kWidth, kHeight, world.engine().log());
    ASSERT_TRUE(kept.ok());
    kept.draw(world.engine());
    platform::GameObject* canvas = world.scene().find("Canvas");
    ASSERT_NE(canvas, nullptr);

    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
    };
    const Step steps[] = {
        {"lifted", [&] { world.tube(0).ClickedOnTube(); }, 12},
        {"pouring", [&] { world.tube(2).ClickedOnTube(); }, 30},
        {"poured", [] {}, 120},
        {"second pour", [&] { world.tube(1).ClickedOnTube(); world.tube(3).ClickedOnTube(); }, 40},
        {"interface hidden", [&] { canvas->setActive(false); }, 2},
        {"interface back", [&] { canvas->setActive(true); }, 200},
    };
    for (const Step& step : steps) {
        step.act();
        for (int i = 0; i < step.frames; ++i) {
            world.engine().step();
            kept.draw(world.engine());
        }
        const Image partial = kept.capture(world.engine());
        OffscreenRenderer fresh(kWidth, kHeight, world.engine().log());
        EXPECT_EQ(differentPixels(partial, fresh.capture(world.engine())), 0) << step.what;
    }
}

TEST(SceneRenderer, AFrameAtRestDrawsNothingAndAChangeDrawsLittle) {
    BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(board::testing::preset({{2, 1, 1, 1}, {1, 2, 2, 2}, {}, {}}, 2));
    OffscreenRenderer renderer(kWidth, kHeight, world.engine().log());
    renderer.draw(world.engine());
    EXPECT_EQ(renderer.redrawnPixels(), long{kWidth} * kHeight);
    for (int i = 0; i < 3; ++i) {
        world.engine().step();
        renderer.draw(world.engine());
    }
    EXPECT_EQ(renderer.redrawnPixels(), 0);
    world.tube(0).ClickedOnTube();
    world.engine().step();
    renderer.draw(world.engine());
    EXPECT_GT(renderer.redrawnPixels(), 0);
    EXPECT_LT(renderer.redrawnPixels(), long{kWidth} * kHeight / 3);
}

}  // namespace
}  // namespace frontend
