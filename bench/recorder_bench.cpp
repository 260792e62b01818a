// The headless recorders under millions of calls: time per call, and how much the resident size
// grew over the run (flat once the recorders keep only recent calls).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

#include "platform/services/audio.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace {

// Takes the second field of statm, which counts pages, and scales it by the page size: 2,560 pages
// of 4,096 bytes give 10 MB. If the file can't be opened or parsed, the result is 0.
double residentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

constexpr long kCalls = 6'000'000;

// The callable is a template parameter, so the compiler can inline it and little besides the
// recorder's own work is timed.
template <class Call>
void run(benchmark::State& state, Call call) {
    const double before = residentMegabytes();
    for (auto _ : state)
        for (long i = 0; i < kCalls; ++i) call(i);
    // Read while the caller's recorder is still alive, so whatever it has kept counts as growth.
    state.counters["grewMB"] = residentMegabytes() - before;
    // Inverting the rate gives time per call: with one iteration, 0.6 s over 6,000,000 calls is
    // 1e-7 s, or 100 ns.
    state.counters["ns/call"] = benchmark::Counter(static_cast<double>(kCalls) * state.iterations(),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert) ;
}

void BM_AudioOneShots(benchmark::State& state) {
    platform::HeadlessAudio audio;
    run(state, [&](long i) { audio.playOneShot(i % 2 ? "Pour" : "Tap Tube", 0.8f); });
    benchmark::DoNotOptimize(audio.oneShotCount("Pour"));
}

void BM_ServiceCalls(benchmark::State& state) {
    platform::HeadlessServices headless;
    platform::Services services = headless.services();
    // The remainder rotates through five services, so each gets 1,200,000 of the calls.
    run(state, [&](long i) {
        switch (i % 5) {
            case 0: services.ads.showInterstitial(); break;
            case 1: services.haptics.vibrate(30, -1); break;
            case 2: services.urls.openUrl("https://example.org/more-games"); break;
            case 3: services.share.shareText("I sorted level 12 in 20 pours", nullptr); break;
            default: services.review.requestReviewFlow(nullptr); break;
        }
    });
}

void BM_CapturedLog(benchmark::State& state) {
    platform::Log log;
    log.setEchoToStderr(false);
    // Declared after the log, so it is destroyed before it.
    platform::CapturingSink sink(log);
    run(state, [&](long) { log.info("Tube tapped while another one pours"); });
    benchmark::DoNotOptimize(sink.count("pours"));
}

// One iteration is already the full kCalls; fixing it stops the library from choosing its own
// repeat count.
BENCHMARK(BM_AudioOneShots)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ServiceCalls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CapturedLog)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
