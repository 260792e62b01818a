// The exact solver on fixed boards of 16, 18 and 20 colours (some without a solution), on real
// published levels and on random boards of 8 to 14 colours.
//
// Goal on the fixed boards: at least 5 million stored boards a second and at most 64 bytes of
// heap per stored board. The heap is counted here, by replacing operator new, so the figure
// covers everything a solve allocates whatever the solver's own accounting says.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>

#include "board/content_files.h"
#include "levels/exact_solver.h"

namespace {

// Heap held now and the most held since the last reset.
std::size_t gLive = 0;
std::size_t gPeak = 0;

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    gLive += malloc_usable_size(p);
    gPeak = std::max(gPeak, gLive);
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (!p) return;
    gLive -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

board::BoardContents boardOf(const std::vector<std::vector<int>>& tubes) {
    board::BoardContents b;
    for (const auto& t : tubes) b.push_back(*board::TubeContents::fromColors(t));
    return b;
}

board::BoardContents randomBoard(std::mt19937& rng, int colors) {
    std::vector<int> portions;
    for (int c = 1; c <= colors; ++c) portions.insert(portions.end(), 4, c);
    std::shuffle(portions.begin(), portions.end(), rng);
    std::vector<std::vector<int>> tubes;
    for (int t = 0; t < colors; ++t) tubes.emplace_back(portions.begin() + t * 4, portions.begin() + t * 4 + 4);
    tubes.emplace_back();
    tubes.emplace_back();
    return boardOf(tubes);
}

// One solve: its time, its stored boards a second and its heap per stored board.
void report(benchmark::State& state, const levels::SolverResult& result, std::size_t heap) {
    state.counters["pours"] = result.fewestPours;
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["seconds"] = result.seconds;
    state.counters["states/s"] = result.seconds > 0 ? static_cast<double>(result.states) / result.seconds : 0;
    state.counters["bytes/state"] = result.states ? static_cast<double>(heap) / static_cast<double>(result.states) : 0;
}

// Board `index` of 40 dealt from seed 2026 with `colors` colours and two empty tubes: for each
// size the largest searches among them, one solved and one proven to have no solution.
void BM_FixedBoard(benchmark::State& state) {
    const int colors = static_cast<int>(state.range(0));
    const int index = static_cast<int>(state.range(1));
    std::mt19937 rng(2026);
    board::BoardContents start;
    for (int i = 0; i <= index; ++i) start = randomBoard(rng, colors);
    levels::SolverResult result;
    std::size_t heap = 0;
    for (auto _ : state) {
        gPeak = gLive;
        const std::size_t before = gLive;
        benchmark::DoNotOptimize(result = levels::solveExactly(start, 0, {50'000'000, 60}));
        heap = gPeak - before;
    }
    report(state, result, heap);
}
BENCHMARK(BM_FixedBoard)
    ->ArgNames({"colors", "board"})
    ->Args({16, 23})
    ->Args({16, 29})  // no solution
    ->Args({18, 22})
    ->Args({18, 27})  // no solution
    ->Args({20, 7})
    ->Args({20, 16})  // no solution
    ->Unit(benchmark::kMillisecond);

void BM_PublishedLevel(benchmark::State& state, std::vector<std::vector<int>> tubes) {
    const board::BoardContents start = boardOf(tubes);
    levels::SolverResult result;
    for (auto _ : state) benchmark::DoNotOptimize(result = levels::solveExactly(start));
    state.counters["pours"] = result.fewestPours;
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(result.states) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

// A fixed set of random boards, solved one after another; the time is per board.
void BM_RandomBoards(benchmark::State& state) {
    const int colors = static_cast<int>(state.range(0));
    std::mt19937 rng(12345);
    std::vector<board::BoardContents> boards;
    for (int i = 0; i < 20; ++i) boards.push_back(randomBoard(rng, colors));
    int unknown = 0, unsolvable = 0;
    double states = 0;
    size_t next = 0;
    for (auto _ : state) {
        const auto result = levels::solveExactly(boards[next++ % boards.size()], 0, {20'000'000, 30});
        unknown += result.status == levels::SolverResult::Status::Unknown;
        unsolvable += result.status == levels::SolverResult::Status::NoSolution;
        states += static_cast<double>(result.states);
    }
    state.counters["unknown"] = unknown;
    state.counters["unsolvable"] = unsolvable;
    state.counters["states/s"] = benchmark::Counter(states, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomBoards)->Arg(8)->Arg(10)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(20);

const int kRegistered = [] {
    std::string why;
    const auto json = board::readJsonFile(std::string(WATERSORT_FIXTURES_DIR) + "/public-boards.json", why);
    if (!json) return 0;
    for (const auto& level : (*json)["levels"])
        benchmark::RegisterBenchmark(("BM_PublishedLevel/" + level["name"].get<std::string>()).c_str(),
                                     BM_PublishedLevel, level["tubes"].get<std::vector<std::vector<int>>>())
            ->Unit(benchmark::kMillisecond);
    return 1;
}();

}  // namespace

BENCHMARK_MAIN();
