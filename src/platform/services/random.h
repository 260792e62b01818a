// A seeded pseudo-random source whose results are the same on every platform and compiler.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// xoshiro256** seeded through splitmix64. The range mappings are our own rather than the
// standard distributions, whose output differs between standard libraries. A plain value:
// copying it forks the sequence.
class Random {
public:
    explicit Random(std::uint64_t seed) { this->seed(seed); }

    void seed(std::uint64_t seed);

    // The next 64 raw bits.
    std::uint64_t next();

    // Uniform in [min, max), without modulo bias; min when max <= min.
    int range(int min, int max);

    // Uniform in [min, max], both ends reachable; min when max <= min or a bound is not finite.
    float range(float min, float max);

    // Uniform in [0, 1], both ends reachable.
    float value();

private:
    std::array<std::uint64_t, 4> state_{};
};

// The float mapping Random uses, exposed so its end points can be checked: the top 24 bits
// of `bits` pick one of 2^24 evenly spaced points from min to max inclusive.
float floatInRange(std::uint64_t bits, float min, float max);

}  // namespace platform
