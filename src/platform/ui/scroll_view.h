// A scroll view on the viewport object: moves its content (a descendant's RectTransform) along
// one axis. Position 0 shows the content's start (its top, or its left edge), 1 its end; it is
// clamped to that range, and a content no bigger than the viewport stays at 0. Points outside
// the viewport do not hit the content. No inertia, no elastic edges.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {

class RectTransform;

enum class ScrollDirection { Vertical, Horizontal };

class ScrollView : public Component {
public:
    ScrollDirection direction = ScrollDirection::Vertical;

    void setContent(RectTransform* content);
    RectTransform* content() const { return content_.get(); }

    float normalizedPosition() const { return position_; }
    // Clamps and moves the content there.
    void setNormalizedPosition(float position);
    // How far the content reaches past the viewport along the axis, in canvas units.
    float scrollRange() const;
    // Places the content for the current position again (after its size changed).
    void refresh() { setNormalizedPosition(position_); }

    // A drag in canvas points: the content follows the pointer, within the range.
    void beginDrag(Vec2 canvasPoint);
    void dragTo(Vec2 canvasPoint);
    void endDrag() { dragging_ = false; }
    bool dragging() const { return dragging_; }

private:
    Handle<RectTransform> content_;
    float position_ = 0;
    bool dragging_ = false;
    Vec2 dragStart_{};
    float dragStartOffset_ = 0;
};

}  // namespace platform
