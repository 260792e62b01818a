// A scroll view on the viewport object: moves its content (a descendant's RectTransform) along
// one axis. Position 0 shows the content's start (its top, or its left edge), 1 its end; it is
// clamped to that range, and a content no bigger than the viewport stays at 0. Points outside
// the viewport do not hit the content. No inertia, no elastic edges. Drags and the wheel move on
// from where the content stands, also when something else (a tween) moved it.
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
    // Canvas units a wheel notch moves the content: about a row of big buttons.
    float wheelStep = 200;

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

    // A wheel turn over the view (Input's notches: y > 0 away from the player). Turning it away
    // goes back towards the start, as a page does. A row takes the horizontal turn, or the
    // vertical one when that is the larger (most wheels have only that). False when the view has
    // nothing to scroll or the turn is not along its axis, so a view around it may take it.
    bool scrollByWheel(Vec2 notches);

private:
    // How far the content stands past its start, within the range.
    float offset() const;

    Handle<RectTransform> content_;
    float position_ = 0;
    bool dragging_ = false;
    Vec2 dragStart_{};
    float dragStartOffset_ = 0;
};

}  // namespace platform
