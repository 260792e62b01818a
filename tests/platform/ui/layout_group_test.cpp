// Rows, columns and grids place the active children inside the padded rect.
#include "platform/ui/layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Describes one arrangement for the table test: the children's sizes go in, and their canvas rects
// and the space taken come out. For each case the test builds a 400 x 300 box with uneven spacing
// and padding, so that a mixed-up axis or side shows in the numbers, then calls rebuild() once and
// compares. A separate test covers a grid with a fixed column count and centred pivots. In canvas
// space y grows upwards, so the first row or column item has the highest y.
struct Case {
    const char* what;
    LayoutKind kind;
    Alignment alignment;
    std::vector<Vec2> sizes;
    std::vector<Rect> expected;  // in canvas space; the group is at (100, 100), 400 x 300
    Vec2 taken;
};

class LayoutGroupTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutGroupTest, RebuildPlacesChildren) {
    const Case& c = GetParam();
    testing::TestWorld world;
    GameObject& canvas = testing::makeCanvas(world.scene());
    GameObject& box = testing::makeWidget(world.scene(), canvas, "Box", {100, 100, 400, 300});
    auto& layout = box.addComponent<LayoutGroup>();
    layout.kind = c.kind;
    // For the centred row the children take 50 + 10 + 60 = 120 of the 380 wide area, so the first
    // starts at 105 + 130 = 235. Vertically each child is centred by its own height: y 235 for 40
    // high, 240 for 30 high.
    layout.childAlignment = c.alignment;
    layout.spacing = {10, 20};
    // The order is left, right, top, bottom.
    layout.padding = {5, 15, 25, 35};
    layout.cellSize = {100, 50};
    // Zero means as many columns as fit. Three 100 wide cells with two gaps of 10 need 320 of the
    // 380, and a fourth would need 430, so the fourth cell wraps to the next row at y 325 - 20 -
    // 50 = 255.
    layout.columns = 0;
    std::vector<GameObject*> children;
    for (Vec2 s : c.sizes) children.push_back(&testing::makeWidget(world.scene(), box, "Child", {0, 0, s.x, s.y}));
    // An inactive child takes no place.
    testing::makeWidget(world.scene(), box, "Hidden", {0, 0, 999, 999}).setActive(false);
    // The result includes the padding: the rows take 5 + 50 + 10 + 60 + 15 = 140 by 25 + 40 + 35 =
    // 100. A grid without children still counts one cell's width, which gives 120 by 60.
    const Vec2 taken = layout.rebuild();
    // Stops before the loop if a table row lists too few or too many rects, since the loop indexes
    // expected by child.
    ASSERT_EQ(children.size(), c.expected.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(canvasRectOf(*children[i]), c.expected[i]) << c.what << " child " << i;
    EXPECT_EQ(taken, c.taken) << c.what;
}

// Padded area: x 105..485 (380 wide), y from the top 375 down to 135 (240 high).
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutGroupTest,
    ::testing::Values(
        Case{"row, upper left", LayoutKind::Horizontal, Alignment::UpperLeft, {{50, 40}, {60, 30}},
             {{105, 335, 50, 40}, {165, 345, 60, 30}}, {140, 100}},
        Case{"row, middle centre", LayoutKind::Horizontal, Alignment::MiddleCenter, {{50, 40}, {60, 30}},
             {{235, 235, 50, 40}, {295, 240, 60, 30}}, {140, 100}},
        Case{"row, lower right", LayoutKind::Horizontal, Alignment::LowerRight, {{50, 40}, {60, 30}},
             {{365, 135, 50, 40}, {425, 135, 60, 30}}, {140, 100}},
        Case{"column, upper left", LayoutKind::Vertical, Alignment::UpperLeft, {{50, 40}, {60, 30}},
             {{105, 335, 50, 40}, {105, 285, 60, 30}}, {80, 150}},
        Case{"column, upper centre", LayoutKind::Vertical, Alignment::UpperCenter, {{50, 40}, {60, 30}},
             {{270, 335, 50, 40}, {265, 285, 60, 30}}, {80, 150}},
        Case{"grid fills rows of what fits", LayoutKind::Grid, Alignment::UpperLeft, {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
             {{105, 325, 100, 50}, {215, 325, 100, 50}, {325, 325, 100, 50}, {105, 255, 100, 50}}, {340, 180}},
        Case{"empty", LayoutKind::Grid, Alignment::UpperLeft, {}, {}, {120, 60}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(LayoutGroupColumnsTest, AFixedColumnCountWrapsAndKeepsPivotsRight) {
    testing::TestWorld world;
    GameObject& canvas = testing::makeCanvas(world.scene());
    GameObject& box = testing::makeWidget(world.scene(), canvas, "Box", {0, 0, 1000, 1000});
    auto& layout = box.addComponent<LayoutGroup>();
    layout.kind = LayoutKind::Grid;
    // The box has room for ten cells in a row, so the wrap after the second one comes from this
    // count alone.
    layout.columns = 2;
    layout.cellSize = {100, 100};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&testing::makeWidget(world.scene(), box, "Cell", {0, 0, 1, 1}));
        // With a centred pivot the position of a cell is its middle. The first cell's pivot has to
        // land on (50, 950) for its rect to start at (0, 900).
        cells.back()->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    }
    layout.rebuild();
    EXPECT_EQ(canvasRectOf(*cells[0]), (Rect{0, 900, 100, 100}));
    EXPECT_EQ(canvasRectOf(*cells[1]), (Rect{100, 900, 100, 100}));
    EXPECT_EQ(canvasRectOf(*cells[2]), (Rect{0, 800, 100, 100}));
}

}  // namespace
}  // namespace platform
