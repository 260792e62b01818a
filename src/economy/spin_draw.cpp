// The draw of the wheel's prize.
#include "economy/spin_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/services/random.h"

namespace economy {
namespace {

constexpr float kLow = 0.1f;
constexpr float kGap = 0.1f;

// To one decimal place, halves to even (in tenths, so 12.25 -> 12.2).
float roundTenth(double value) { return static_cast<float>(std::nearbyint(value * 10.0) / 10.0); }

}  // namespace

SpinRanges spinRanges(const std::vector<SpinItem>& items) {
    SpinRanges out;
    double total = 0;
    for (const SpinItem& item : items) total += item.percentage;
    float r = 0;
    for (const SpinItem& item : items) {
        if (item.percentage == 0 || !(total > 0)) {
            out.ranges.push_back({});
            continue;
        }
        const SpinRange range{r, r + roundTenth(item.percentage / total * 100.0)};
        out.ranges.push_back(range);
        r = range.maxPercent + kGap;
    }
    out.end = r;
    return out;
}

std::optional<SpinDraw> drawSpin(const std::vector<SpinItem>& items, platform::Random& random) {
    const SpinRanges built = spinRanges(items);
    // The part of each range the draw can reach.
    std::vector<std::pair<float, float>> reach;
    float length = 0;
    for (const SpinRange& range : built.ranges) {
        const float low = std::max(range.minPercent, kLow);
        const float high = std::min(range.maxPercent, built.end);
        reach.emplace_back(low, high);
        if (range.maxPercent >= 0 && high > low) length += high - low;
    }
    if (!(length > 0)) return std::nullopt;
    float u = random.range(0.0f, length);
    size_t last = 0;
    for (size_t i = 0; i < reach.size(); ++i) {
        const auto [low, high] = reach[i];
        if (built.ranges[i].maxPercent < 0 || !(high > low)) continue;
        last = i;
        if (u <= high - low) return SpinDraw{low + u, i};
        u -= high - low;
    }
    // Rounding past the top lands in the last range.
    return SpinDraw{reach[last].second, last};
}

}  // namespace economy
