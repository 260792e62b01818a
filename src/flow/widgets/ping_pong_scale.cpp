// The scale wave.
#include "flow/widgets/ping_pong_scale.h"

#include <cmath>

#include "platform/core/transform.h"

namespace flow {

float PingPongScale::pingPong(float t, float minValue, float maxValue) {
    const float span = maxValue - 1;
    // No span, or none that makes sense: nothing to swing through (and no division by zero).
    if (maxValue == minValue || !(span > 0) || !std::isfinite(t)) return minValue;
    const float phase = std::fmod(std::fabs(t), 2 * span);
    return minValue + (span - std::fabs(phase - span));
}

void PingPongScale::start() { startTime_ = time().time; }

void PingPongScale::update() {
    const float t = static_cast<float>((time().time - startTime_) * speed);
    platform::Transform& tr = transform();
    const platform::Vec3 now = tr.localScale();
    tr.setLocalScale({pingPong(t, minScale.x, maxScale.x), pingPong(t, minScale.y, maxScale.y), now.z});
}

}  // namespace flow
