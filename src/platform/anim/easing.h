// Easing curves: map normalised time 0..1 to progress, exactly 0 at the start and 1 at the end.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Values are contiguous from 0 so that tables and loops can walk them; keep Count last.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Count,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Count);

// t is clamped to 0..1; the result may leave 0..1 in between (back, elastic).
float ease(Ease e, float t);

// "OutSine" and so on; content files name their curves this way.
std::string_view easeName(Ease e);
// Case-insensitive; none for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace platform
