// Scroll views: the position maps to the content's offset and never leaves 0..1.
#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// A 400 by 400 viewport at (100, 100) with content of the given size. The world owns the objects,
// so the two pointers are good only as long as the scene lives.
struct ScrollScene {
    explicit ScrollScene(ScrollDirection direction, Vec2 contentSize) {
        GameObject& canvas = testing::makeCanvas(world.scene());
        GameObject& viewport = testing::makeWidget(world.scene(), canvas, "View", {100, 100, 400, 400});
        view = &viewport.addComponent<ScrollView>();
        view->direction = direction;
        content = &testing::makeWidget(world.scene(), viewport, "Content", {0, 0, contentSize.x, contentSize.y})
                       .getComponent<RectTransform>()[0];
        // The content was created at the viewport's lower-left corner; handing it over moves it to
        // position zero, which the first test relies on without setting a position.
        view->setContent(content);
    }
    testing::TestWorld world;
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST(ScrollViewTest, VerticalPositionZeroShowsTheTopAndOneTheBottom) {
    ScrollScene s(ScrollDirection::Vertical, {400, 1000});
    EXPECT_FLOAT_EQ(s.view->scrollRange(), 600);
    // The viewport's top is at 500, so content 1000 high starts at 500 - 1000 = -500.
    EXPECT_EQ(s.content->rect(), (Rect{100, -500, 400, 1000}));  // top edges meet
    s.view->setNormalizedPosition(1);
    EXPECT_EQ(s.content->rect(), (Rect{100, 100, 400, 1000}));  // bottom edges meet
}

TEST(ScrollViewTest, HorizontalPositionZeroShowsTheLeft) {
    ScrollScene s(ScrollDirection::Horizontal, {1000, 400});
    s.view->setNormalizedPosition(0.5f);
    // Half of the range of 600 shifts the content 300 to the left, from x 100 to -200.
    EXPECT_EQ(s.content->rect(), (Rect{-200, 100, 1000, 400}));
}

TEST(ScrollViewTest, PositionsClamp) {
    struct Case {
        float set, expected;
    };
    // NaN compares false with both limits, so an ordinary clamp would let it through; it has to
    // end up at 0.
    for (Case c : {Case{-0.5f, 0}, Case{1.5f, 1}, Case{0.25f, 0.25f}, Case{std::nanf(""), 0}}) {
        ScrollScene s(ScrollDirection::Vertical, {400, 1000});
        s.view->setNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(s.view->normalizedPosition(), c.expected) << c.set;
    }
}

TEST(ScrollViewTest, DragsFollowThePointerAndStopAtTheEnds) {
    ScrollScene s(ScrollDirection::Vertical, {400, 1000});
    s.view->beginDrag({300, 200});
    s.view->dragTo({300, 350});
    // 150 up over a range of 600 is 0.25.
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0.25f);
    s.view->dragTo({300, 5000});
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 1);
    EXPECT_EQ(s.content->rect().y, 100);
    s.view->dragTo({300, -5000});
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0);
    s.view->endDrag();
    // The same move gave 0.25 during the drag; after endDrag it must change nothing.
    s.view->dragTo({300, 350});
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0);
}

TEST(ScrollViewTest, ContentThatFitsDoesNotMove) {
    ScrollScene s(ScrollDirection::Vertical, {400, 300});
    s.view->setNormalizedPosition(1);
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0);
    s.view->beginDrag({0, 0});
    s.view->dragTo({0, 300});
    // Content of 300 in a viewport of 400 has no range, so it stays against the top: 500 - 300 =
    // 200.
    EXPECT_EQ(s.content->rect(), (Rect{100, 200, 400, 300}));
}

}  // namespace
}  // namespace platform
