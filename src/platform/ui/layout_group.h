// Places the active children of its object in a row, a column or a grid. Children keep their
// own size in rows and columns; in a grid every child takes cellSize. rebuild() moves the
// children's anchors to the parent's upper-left corner and sets their positions; it runs when
// asked (after children are added, removed, shown or hidden), never by itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/alignment.h"

namespace platform {

enum class LayoutKind { Horizontal, Vertical, Grid };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const Padding&, const Padding&) = default;
};

class LayoutGroup : public Component {
public:
    LayoutKind kind = LayoutKind::Vertical;
    // x between columns, y between rows.
    Vec2 spacing{};
    Padding padding;
    // Where the block of children sits inside the padded rect.
    Alignment childAlignment = Alignment::UpperLeft;
    Vec2 cellSize{100, 100};
    // Grid columns; 0 fits as many as the width allows (at least one).
    int columns = 0;

    // Returns the size the children take, padding included (for sizing scroll content).
    Vec2 rebuild();
};

}  // namespace platform
