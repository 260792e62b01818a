// A 2D hit area on a scene object: a box, circle or polygon in the object's local space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/shapes2d.h"

namespace platform {

enum class ColliderShape { Box, Circle, Polygon };

// The outline follows the object's world transform (position, rotation about z, scale) every
// time it is asked for. It joins the engine's Physics2D when it wakes.
// Switching it off (enabled flag, inactive object, destroy) takes it out of queries and ends its
// contacts; a destroy asked for this frame does so at once, before the object is gone.
class Collider2D : public Behaviour {
public:
    ColliderShape shape() const { return shape_; }
    // A box of `size` centred on `offset`; the default is a unit box.
    void setBox(Vec2 size, Vec2 offset = {});
    // A circle; its world radius grows with the larger of the object's x and y scale.
    void setCircle(float radius, Vec2 offset = {});
    // Any outline; a concave one counts as its convex hull. Fewer than three distinct points is
    // logged and the area then hits nothing.
    void setPolygon(std::vector<Vec2> points, Vec2 offset = {});

    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    float radius() const { return radius_; }
    // As given; hit tests use their convex hull.
    const std::vector<Vec2>& points() const { return points_; }

    // Contacts are tracked only for pairs with a trigger among them; point queries see triggers
    // unless Physics2D says otherwise.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on) { trigger_ = on; }

    // The object's tag, for listeners sorting out what they touched.
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    // Woken, enabled, on an active object, and neither it nor any ancestor is about to be destroyed.
    bool live() const;

    WorldShape worldShape() const;
    // Whether this area, live, covers the world point.
    bool overlapPoint(Vec2 world) const;
    // Whether both are live and their outlines overlap (touching counts).
    bool overlaps(const Collider2D& other) const;

    void awake() final;
    void onDisable() final;

private:
    ColliderShape shape_ = ColliderShape::Box;
    Vec2 size_{1, 1};
    Vec2 offset_{};
    float radius_ = 0.5f;
    std::vector<Vec2> points_;
    std::vector<Vec2> hull_;
    bool trigger_ = false;
};

}  // namespace platform
