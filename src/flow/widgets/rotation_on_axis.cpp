// The turn.
#include "flow/widgets/rotation_on_axis.h"

#include "platform/core/transform.h"

namespace flow {

// Adds speed times the unscaled frame time to one Euler angle: at speed 10, a frame of 0.5 seconds
// turns the object 5 degrees.
void RotationOnAxis::update() {
    if (!canMove) return;
    const float step = static_cast<float>(speed * time().unscaledDeltaTime);
    platform::Transform& tr = transform();
    platform::Vec3 e = tr.localEulerAngles();
    if (xAxis) e.x += step;
    else if (yAxis) e.y += step;
    else if (zAxis) e.z += step;
    else return;
    tr.setLocalEulerAngles(e);
}

}  // namespace flow
