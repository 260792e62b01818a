// The board's costs: one frame of a full board with eight pours in flight, and one hint search
// on the largest board. The board is built and played through the board's test world.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/colors.h"
#include "support/board_dealer.h"
#include "support/board_world.h"

namespace {

using board::GameManager;
using board::TubeController;
using board::testing::BoardWorld;

constexpr int kPairs = 8;

// 16 tubes: eight senders of three portions on one more, eight empty receivers.
board::ColorWaterLevel eightPourBoard() {
    std::vector<std::vector<int>> tubes;
    for (int i = 0; i < kPairs; ++i) tubes.push_back({2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 1});
    for (int i = 0; i < kPairs; ++i) tubes.emplace_back();
    return board::testing::preset(tubes, kPairs, 100);
}

// A fresh board with all eight pours started in the same frame, through the tubes' tap rules.
void startEightPours(BoardWorld& world, const board::ColorWaterLevel& level) {
    GameManager::currMode = board::CurrMode::Timed;
    world.play(level);
    for (int i = 0; i < kPairs; ++i) {
        world.tube(i).ClickedOnTube();
        world.tube(kPairs + i).ClickedOnTube();
    }
}

int sendersInFlight(BoardWorld& world) {
    int sending = 0;
    for (const TubeController* tube : world.tubes()) sending += tube->isSendingStart ? 1 : 0;
    return sending;
}

void BM_FrameWithEightPours(benchmark::State& state) {
    BoardWorld world;
    const board::ColorWaterLevel level = eightPourBoard();
    // The frames during which all eight stay in flight; the board is dealt again after them.
    startEightPours(world, level);
    if (sendersInFlight(world) != kPairs) {
        state.SkipWithError("the eight pours did not start");
        return;
    }
    int window = 0;
    while (sendersInFlight(world) == kPairs && window < 10000) {
        world.engine().step();
        ++window;
    }
    window -= 1;
    startEightPours(world, level);
    int frames = 0;
    for (auto _ : state) {
        if (frames == window) {
            state.PauseTiming();
            startEightPours(world, level);
            frames = 0;
            state.ResumeTiming();
        }
        world.engine().step();
        ++frames;
    }
    state.counters["tubes"] = static_cast<double>(world.tubes().size());
    state.counters["framesPerPour"] = window;
}
BENCHMARK(BM_FrameWithEightPours);

// 20 tubes: all eighteen colours dealt into eighteen tubes, two empty.
board::ColorWaterLevel largestBoard() {
    std::mt19937 rng(5);
    return board::testing::preset(board::testing::dealTubes(rng, board::kColorCount), board::kColorCount, 100);
}

void BM_HintSearch(benchmark::State& state) {
    BoardWorld world;
    world.play(largestBoard());
    flow::UIManager& ui = world.ui();
    ui.GetHintMove(false);
    if (ui.availableMoves.empty()) {
        state.SkipWithError("the board has no move to find");
        return;
    }
    for (auto _ : state) {
        ui.GetHintMove(false);
        benchmark::DoNotOptimize(ui.availableMoves.data());
    }
    state.counters["tubes"] = static_cast<double>(world.tubes().size());
    state.counters["moves"] = static_cast<double>(ui.availableMoves.size());
}
BENCHMARK(BM_HintSearch);

}  // namespace

BENCHMARK_MAIN();
