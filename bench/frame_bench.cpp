// The cost of one engine frame: an idle scene, and a busy one with tweens and waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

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
    buildIdleScene(engine);
    GameObject& host = engine.scene().createObject("Waiters");
    bool done = false;
    for (int i = 0; i < 100; ++i) host.addComponent<Waiter>().startRoutine(waitForever(done));
    engine.step();
    for (auto _ : state) engine.step();
    done = true;
}
BENCHMARK(BM_BusyFrame);

}  // namespace

BENCHMARK_MAIN();
