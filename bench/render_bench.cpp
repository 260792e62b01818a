// One frame as the player sees it: the engine's update and the software renderer's drawing of a
// 540 x 1170 frame, for a 16-tube board at rest and with four pours running. The budget at the
// game's 150 frames a second is 6.7 ms. Frames are drawn again only where they changed; the whole
// frame is measured too (a resize, a panel fading over everything), and the main menu. The *InWindow cases draw
// the same frames into a hidden window through whatever renderer SDL_RENDER_DRIVER names
// (opengl, opengles2, software), and *InGameWindow the game's own window as it opens on the display
// (a software canvas surface by default); without a display they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/key_glint.h"
#include "frontend/sdl/offscreen.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/window.h"
#include "board/board_content.h"
#include "board/level_records.h"
#include "board/player_keys.h"
#include "economy/theme_fit.h"
#include "platform/ui/panel_group.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/storage/pref_store.h"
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
    // `skin`: the tube skin picked before the game starts.
    explicit RenderWorld(int skin = 1) {
        world.setScreenSize(kWidth, kHeight);
        if (skin != 1) {
            world.engine().prefs().setIntList("PickedItemNum", {skin, 2});
            // Owned, or the game falls back to skin 1.
            world.engine().prefs().setInt("Tube" + std::to_string(skin), 0);
            world.restart();
        }
        board::GameManager::currMode = board::CurrMode::Timed;
        world.play(sixteenTubes());
        // WATERSORT_BENCH_THEME=n draws theme n (as the game sets it); else the first-run theme.
        if (const char* theme = std::getenv("WATERSORT_BENCH_THEME"))
            world.ui().gameObject().getComponent<economy::ThemeFit>()->SetBgTheme(std::atoi(theme));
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
    // The engine's frame; with `pours`, the board is dealt again (untimed) once the pours are done.
    void step(benchmark::State& state, bool pours) {
        if (pours && !pouring()) {
            state.PauseTiming();
            world.play(sixteenTubes());
            startPours();
            state.ResumeTiming();
        }
        world.engine().step();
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

void BM_WholeFrame(benchmark::State& state) {
    RenderWorld r;
    for (auto _ : state) {
        r.world.engine().step();
        r.renderer.invalidate();
        r.renderer.draw(r.world.engine());
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

// One tube lifted and put down again, over and over: a small change each frame.
void BM_FrameWithATubeLifted(benchmark::State& state) {
    RenderWorld r;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 20 == 0) r.world.tube(8).ClickedOnTube();
        r.world.engine().step();
        r.renderer.draw(r.world.engine());
    }
}
BENCHMARK(BM_FrameWithATubeLifted)->Unit(benchmark::kMillisecond);

void BM_FrameWithFourPours(benchmark::State& state) {
    RenderWorld r;
    r.startPours();
    double redrawn = 0;
    for (auto _ : state) {
        r.step(state, true);
        r.renderer.draw(r.world.engine());
        redrawn += static_cast<double>(r.renderer.redrawnPixels());
    }
    state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithFourPours)->Unit(benchmark::kMillisecond);

// The same in each of skins 2 to 36 (a foot, a stopper, an etching, a wall of many points, a glow,
// glints and a sheen a third of the time).
void BM_FrameWithFourPoursInSkin(benchmark::State& state) {
    RenderWorld r(static_cast<int>(state.range(0)));
    r.startPours();
    for (auto _ : state) {
        r.step(state, true);
        r.renderer.draw(r.world.engine());
    }
}
BENCHMARK(BM_FrameWithFourPoursInSkin)->DenseRange(2, 36)->Unit(benchmark::kMillisecond);

// The rarest skins' worst frames: four pours while every glint and the sheen are lit (the frames
// between glints are left out, untimed).
void BM_FrameWithFourPoursInSkinWhileGlinting(benchmark::State& state) {
    RenderWorld r(static_cast<int>(state.range(0)));
    r.startPours();
    const auto glinting = [&] {
        return assets::KeyGlint::phaseAt(r.world.engine().time().realtimeSinceStartup()) < assets::KeyGlint::kPulse;
    };
    double redrawn = 0;
    for (auto _ : state) {
        if (!glinting()) {
            state.PauseTiming();
            while (!glinting()) r.world.engine().step();
            r.renderer.draw(r.world.engine());
            state.ResumeTiming();
        }
        r.step(state, true);
        r.renderer.draw(r.world.engine());
        redrawn += static_cast<double>(r.renderer.redrawnPixels());
    }
    state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithFourPoursInSkinWhileGlinting)->DenseRange(29, 36)->Unit(benchmark::kMillisecond);

// The main menu over the board, faded in and at rest; then drawn whole each frame.
void menuFrames(benchmark::State& state, bool whole) {
    BoardWorld world(true);
    world.setScreenSize(kWidth, kHeight);
    board::keys::PrivacyAccepted().set(world.engine().prefs(), 1);
    if (!world.ui().showMainMenu() ||
        !world.stepUntil([&] { return world.ui().mainPanel->alpha == 1.0f; }, 3.0)) {
        state.SkipWithError("no menu");
        return;
    }
    frontend::OffscreenRenderer renderer{kWidth, kHeight, world.engine().log()};
    renderer.draw(world.engine());
    for (auto _ : state) {
        world.engine().step();
        if (whole) renderer.invalidate();
        renderer.draw(world.engine());
    }
}
// The busiest frame of a run of frames (the engine's step and the drawing), as the iteration's time.
template <typename Frame>
void busiestOf(benchmark::State& state, int frames, Frame&& frame, frontend::OffscreenRenderer& renderer,
               BoardWorld& world) {
    const bool print = std::getenv("WATERSORT_BENCH_FRAMES") != nullptr;
    double busiest = 0;
    for (int i = 0; i < frames; ++i) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        frame();
        world.engine().step();
        const auto stepped = Clock::now();
        renderer.draw(world.engine());
        const auto done = Clock::now();
        busiest = std::max(busiest, std::chrono::duration<double>(done - start).count());
        if (print)
            std::fprintf(stderr, "frame %d: step %.3f ms, draw %.3f ms, %ld pixels drawn again\n", i,
                         std::chrono::duration<double, std::milli>(stepped - start).count(),
                         std::chrono::duration<double, std::milli>(done - stepped).count(), renderer.redrawnPixels());
    }
    state.SetIterationTime(busiest);
}

// A Classic win of three stars, from the last pour to the next level: the won panel opening, its
// stars popping, the chest bar filling and the multiplier swinging; the multiplier stopped and
// the claim pressed, the coins flying into the counter and the fade to the next level. The
// iteration's time is the busiest frame.
void BM_WonPanelBusiestFrame(benchmark::State& state) {
    for (auto _ : state) {
        BoardWorld world;
        world.setScreenSize(kWidth, kHeight);
        board::testing::setMode(board::CurrMode::Classic);
        board::GameManager::currLvlNum = 0;
        world.play(board::testing::fourPourLevel(4));
        for (const auto& [from, to] : {std::pair{0, 2}, {1, 3}, {1, 2}}) {
            world.settle();
            world.pour(from, to);
        }
        world.settle();
        // The game read the mode's book when it built its first level; so does the run.
        const auto book = world.engine().resources().load<board::PresetAsset>(board::presetPath("Classic", 1));
        frontend::OffscreenRenderer renderer{kWidth, kHeight, world.engine().log()};
        renderer.draw(world.engine());
        world.pour(0, 3);
        int frame = 0;
        busiestOf(state, 60 * 8, [&] {
            // The multiplier stopped once it swings, the claim pressed a little later.
            if (frame == 60 * 4) world.pressWidget("wpXRewardBtn");
            if (frame == 60 * 4 + 30) world.pressWidget("wpClaimBtn");
            ++frame;
        }, renderer, world);
    }
}
BENCHMARK(BM_WonPanelBusiestFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The menu fading in over the board, then the selection panels opening from it one after another:
// the modes, a mode's pages of levels and a page's grid.
void BM_MenuAndSelectionBusiestFrame(benchmark::State& state) {
    for (auto _ : state) {
        BoardWorld world(true);
        world.setScreenSize(kWidth, kHeight);
        board::keys::PrivacyAccepted().set(world.engine().prefs(), 1);
        frontend::OffscreenRenderer renderer{kWidth, kHeight, world.engine().log()};
        renderer.draw(world.engine());
        world.ui().showMainMenu();
        int frame = 0;
        busiestOf(state, 60 * 8, [&] {
            if (frame == 60 * 2) world.pressWidget("mmModesBtn");
            if (frame == 60 * 4) world.pressWidget("classicLvlBtn");
            if (frame == 60 * 6) world.pressWidget("SubLvlBtn");
            ++frame;
        }, renderer, world);
    }
}
BENCHMARK(BM_MenuAndSelectionBusiestFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MenuAtRest(benchmark::State& state) { menuFrames(state, false); }
BENCHMARK(BM_MenuAtRest)->Unit(benchmark::kMillisecond);
void BM_MenuDrawnWhole(benchmark::State& state) { menuFrames(state, true); }
BENCHMARK(BM_MenuDrawnWhole)->Unit(benchmark::kMillisecond);

// A hidden window of the same size and the renderer SDL picks for it.
struct WindowOutput {
    WindowOutput() {
        // As the game does: a software window draws on X's own framebuffer.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("render_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    }
    ~WindowOutput() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok(benchmark::State& state) {
        if (renderer) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer, &info);
            state.SetLabel(info.name);
            return true;
        }
        state.SkipWithError("no window (no display?)");
        return false;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void windowFrames(benchmark::State& state, bool pours) {
    WindowOutput out;
    if (!out.ok(state)) return;
    RenderWorld r;
    frontend::SceneRenderer scene(out.renderer, r.world.engine().log());
    if (pours) r.startPours();
    for (auto _ : state) {
        r.step(state, pours);
        scene.draw(r.world.engine());
        SDL_RenderPresent(out.renderer);
    }
}
// The game's own window as it opens on this display (software unless SDL_RENDER_DRIVER says
// otherwise): drawn straight into its canvas surface, then copied into the window's framebuffer.
void BM_FrameWithFourPoursInGameWindow(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    {
        RenderWorld r;
        std::unique_ptr<frontend::Window> window =
            frontend::Window::open("render_bench", kWidth, kHeight, r.world.engine().log());
        if (!window) {
            state.SkipWithError("no window");
        } else {
            const frontend::PixelRect canvas = window->view().canvas();
            r.world.setScreenSize(canvas.width, canvas.height);
            r.world.play(sixteenTubes());
            state.SetLabel(std::to_string(canvas.width) + " x " + std::to_string(canvas.height) +
                           (window->canvasSurface() ? " software canvas" : " renderer"));
            frontend::SceneRenderer scene(window->renderer(), r.world.engine().log());
            scene.setOutputSurface(window->canvasSurface());
            r.startPours();
            for (auto _ : state) {
                r.step(state, true);
                scene.draw(r.world.engine());
                window->present(&scene.changedRects());
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FrameWithFourPoursInGameWindow)->Unit(benchmark::kMillisecond);

void BM_FrameAtRestInWindow(benchmark::State& state) { windowFrames(state, false); }
BENCHMARK(BM_FrameAtRestInWindow)->Unit(benchmark::kMillisecond);
void BM_FrameWithFourPoursInWindow(benchmark::State& state) { windowFrames(state, true); }
BENCHMARK(BM_FrameWithFourPoursInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
