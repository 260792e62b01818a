// The orthographic camera: the view rectangle in world units and the screen <-> world mapping.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

// Looks along +z from its object's world position, over the whole screen (Input::screen(), pixels,
// origin bottom-left, y up). Rotation is not applied: the view is always upright.
class Camera : public Behaviour {
public:
    // The camera the game draws with: the first camera, active and enabled, on an object tagged
    // kMainTag (scene order, depth first). None when there is no such camera.
    static constexpr const char* kMainTag = "MainCamera";
    static Camera* main(const Scene& scene);

    // Half the visible height, in world units. Sizes that are not positive are logged and ignored.
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size);

    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // Distance in front of the camera where drawing starts (for points placed "at the near plane").
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float distance) { near_ = distance; }

    // Screen width over height; a screen under one pixel counts as one pixel.
    float aspect() const;
    // The visible world rectangle.
    Rect viewRect() const;

    // A screen point to the world plane `depth` in front of the camera (z = camera z + depth).
    Vec3 screenToWorld(Vec2 screenPx, float depth = 0) const;
    // A world point to screen pixels; z plays no part.
    Vec2 worldToScreen(Vec3 world) const;

private:
    Vec2 screenSize() const;

    float size_ = 5;
    float near_ = 0.3f;
    Color background_{0, 0, 0, 1};
};

}  // namespace platform
