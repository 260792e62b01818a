// Rects from anchors, pivot, position and size, and through a parent chain.
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// One row of the table: the anchors are fractions of the parent, the pivot is a fraction of the
// widget itself, and position and size are in the parent's units.
struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

class RectTransformTest : public ::testing::TestWithParam<Case> {};

// The parent rect is passed in directly, so the object needs neither a canvas nor a parent.
TEST_P(RectTransformTest, RectInParent) {
    const Case& c = GetParam();
    testing::TestWorld world;
    auto& rt = world.scene().createObject("w").addComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    // A parent that is not at the origin, so parent offsets are exercised too.
    EXPECT_EQ(rt.rectIn({100, 200, 400, 800}), c.expected) << c.what;
}

// The size is the anchor span times the parent size, plus the size field; the pivot then sits at
// its own fraction of the anchor span, plus the position. For "pivot off centre" the anchor point
// is (300, 600) and the size 100 by 40, so the corner is 300 - 0.25 * 100 = 275 and 600 - 0.75 *
// 40 = 570.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTransformTest,
    ::testing::Values(
        Case{"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 575, 100, 50}},
        Case{"centre anchors, offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {260, 555, 100, 50}},
        Case{"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {120, 920, 100, 50}},
        Case{"bottom-right anchor, pivot at its own bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {390, 210, 100, 50}},
        Case{"stretch fills parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 800}},
        Case{"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {120, 240, 360, 720}},
        Case{"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {100, 880, 400, 120}},
        Case{"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 200, 200, 800}},
        Case{"pivot off centre moves the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 40}, {275, 570, 100, 40}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(CanvasRectOfTest, ChainsThroughParentsAndPassesThroughPlainObjects) {
    testing::TestWorld world;
    GameObject& canvas = testing::makeCanvas(world.scene());
    GameObject& panel = testing::makeWidget(world.scene(), canvas, "Panel", {100, 200, 500, 600});
    // No RectTransform: children measure against the panel.
    GameObject& group = world.scene().createObject("Group", &panel);
    // Its parent, the plain group, adds no offset of its own, so the corner is the panel's (100,
    // 200) plus (10, 20), which gives (110, 220).
    GameObject& button = testing::makeWidget(world.scene(), group, "Button", {10, 20, 30, 40});
    EXPECT_EQ(canvasRectOf(canvas), (Rect{0, 0, 1125, 2436}));
    // A plain object reports the rect of its nearest measured parent, here the panel's, unchanged.
    EXPECT_EQ(canvasRectOf(group), (Rect{100, 200, 500, 600}));
    EXPECT_EQ(button.getComponent<RectTransform>()->rect(), (Rect{110, 220, 30, 40}));
}

}  // namespace
}  // namespace platform
