// Scroll offsets, drags and the wheel.
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// Scrolls by shifting the content's anchoredPosition, with position_ as the remembered place from
// 0 to 1. Drags and wheel turns measure where the content stands, add their movement in canvas
// units and divide by the range; setNormalizedPosition then clamps and applies the result. Without
// a content the position is only stored, until setContent places the new content by it.
void ScrollView::setContent(RectTransform* content) {
    content_ = content ? handleTo(*content) : Handle<RectTransform>();
    refresh();
}

float ScrollView::scrollRange() const {
    const RectTransform* c = content_.get();
    if (!c) return 0;
    const Rect view = canvasRectOf(gameObject());
    const Rect r = c->rect();
    const float range = direction == ScrollDirection::Vertical ? r.height - view.height : r.width - view.width;
    return std::max(0.0f, range);
}

void ScrollView::setNormalizedPosition(float position) {
    // NaN fails the comparison and so becomes 0.
    position_ = position >= 0 ? std::min(position, 1.0f) : 0.0f;
    RectTransform* c = content_.get();
    if (!c) return;
    const float range = scrollRange();
    if (range <= 0) position_ = 0;
    // A content 1000 high in a view 400 high has range 600, so position 0.5 puts its top 300 above
    // the view's top.
    const float offset = position_ * range;
    const Rect view = canvasRectOf(gameObject());
    const Rect now = c->rect();
    // Shifting anchoredPosition shifts the rect one to one, whatever the anchors.
    if (direction == ScrollDirection::Vertical) {
        const float wantTop = view.y + view.height + offset;
        c->anchoredPosition.y += wantTop - (now.y + now.height);
    } else {
        const float wantLeft = view.x - offset;
        c->anchoredPosition.x += wantLeft - now.x;
    }
}

float ScrollView::offset() const {
    const RectTransform* c = content_.get();
    if (!c) return 0;
    const Rect view = canvasRectOf(gameObject());
    const Rect now = c->rect();
    const float past = direction == ScrollDirection::Vertical ? (now.y + now.height) - (view.y + view.height)
                                                              : view.x - now.x;
    return std::clamp(past, 0.0f, scrollRange());
}

void ScrollView::beginDrag(Vec2 canvasPoint) {
    dragging_ = true;
    dragStart_ = canvasPoint;
    // Measured from the rects rather than position_, so a content moved by other code does not
    // jump when dragged.
    dragStartOffset_ = offset();
}

void ScrollView::dragTo(Vec2 canvasPoint) {
    if (!dragging_) return;
    const float range = scrollRange();
    if (range <= 0) {
        setNormalizedPosition(0);
        return;
    }
    // Content follows the finger: up moves a column's content up, left moves a row's left.
    const float moved = direction == ScrollDirection::Vertical ? canvasPoint.y - dragStart_.y
                                                               : dragStart_.x - canvasPoint.x;
    // Counts from the drag's start, not the last move: from offset 100 with range 600, moving 200
    // gives 300 / 600 = 0.5. A finger that overshot the end must come back that far before the
    // content moves again.
    setNormalizedPosition((dragStartOffset_ + moved) / range);
}

bool ScrollView::scrollByWheel(Vec2 notches) {
    float along = 0;
    if (direction == ScrollDirection::Vertical)
        along = -notches.y;
    else
        along = std::abs(notches.x) >= std::abs(notches.y) ? notches.x : -notches.y;
    const float range = scrollRange();
    // A zero range must not reach the division below. A view already at its end still returns true
    // and keeps the turn.
    if (range <= 0 || along == 0 || !std::isfinite(along)) return false;
    setNormalizedPosition((offset() + along * wheelStep) / range);
    return true;
}

}  // namespace platform
