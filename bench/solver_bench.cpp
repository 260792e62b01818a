// The exact solver on real published levels and on random boards of 12 and 14 colours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "board/content_files.h"
#include "levels/exact_solver.h"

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
