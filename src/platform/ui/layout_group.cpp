// Row, column and grid placement, measured from the upper-left corner.
#include "platform/ui/layout_group.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Puts a child's upper-left corner at (left, down) from the parent's upper-left corner.
void place(RectTransform& child, float left, float down, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // y grows upwards, so the distance down is negated, and the pivot decides which point of the
    // child is positioned. A 100x40 child with its pivot at (0.5, 0.5), placed at left 10 and down
    // 20, gets (60, -40).
    child.anchoredPosition = {left + child.pivot.x * size.x, -(down + (1 - child.pivot.y) * size.y)};
}

}  // namespace

Vec2 LayoutGroup::rebuild() {
    std::vector<RectTransform*> children;
    const GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& c = self.child(i);
        if (!c.activeSelf()) continue;
        if (auto* rt = c.getComponent<RectTransform>()) children.push_back(rt);
    }
    const Rect area = canvasRectOf(self);
    const float innerW = area.width - padding.left - padding.right;
    const float innerH = area.height - padding.top - padding.bottom;
    const float fx = horizontalFraction(childAlignment), fy = verticalFraction(childAlignment);
    const auto count = static_cast<int>(children.size());

    if (kind == LayoutKind::Grid) {
        int cols = columns;
        if (cols <= 0) {
            const float step = cellSize.x + spacing.x;
            // The last column has no gap after it, so one spacing is added before dividing. An
            // inner width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns;
            // without it only 2 would fit.
            cols = step > 0 ? static_cast<int>(std::floor((innerW + spacing.x) / step)) : 1;
            cols = std::max(cols, 1);
        }
        // A single short row is aligned by the columns it fills, not by those that would fit. An
        // empty grid still counts one column, so its width never turns negative.
        const int usedCols = std::min(cols, std::max(count, 1));
        // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
        const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
        const float blockH = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
        // The fraction shares out the room left over: a block of 320 in 400 at 0.5 starts 40 past
        // the padding.
        const float x0 = padding.left + (innerW - blockW) * fx;
        const float y0 = padding.top + (innerH - blockH) * fy;
        for (int i = 0; i < count; ++i) {
            const int row = i / cols, col = i % cols;
            place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize);
        }
        return {blockW + padding.left + padding.right, blockH + padding.top + padding.bottom};
    }

    const bool row = kind == LayoutKind::Horizontal;
    // place() makes the anchors meet, so sizeDelta is each child's whole size.
    float along = 0, across = 0;
    for (const RectTransform* c : children) {
        const Vec2 s = c->sizeDelta;
        along += row ? s.x : s.y;
        across = std::max(across, row ? s.y : s.x);
    }
    // Gaps lie only between children, so an empty group must not subtract one.
    if (count > 1) along += (count - 1) * (row ? spacing.x : spacing.y);
    float cursor = row ? padding.left + (innerW - along) * fx : padding.top + (innerH - along) * fy;
    for (RectTransform* c : children) {
        const Vec2 s = c->sizeDelta;
        if (row) {
            // Across the row each child is aligned by its own height, not by the tallest one's.
            place(*c, cursor, padding.top + (innerH - s.y) * fy, s);
            cursor += s.x + spacing.x;
        } else {
            place(*c, padding.left + (innerW - s.x) * fx, cursor, s);
            cursor += s.y + spacing.y;
        }
    }
    return row ? Vec2{along + padding.left + padding.right, across + padding.top + padding.bottom}
               : Vec2{across + padding.left + padding.right, along + padding.top + padding.bottom};
}

}  // namespace platform
