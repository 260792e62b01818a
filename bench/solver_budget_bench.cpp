// The solver's budgets on boards far larger than any level: the wall time against the time
// budget, and the states kept under the memory budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "levels/exact_solver.h"

namespace {

// `full` full tubes of 18 colours in random order plus two empty ones; asking for every full
// tube complete leaves the search far from done whatever the budget.
board::BoardContents bigBoard(int full) {
    std::mt19937 rng(777);
    std::vector<int> portions;
    for (int t = 0; t < full; ++t) portions.insert(portions.end(), 4, 1 + t % 18);
    std::shuffle(portions.begin(), portions.end(), rng);
    board::BoardContents b;
    for (int t = 0; t < full; ++t)
        b.push_back(*board::TubeContents::fromColors({portions.begin() + t * 4, portions.begin() + t * 4 + 4}));
    b.emplace_back();
    b.emplace_back();
    return b;
}

void report(benchmark::State& state, const levels::SolverResult& result, double budgetSeconds) {
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["unknown"] = result.status == levels::SolverResult::Status::Unknown;
    state.counters["seconds"] = result.seconds;
    if (budgetSeconds > 0) state.counters["overrun%"] = 100.0 * (result.seconds - budgetSeconds) / budgetSeconds;
}

// Tubes, budget in milliseconds.
void BM_TimeBudget(benchmark::State& state) {
    const auto start = bigBoard(static_cast<int>(state.range(0)) - 2);
    const double budget = static_cast<double>(state.range(1)) / 1000.0;
    levels::SolverResult result;
    for (auto _ : state)
        benchmark::DoNotOptimize(result = levels::solveExactly(start, static_cast<int>(start.size()) - 2,
                                                               {1'000'000'000, budget}));
    report(state, result, budget);
}
BENCHMARK(BM_TimeBudget)
    ->Args({40, 200})
    ->Args({100, 200})
    ->Args({500, 200})
    ->Args({500, 2000})
    ->Args({2000, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// `colors` full tubes of one colour each, shuffled, and `empty` empty tubes: an easy search,
// but its solution is written out across thousands of tubes.
board::BoardContents wideBoard(int colors, int empty) {
    std::mt19937 rng(778);
    std::vector<int> portions;
    for (int c = 1; c <= colors; ++c) portions.insert(portions.end(), 4, c);
    std::shuffle(portions.begin(), portions.end(), rng);
    board::BoardContents b;
    for (int t = 0; t < colors; ++t)
        b.push_back(*board::TubeContents::fromColors({portions.begin() + t * 4, portions.begin() + t * 4 + 4}));
    b.resize(b.size() + static_cast<std::size_t>(empty));
    return b;
}

// Colours, empty tubes; a one-second budget, as `watersort-levels solve --max-seconds 1`.
void BM_WideBoard(benchmark::State& state) {
    const auto start = wideBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    levels::SolverResult result;
    for (auto _ : state) benchmark::DoNotOptimize(result = levels::solveExactly(start, 0, {1'000'000'000, 1.0}));
    report(state, result, 1.0);
    state.counters["pours"] = result.fewestPours;
}
BENCHMARK(BM_WideBoard)
    ->Args({6, 2000})
    ->Args({24, 2000})
    ->Args({31, 3000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 10,002 tubes under the default budget (no time limit to speak of): the memory budget ends it.
void BM_MemoryBudget(benchmark::State& state) {
    const auto start = bigBoard(10'000);
    levels::SolverResult result;
    levels::SolverBudget budget;
    for (auto _ : state)
        benchmark::DoNotOptimize(result = levels::solveExactly(start, static_cast<int>(start.size()) - 2, budget));
    report(state, result, 0);
}
BENCHMARK(BM_MemoryBudget)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
