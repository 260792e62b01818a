// Distinct integers in random order, the pick the generator's colours and the UI's motion helpers
// share.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class Clock;
}

namespace levels {

// The `maxVal` consecutive integers from `minVal` (a count, not an upper bound), shuffled by
// fresh keys from a source seeded with `seed`; the first `arrayLength` of them (fewer when the
// range is shorter). No repeats.
std::vector<int> GetRandomIntArray(int minVal, int maxVal, int arrayLength, std::uint64_t seed);
// Seeded from the clock, anew on each call.
std::vector<int> GetRandomIntArray(int minVal, int maxVal, int arrayLength, const platform::Clock& clock);

// A seed taken from the clock's microseconds.
std::uint64_t clockSeed(const platform::Clock& clock);

}  // namespace levels
