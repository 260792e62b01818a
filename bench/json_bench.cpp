// Parsing JSON objects of many keys: the game's parser against the plain ordered one it replaced,
// whose key lookups made an object's parse grow with the square of its keys.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/storage/json.h"

namespace {

std::string objectOf(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void report(benchmark::State& state, const std::string& text) {
    state.counters["keys"] = static_cast<double>(state.range(0));
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
}

void BM_ParseJson(benchmark::State& state) {
    const std::string text = objectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::parseJson(text));
    report(state, text);
}
BENCHMARK(BM_ParseJson)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// The parser before: nlohmann's own, on the same ordered object type.
void BM_PlainOrderedParse(benchmark::State& state) {
    const std::string text = objectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::Json::parse(text));
    report(state, text);
}
BENCHMARK(BM_PlainOrderedParse)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
