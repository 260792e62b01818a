// One frame as the player sees it: the engine's update and the software renderer's drawing of a
// 540 x 1170 frame, for a 16-tube board at rest and with four pours running. The budget at the
// game's 150 frames a second is 6.7 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "frontend/sdl/offscreen.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/board_world.h"

namespace {

using board::testing::BoardWorld;

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

// 16 tubes of 14 colours: four senders with a run of three over one other colour, their four
// empty receivers, and eight mixed tubes standing by.
board::ColorWaterLevel sixteenTubes() {
    std::vector<std::vector<int>> tubes;
    for (int i = 0; i < 4; ++i) tubes.push_back({i + 5, i + 1, i + 1, i + 1});
    for (int i = 0; i < 4; ++i) tubes.emplace_back();
    for (int i = 0; i < 8; ++i) tubes.push_back({9 + i % 6, 1 + i % 4, 9 + (i + 2) % 6, 5 + i % 4});
    return board::testing::preset(tubes, 14, 100);
}

struct RenderWorld {
    RenderWorld() {
        world.setScreenSize(kWidth, kHeight);
        board::GameManager::currMode = board::CurrMode::Timed;
        world.play(sixteenTubes());
        renderer.capture(world.engine());  // warm the caches
    }
    void startPours() {
        for (int i = 0; i < 4; ++i) {
            world.tube(i).ClickedOnTube();
            world.tube(4 + i).ClickedOnTube();
        }
        world.stepFrames(30);  // carried over, tilted and pouring
    }
    bool pouring() {
        for (int i = 0; i < 4; ++i)
            if (!world.tube(i).isSendingStart) return false;
        return true;
    }
    BoardWorld world;
    frontend::OffscreenRenderer renderer{kWidth, kHeight, world.engine().log()};
};

void BM_FrameAtRest(benchmark::State& state) {
    RenderWorld r;
    for (auto _ : state) {
        r.world.engine().step();
        r.renderer.draw(r.world.engine());
    }
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMillisecond);

// The two layers apart, to see where a frame goes.
void BM_WorldLayerAtRest(benchmark::State& state) {
    RenderWorld r;
    r.world.scene().find("Canvas")->setActive(false);
    for (auto _ : state) r.renderer.draw(r.world.engine());
}
BENCHMARK(BM_WorldLayerAtRest)->Unit(benchmark::kMillisecond);

void BM_InterfaceLayer(benchmark::State& state) {
    RenderWorld r;
    r.world.board()->gameObject().setActive(false);
    r.world.scene().find("Background")->setActive(false);
    for (auto _ : state) r.renderer.draw(r.world.engine());
}
BENCHMARK(BM_InterfaceLayer)->Unit(benchmark::kMillisecond);

void BM_FrameWithFourPours(benchmark::State& state) {
    RenderWorld r;
    r.startPours();
    for (auto _ : state) {
        if (!r.pouring()) {
            state.PauseTiming();
            r.world.play(sixteenTubes());
            r.startPours();
            state.ResumeTiming();
        }
        r.world.engine().step();
        r.renderer.draw(r.world.engine());
    }
}
BENCHMARK(BM_FrameWithFourPours)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
