// Position, rotation (euler degrees) and scale of a scene object, local to its parent.
#pragma once

#include "platform/core/math.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return position_; }
    Vec3 localEulerAngles() const { return euler_; }
    Vec3 localScale() const { return scale_; }
    void setLocalPosition(Vec3 p) { position_ = p; }
    void setLocalEulerAngles(Vec3 e) { euler_ = e; }
    void setLocalScale(Vec3 s) { scale_ = s; }

    // Local-to-world matrix through every ancestor.
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }

    Vec3 position() const { return localToWorld().transformPoint({0, 0, 0}); }
    void setPosition(Vec3 world);
    // Sum of the local z rotations up the tree: the world angle in the 2D plane.
    float worldRotationZ() const;
    void setWorldRotationZ(float degrees);
    // Product of the local scales up the tree (exact when no ancestor is rotated about x or y).
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

private:
    GameObject& owner_;
    Vec3 position_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
};

}  // namespace platform
