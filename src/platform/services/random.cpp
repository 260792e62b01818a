// xoshiro256** with splitmix64 seeding and platform-independent range mappings.
#include "platform/services/random.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t kUnitSteps = (1ULL << 24) - 1;

}  // namespace

void Random::seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, the one state xoshiro cannot leave.
    for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
    auto& s = state_;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Drop the lowest 2^64 mod span raw values so every remainder is equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t r = next();
    while (r < threshold) r = next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::range(float min, float max) { return floatInRange(next(), min, max); }

float Random::value() { return floatInRange(next(), 0.0f, 1.0f); }

float floatInRange(std::uint64_t bits, float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min)) return min;
    // In double the end points come out exact: k = 0 gives min and k = kUnitSteps gives max.
    // Clamping before narrowing keeps rounding in between from stepping outside the bounds.
    const double unit = static_cast<double>(bits >> 40) / static_cast<double>(kUnitSteps);
    const double lo = min;
    const double hi = max;
    return static_cast<float>(std::clamp(lo + (hi - lo) * unit, lo, hi));
}

}  // namespace platform
