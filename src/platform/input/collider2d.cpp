// Hit-area outlines taken to world space, liveness, and the hand-over to Physics2D.
#include "platform/input/collider2d.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/physics2d.h"
#include "platform/services/log.h"

namespace platform {

// Holds a hit area in local space and builds its world outline on demand, so tests follow the
// object as it moves. Choosing a shape leaves the other shapes' dimensions as they were, while the
// offset is shared and replaced. Waking registers the area with Physics2D, and disabling tells it
// to end the area's contacts.
void Collider2D::setBox(Vec2 size, Vec2 offset) {
    shape_ = ColliderShape::Box;
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    offset_ = offset;
}

void Collider2D::setCircle(float radius, Vec2 offset) {
    shape_ = ColliderShape::Circle;
    radius_ = std::fabs(radius);
    offset_ = offset;
}

void Collider2D::setPolygon(std::vector<Vec2> points, Vec2 offset) {
    shape_ = ColliderShape::Polygon;
    offset_ = offset;
    points_ = std::move(points);
    // Computed once in local space; worldShape() only transforms these points, as an affine map
    // keeps a convex outline convex.
    hull_ = convexHull(points_);
    if (hull_.size() < 3)
        engine().log().error("Polygon hit area needs three points not on one line=>" + gameObject().name());
}

bool Collider2D::live() const {
    if (!isActiveAndEnabled() || destroyRequested()) return false;
    // A destroy requested on an ancestor counts here at once, while this object still exists.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (o->destroyRequested()) return false;
    return true;
}

WorldShape Collider2D::worldShape() const {
    const Mat4 m = transform().localToWorld();
    // The offset is added before the matrix applies, so it turns and scales with the object.
    auto toWorld = [&](Vec2 local) { return m.transformPoint(Vec3(local + offset_)).xy(); };
    switch (shape_) {
        case ColliderShape::Circle: {
            // The lengths of the first two matrix columns give the x and y scale whatever the z
            // rotation. The larger one wins: radius 0.5 under scale 2 by 3 becomes 1.5.
            const float sx = Vec2{m.at(0, 0), m.at(1, 0)}.length();
            const float sy = Vec2{m.at(0, 1), m.at(1, 1)}.length();
            return WorldShape::circle(toWorld({}), radius_ * std::max(sx, sy));
        }
        case ColliderShape::Polygon: {
            std::vector<Vec2> pts;
            pts.reserve(hull_.size());
            for (Vec2 p : hull_) pts.push_back(toWorld(p));
            return WorldShape::polygon(std::move(pts));
        }
        case ColliderShape::Box:
            break;
    }
    const float hx = size_.x / 2, hy = size_.y / 2;
    return WorldShape::polygon({toWorld({-hx, -hy}), toWorld({hx, -hy}), toWorld({hx, hy}), toWorld({-hx, hy})});
}

bool Collider2D::overlapPoint(Vec2 world) const { return live() && containsPoint(worldShape(), world); }

bool Collider2D::overlaps(const Collider2D& other) const {
    // Qualified because the member of the same name hides the free function.
    return live() && other.live() && platform::overlaps(worldShape(), other.worldShape());
}

const std::string& Collider2D::tag() const { return gameObject().tag(); }

bool Collider2D::compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

void Collider2D::awake() { engine().physics2d().add(*this); }

void Collider2D::onDisable() { engine().physics2d().colliderDisabled(*this); }

}  // namespace platform
