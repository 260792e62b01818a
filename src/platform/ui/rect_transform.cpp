// Rects from anchors, pivot, position and size.
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

// Turns anchors, pivot, offset and size into a rect by recursion. canvasRectOf climbs the parents
// until a canvas supplies its own rect, then each RectTransform on the way back applies rectIn to
// the rect above it.
Rect RectTransform::rectIn(Rect parent) const {
    const float width = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
    const float height = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
    // With a parent at x 0 and 800 wide, both anchors at 0.5, pivot 0, position 10 and size 100,
    // the pivot lands at 410 and the rect spans 410 to 510.
    const float pivotX = parent.x + parent.width * lerp(anchorMin.x, anchorMax.x, pivot.x) + anchoredPosition.x;
    const float pivotY = parent.y + parent.height * lerp(anchorMin.y, anchorMax.y, pivot.y) + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

Rect RectTransform::rect() const { return canvasRectOf(gameObject()); }

Rect canvasRectOf(const GameObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>()) return canvas->rect();
    const Rect parent = object.parent() ? canvasRectOf(*object.parent()) : Rect{};
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->rectIn(parent);
    return parent;
}

}  // namespace platform
