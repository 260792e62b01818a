// `watersort-levels check` on a plain board file of many boards (one in ten broken), the whole
// command: reading the file, building the boards and the checker's frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/commands.h"

namespace {

// Boards of 6 colours and 8 tubes, scrambled; every tenth has a colour five times.
std::string writeBoards(int count) {
    const std::string path = "/tmp/watersort_check_bench_" + std::to_string(count) + ".json";
    std::mt19937 rng(99);
    std::ofstream out(path);
    out << "{\"levels\": [";
    for (int b = 0; b < count; ++b) {
        std::vector<int> portions;
        for (int c = 1; c <= 6; ++c) portions.insert(portions.end(), 4, c);
        std::shuffle(portions.begin(), portions.end(), rng);
        if (b % 10 == 9) portions[0] = portions[1] == 1 ? 2 : 1;
        out << (b ? "," : "") << "\n{\"name\": \"Board " << b << "\", \"tubes\": [";
        for (int t = 0; t < 6; ++t) {
            out << (t ? "," : "") << "[";
            for (int i = 0; i < 4; ++i) out << (i ? "," : "") << portions[static_cast<size_t>(t * 4 + i)];
            out << "]";
        }
        out << ",[],[]]}";
    }
    out << "]}\n";
    return path;
}

void BM_Check(benchmark::State& state) {
    const std::string path = writeBoards(static_cast<int>(state.range(0)));
    tools::Command check = tools::checkCommand();
    int status = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        status = check.run({path}, out, err);
    }
    state.counters["exit"] = status;
    state.counters["boards/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    std::remove(path.c_str());
}
BENCHMARK(BM_Check)->Arg(1'000)->Arg(8'000)->Arg(64'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
