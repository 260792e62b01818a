// A screen-space canvas: the root of an interface tree, drawn over the world.
//
// Scaling: the reference area (1125 x 2436, portrait) always fits the screen whole. The scale is
// min(screen width / 1125, screen height / 2436); the canvas then spans the whole screen, so one
// side is exactly the reference and the other grows (a wider phone gets a wider canvas, a taller
// one a taller canvas). Canvas point (0, 0) is the screen's lower-left pixel; anchors put edge
// widgets on the real screen edges.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace platform {

inline constexpr Vec2 kCanvasReferenceSize{1125, 2436};

// Screen pixels per canvas unit; 1 for a screen with no area.
float canvasScale(Screen screen, Vec2 reference = kCanvasReferenceSize);

class Canvas : public Behaviour {
public:
    // Canvases with a higher order are drawn and hit above those with a lower one; equal orders
    // stack in the order the canvases were enabled.
    int sortingOrder = 0;
    Vec2 referenceSize = kCanvasReferenceSize;

    // From the engine's current screen size.
    float scale() const;
    Vec2 size() const;
    Rect rect() const {
        const Vec2 s = size();
        return {0, 0, s.x, s.y};
    }

    Vec2 canvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scale(); }
    Vec2 screenToCanvas(Vec2 screenPoint) const { return screenPoint * (1.0f / scale()); }
    Rect canvasToScreen(Rect r) const;

    // The topmost element under a canvas point that takes the pointer, or nullptr. Elements are
    // stacked in hierarchy order (a later sibling lies above an earlier one, a child above its
    // parent). An element takes the pointer when it is active, is an image or text with
    // raycastTarget on, a button or a scroll view, lies inside every scroll viewport above it,
    // and every panel group above it has alpha > 0 and takes the pointer.
    GameObject* raycast(Vec2 canvasPoint) const;

    // The first active object of that name below the canvas, depth first.
    GameObject* findActiveWidget(std::string_view name) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
