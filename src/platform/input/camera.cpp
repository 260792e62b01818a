// Orthographic screen <-> world mapping and the main-camera lookup.
#include "platform/input/camera.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/services/log.h"

namespace platform {

// Maps between screen pixels and world units through one upright rectangle centred on the camera's
// position. Its height comes from the orthographic size and its width from the screen's aspect.
// Both mappings go through viewRect() and screenSize(), which keeps them inverse to each other in
// x and y.
Camera* Camera::main(const Scene& scene) {
    for (GameObject* o : scene.findAllWithTag(kMainTag))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::setOrthographicSize(float size) {
    // Negated so that NaN is refused too; the previous size stays.
    if (!(size > 0)) {
        engine().log().error("Camera size must be positive=>" + std::to_string(size));
        return;
    }
    size_ = size;
}

Vec2 Camera::screenSize() const {
    const Screen& s = engine().input().screen();
    return {std::max(s.width, 1.0f), std::max(s.height, 1.0f)};
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.x / s.y;
}

Rect Camera::viewRect() const {
    const Vec3 p = transform().position();
    // With size 5 on a 1000 by 2000 screen, the aspect is 0.5 and halfWidth 2.5, giving a view 5
    // wide and 10 high.
    const float halfWidth = size_ * aspect();
    return {p.x - halfWidth, p.y - size_, 2 * halfWidth, 2 * size_};
}

Vec3 Camera::screenToWorld(Vec2 px, float depth) const {
    const Vec2 s = screenSize();
    const Rect view = viewRect();
    return {view.x + px.x / s.x * view.width, view.y + px.y / s.y * view.height, transform().position().z + depth};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Vec2 s = screenSize();
    const Rect view = viewRect();
    return {(world.x - view.x) / view.width * s.x, (world.y - view.y) / view.height * s.y};
}

}  // namespace platform
