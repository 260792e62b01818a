// Work spread over threads: every index once, on a fixed number of threads or one per core.
#pragma once

#include <atomic>
#include <functional>

namespace levels {

// Calls `work(i)` for every i in [0, count), each once, on `threads` threads (0: one per core;
// the caller's thread is one of them). Indices not yet started are skipped once `stop` is set.
void parallelFor(int count, int threads, const std::function<void(int)>& work, const std::atomic<bool>* stop = nullptr);

}  // namespace levels
