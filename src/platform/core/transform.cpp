// Transform maths up the parent chain.
#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace platform {

// Combines an object's local position, angles and scale with those of its ancestors, walking the
// parent chain on each call because nothing is cached. The world setters convert back to local
// values through the parent, so the result depends on where the ancestors are at that moment.
Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(position_, euler_, scale_);
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().localToWorld() * local : local;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_.parent();
    position_ = parent ? parent->transform().inverseTransformPoint(world) : world;
}

float Transform::worldRotationZ() const {
    float z = euler_.z;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) z += p->transform().euler_.z;
    return z;
}

void Transform::setWorldRotationZ(float degrees) {
    const GameObject* parent = owner_.parent();
    // Under a parent at 30 degrees, asking for 90 stores 60; the result is not wrapped.
    euler_.z = degrees - (parent ? parent->transform().worldRotationZ() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        Vec3 ps = p->transform().scale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace platform
