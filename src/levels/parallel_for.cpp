// Work spread over threads.
#include "levels/parallel_for.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace levels {

void parallelFor(int count, int threads, const std::function<void(int)>& work, const std::atomic<bool>* stop) {
    std::atomic<int> next{0};
    const auto run = [&] {
        // fetch_add hands each index to one thread, whichever is free, so uneven work balances
        // itself and `work` has to stand concurrent calls.
        for (int i; (i = next.fetch_add(1)) < count;) {
            if (stop && stop->load()) return;
            work(i);
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; the max keeps one thread.
    const int pool = threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<std::thread> others;
    for (int t = 1; t < pool; ++t) others.emplace_back(run);
    run();
    for (std::thread& t : others) t.join();
}

}  // namespace levels
