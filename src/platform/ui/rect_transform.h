// The placement of an interface element inside its parent's rect, in canvas units (origin
// bottom-left, y up). The scene Transform's position, rotation and scale play no part here.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class RectTransform : public Component {
public:
    // Fractions of the parent rect (0,0 lower-left .. 1,1 upper-right).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Fraction of this rect that anchoredPosition places.
    Vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor point (the anchors' span interpolated by the pivot).
    Vec2 anchoredPosition{};
    // Size beyond the anchors' span; the whole size when both anchors meet.
    Vec2 sizeDelta{100, 100};

    Rect rectIn(Rect parent) const;
    // Through the parent chain up to the canvas.
    Rect rect() const;

    void fillParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {};
    }
};

// The rect of any object under a canvas: the canvas's own rect for the canvas object, the
// RectTransform's rect where there is one, the parent's rect otherwise. Empty off canvas.
Rect canvasRectOf(const GameObject& object);

}  // namespace platform
