// A surface that hears horizontal drags: a press on it, or on anything under it, that moves
// further than the Ui's dragThreshold along x becomes a drag. The press then no longer clicks its
// button, and at the release the area hears where the drag began and where it ended.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class DragArea : public Component {
public:
    // Screen pixels (origin bottom-left) where the press began and where it was let go.
    std::function<void(Vec2 start, Vec2 end)> onEndDrag;

    bool dragging() const { return dragging_; }

private:
    friend class Ui;
    bool dragging_ = false;
};

}  // namespace platform
