// The cost of one engine frame: an idle scene, and a busy one with tweens and waiting routines;
// and of asking whether the game rests.
#include <benchmark/benchmark.h>

#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace {

using namespace platform;

class Idle : public Behaviour {};

class Waiter : public Behaviour {};

// A board-sized scene: 16 tubes of a few parts each, a canvas of 60 widgets, nothing moving.
void buildIdleScene(Engine& engine) {
    Scene& scene = engine.scene();
    GameObject& board = scene.createObject("Board");
    for (int t = 0; t < 16; ++t) {
        GameObject& tube = scene.createObject("Tube", &board);
        tube.addComponent<Idle>();
        for (int p = 0; p < 4; ++p) scene.createObject("Portion", &tube);
    }
    GameObject& canvas = scene.createObject("Canvas");
    for (int w = 0; w < 60; ++w) scene.createObject("Widget", &canvas).addComponent<Idle>();
}

Routine waitForever(const bool& done) {
    while (!done) co_await seconds(0.5);
}

// The idle scene plus 100 routines waiting until `done`.
void buildBusyScene(Engine& engine, const bool& done) {
    buildIdleScene(engine);
    GameObject& host = engine.scene().createObject("Waiters");
    for (int i = 0; i < 100; ++i) host.addComponent<Waiter>().startRoutine(waitForever(done));
}

void BM_IdleFrame(benchmark::State& state) {
    Engine engine;
    engine.log().setEchoToStderr(false);
    buildIdleScene(engine);
    engine.step();
    for (auto _ : state) engine.step();
}
BENCHMARK(BM_IdleFrame);

void BM_BusyFrame(benchmark::State& state) {
    Engine engine;
    engine.log().setEchoToStderr(false);
    bool done = false;
    buildBusyScene(engine, done);
    engine.step();
    for (auto _ : state) engine.step();
    done = true;
}
BENCHMARK(BM_BusyFrame);

// The busy frame plus 1,000 tweens that never end: 500 pieces each moving and turning.
void BM_TweenFrame(benchmark::State& state) {
    Engine engine;
    engine.log().setEchoToStderr(false);
    bool done = false;
    buildBusyScene(engine, done);
    GameObject& pieces = engine.scene().createObject("Pieces");
    Tweens& tweens = engine.tweens();
    for (int i = 0; i < 500; ++i) {
        GameObject& piece = engine.scene().createObject("Piece", &pieces);
        tweens.move(piece, {static_cast<float>(i % 7), 3, 0}, 0.75 + i % 5 * 0.1).setLoops(-1, LoopKind::Yoyo);
        tweens.rotateBy(piece, 360, 1.5).setEase(Ease::Linear).setLoops(-1);
    }
    engine.step();
    for (auto _ : state) engine.step();
    state.counters["tweens"] = tweens.count();
    done = true;
}
BENCHMARK(BM_TweenFrame);

// The window asks this every frame: the busy scene at rest (100 routines waiting for seconds),
// the answer walking every routine to find the earliest wake.
void BM_RestQuery(benchmark::State& state) {
    Engine engine;
    engine.log().setEchoToStderr(false);
    bool done = false;
    buildBusyScene(engine, done);
    engine.step();
    for (auto _ : state) benchmark::DoNotOptimize(engine.restState());
    done = true;
}
BENCHMARK(BM_RestQuery);

}  // namespace

BENCHMARK_MAIN();
