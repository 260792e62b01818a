// Scroll views: the position maps to the content's offset and never leaves 0..1; drags and the
// wheel move it.
#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Checks how a scroll view turns positions, drags and wheel turns into the place of its content.
// Each test builds a scene with a 400 by 400 view at (100, 100) and content of a chosen size, then
// compares the normalized position with the content's rect, since the two must agree. With 1000
// units of content along the axis there are 600 units of travel, the number behind most expected
// values. The pointers refer to objects in the scene's own world and are good only while it lives.
struct ScrollScene {
    explicit ScrollScene(ScrollDirection direction, Vec2 contentSize) {
        GameObject& canvas = testing::makeCanvas(world.scene());
        GameObject& viewport = testing::makeWidget(world.scene(), canvas, "View", {100, 100, 400, 400});
        view = &viewport.addComponent<ScrollView>();
        view->direction = direction;
        // Indexing the returned pointer with [0] and taking the address gives the same component
        // pointer back.
        content = &testing::makeWidget(world.scene(), viewport, "Content", {0, 0, contentSize.x, contentSize.y})
                       .getComponent<RectTransform>()[0];
        view->setContent(content);
    }
    testing::TestWorld world;
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST(ScrollViewTest, VerticalPositionZeroShowsTheTopAndOneTheBottom) {
    ScrollScene s(ScrollDirection::Vertical, {400, 1000});
    EXPECT_FLOAT_EQ(s.view->scrollRange(), 600);
    // The view's top is at 100 + 400 = 500, so content 1000 tall has to start at -500.
    EXPECT_EQ(s.content->rect(), (Rect{100, -500, 400, 1000}));  // top edges meet
    s.view->setNormalizedPosition(1);
    EXPECT_EQ(s.content->rect(), (Rect{100, 100, 400, 1000}));  // bottom edges meet
}

TEST(ScrollViewTest, HorizontalPositionZeroShowsTheLeft) {
    ScrollScene s(ScrollDirection::Horizontal, {1000, 400});
    s.view->setNormalizedPosition(0.5f);
    // Half of the 600 units is 300, and a row moves left as the position grows: 100 - 300 = -200.
    EXPECT_EQ(s.content->rect(), (Rect{-200, 100, 1000, 400}));
}

TEST(ScrollViewTest, PositionsClamp) {
    struct Case {
        float set, expected;
    };
    // NaN compares false with everything and could slip through a plain clamp, so it has a case of
    // its own and must end at 0.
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
    // The finger went up 150 of the 600 units: 150 / 600 = 0.25.
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0.25f);
    s.view->dragTo({300, 5000});
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 1);
    EXPECT_EQ(s.content->rect().y, 100);
    s.view->dragTo({300, -5000});
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0);
    s.view->endDrag();
    // Once the drag has ended a further move is ignored. During the drag this same point gave
    // 0.25.
    s.view->dragTo({300, 350});
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0);
}

TEST(ScrollViewTest, ADragMovesOnFromWhereTheContentWasPut) {
    ScrollScene s(ScrollDirection::Vertical, {400, 1000});
    // As the level grid's scroll to the current level leaves it: 300 past the top.
    s.content->anchoredPosition.y += 300;
    // The drag has to start from the content's real place, not from the last position the view was
    // told. That gives 300 + 50 = 350 units; from the stored 0 it would jump back to 50.
    s.view->beginDrag({300, 200});
    s.view->dragTo({300, 250});
    EXPECT_NEAR(s.view->normalizedPosition(), 350 / 600.0f, 1e-5f);
    // The top edge starts at 500 and has moved up 350.
    EXPECT_NEAR(s.content->rect().y + s.content->rect().height, 850, 1e-3f);
}

TEST(ScrollViewTest, ContentThatFitsDoesNotMove) {
    ScrollScene s(ScrollDirection::Vertical, {400, 300});
    s.view->setNormalizedPosition(1);
    EXPECT_FLOAT_EQ(s.view->normalizedPosition(), 0);
    s.view->beginDrag({0, 0});
    s.view->dragTo({0, 300});
    // With 300 units of content in a 400 unit view there is nothing to scroll. The top edges stay
    // together at 500, so the bottom is at 500 - 300 = 200 after both the set position and the
    // drag.
    EXPECT_EQ(s.content->rect(), (Rect{100, 200, 400, 300}));
}

TEST(ScrollViewTest, TheWheelOverTheViewScrollsAlongItsAxisAndStopsAtTheEnds) {
    // The view is (100, 100, 400, 400) on a canvas of scale 1; the content reaches 600 past it,
    // a notch moves it 200.
    struct Case {
        const char* name;
        ScrollDirection direction;
        Vec2 at;
        std::vector<Vec2> turns;  // one a frame
        float expected;
    };
    const Vec2 inside{300, 300};
    // Turning down is negative y and moves towards the end. A column ignores sideways turns while
    // a row takes both axes: 1.5 notches right and one back leave half a notch, 100 / 600 = 1/6.
    const Case cases[] = {
        {"a notch down", ScrollDirection::Vertical, inside, {{0, -1}}, 1 / 3.0f},
        {"half a notch", ScrollDirection::Vertical, inside, {{0, -0.5f}}, 1 / 6.0f},
        {"down then up", ScrollDirection::Vertical, inside, {{0, -2}, {0, 1}}, 1 / 3.0f},
        {"past the end", ScrollDirection::Vertical, inside, {{0, -5}}, 1},
        {"up at the start", ScrollDirection::Vertical, inside, {{0, 1}}, 0},
        {"sideways on a column", ScrollDirection::Vertical, inside, {{-1, 0}}, 0},
        {"beside the view", ScrollDirection::Vertical, {700, 300}, {{0, -1}}, 0},
        {"below the view", ScrollDirection::Vertical, {300, 50}, {{0, -1}}, 0},
        {"a row, the wheel down", ScrollDirection::Horizontal, inside, {{0, -1}}, 1 / 3.0f},
        {"a row, to the right", ScrollDirection::Horizontal, inside, {{1, 0}}, 1 / 3.0f},
        {"a row, back left", ScrollDirection::Horizontal, inside, {{1.5f, 0}, {-1, 0}}, 1 / 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.direction == ScrollDirection::Vertical;
        ScrollScene s(c.direction, vertical ? Vec2{400, 1000} : Vec2{1000, 400});
        // Turns go in one after another on the same scene, so a later one starts from where the
        // earlier one left the content.
        for (Vec2 turn : c.turns) s.world.turnWheel(c.at, turn);
        EXPECT_NEAR(s.view->normalizedPosition(), c.expected, 1e-5f);
        const Rect r = s.content->rect();
        // The content stands where the position says: 600 units of travel.
        if (vertical)
            EXPECT_NEAR(r.y + r.height, 500 + 600 * c.expected, 1e-3f);
        else
            EXPECT_NEAR(r.x, 100 - 600 * c.expected, 1e-3f);
    }
}

TEST(ScrollViewTest, TheWheelMovesOnFromWhereTheContentWasPutAndTurnsInOneFrameAddUp) {
    ScrollScene s(ScrollDirection::Vertical, {400, 1000});
    // As a tween leaves it: 300 past the top, the position not told.
    s.content->anchoredPosition.y += 300;
    Input& input = s.world.engine().input();
    // Sent straight to the input, without a frame between, so that both turns fall into one frame.
    // Together they are 0.75 of a notch up, 150 units back from 300, which leaves 150.
    input.wheel({300, 300}, {0, 0.5f});
    input.wheel({300, 300}, {0, 0.25f});
    s.world.stepFrames(1);
    EXPECT_NEAR(s.view->normalizedPosition(), 150 / 600.0f, 1e-5f);
    EXPECT_NEAR(s.content->rect().y + s.content->rect().height, 650, 1e-3f);
}

TEST(ScrollViewTest, AWheelTurnOverAButtonInTheContentScrollsAndClicksNothing) {
    ScrollScene s(ScrollDirection::Vertical, {400, 1000});
    int clicks = 0;
    // The content's top edge is at 500: the button covers (100, 400) to (500, 500).
    testing::makeButton(s.world.scene(), s.content->gameObject(), "Row", {0, 900, 400, 100}, &clicks);
    s.world.turnWheel({300, 450}, {0, -1});
    EXPECT_NEAR(s.view->normalizedPosition(), 1 / 3.0f, 1e-5f);
    // Further frames give a click that came late the chance to show up in the count.
    s.world.stepFrames(2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace platform
