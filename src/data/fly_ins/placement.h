// Where a flying picture is: canvas units of the screen-space interface (the RectTransform's
// pivot point), or the scene Transform's world position for pictures drawn through a camera.
#pragma once

#include "platform/core/math.h"

namespace platform {
class GameObject;
}

namespace data::fly_ins {

enum class Space { Canvas, World };

platform::Vec3 positionOf(const platform::GameObject& object, Space space);
// On the canvas only the anchored position changes, so anchors and size stay as built. An
// object without a RectTransform (it filled its parent) gets one that still fills it.
void placeAt(platform::GameObject& object, platform::Vec3 position, Space space);

// A step toward the target at `speed` units a second: the fraction dt / (d / speed) of the way,
// kept to 0..1; an object already there (d == 0) is put on the target.
platform::Vec3 stepToward(platform::Vec3 from, platform::Vec3 to, float speed, double dt);

}  // namespace data::fly_ins
