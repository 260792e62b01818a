/*
 * Gives each integer of the range a random 64-bit key, sorts the pairs by key and keeps the front
 * ones, so equal seeds give equal picks. The clock overload only supplies the seed.
 */
#include "levels/random_int_array.h"

#include <algorithm>
#include <utility>

#include "platform/services/clock.h"
#include "platform/services/random.h"

namespace levels {

std::vector<int> GetRandomIntArray(int minVal, int maxVal, int arrayLength, std::uint64_t seed) {
    platform::Random random(seed);
    std::vector<std::pair<std::uint64_t, int>> keyed;
    // A negative count would turn into a huge size here, so it is clamped; the loop then adds
    // nothing and the result is empty.
    keyed.reserve(static_cast<size_t>(std::max(maxVal, 0)));
    for (int i = 0; i < maxVal; ++i) keyed.emplace_back(random.next(), minVal + i);
    // Ties of 64-bit keys are all but impossible; the value breaks them so the order is total.
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> result;
    for (size_t i = 0; i < keyed.size() && static_cast<int>(i) < arrayLength; ++i) result.push_back(keyed[i].second);
    return result;
}

std::vector<int> GetRandomIntArray(int minVal, int maxVal, int arrayLength, const platform::Clock& clock) {
    return GetRandomIntArray(minVal, maxVal, arrayLength, clockSeed(clock));
}

std::uint64_t clockSeed(const platform::Clock& clock) {
    return static_cast<std::uint64_t>(clock.utcNow().unixMicroseconds());
}

}  // namespace levels
