// Sampling of a channel's curve.
#include "platform/anim/clip.h"

#include <algorithm>

namespace platform {

float Channel::sample(double normalisedTime) const {
    if (keys.empty()) return 0;
    if (normalisedTime <= keys.front().time) return keys.front().value;
    if (normalisedTime >= keys.back().time) return keys.back().value;
    // The first key after t; its predecessor starts the segment t is in.
    auto next = std::upper_bound(keys.begin(), keys.end(), normalisedTime,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step) return a.value;
    const double span = b.time - a.time;
    if (span <= 0) return b.value;
    const double u = (normalisedTime - a.time) / span;
    return static_cast<float>(a.value + (b.value - a.value) * u);
}

}  // namespace platform
