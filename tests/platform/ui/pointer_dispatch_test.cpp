// Taps reach buttons through the canvas like a finger: down and up on the same button clicks it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"
#include "ui_fixture.h"

namespace platform {
namespace {

// Drives buttons, scroll views and drag areas with simulated touches and checks what clicked, what
// was logged and which state is left. Tests that care only about the outcome use the world's own
// taps, drags and named presses, while those that look in mid-gesture go through press, moveTo and
// release. These three must run in that order, since each steps the world so that the checks after
// it see its result. The fixture's world and canvas are built anew for each test, so counters and
// logs start fresh.
class PointerDispatchTest : public ::testing::Test {
protected:
    PointerDispatchTest() { canvas = &testing::makeCanvas(world.scene()); }

    void press(Vec2 p) {
        world.engine().input().pointerMove(p);
        world.engine().input().pointerDown(p);
        world.stepFrames();
    }
    void moveTo(Vec2 p) {
        world.engine().input().pointerMove(p);
        world.stepFrames();
    }
    // Sends no move first, so the release point may differ from the last moveTo. The drag area
    // test uses this to end a drag at a place the pointer was never moved to.
    void release(Vec2 p) {
        world.engine().input().pointerUp(p);
        world.stepFrames();
    }

    testing::TestWorld world;
    GameObject* canvas = nullptr;
};

TEST_F(PointerDispatchTest, PressWidgetCallsTheRegisteredHandler) {
    Button& undo = testing::makeButton(world.scene(), *canvas, "UndoBtn", {100, 100, 200, 100}, nullptr);
    undo.handlerName = "UI_Game_UndoBtn";
    int undos = 0;
    world.engine().ui().handlers().set("UI_Game_UndoBtn", [&] { ++undos; });
    // On a screen of another size the tap still lands, through the canvas scale.
    world.setScreenSize(540, 1170);
    EXPECT_TRUE(world.pressWidget("UndoBtn"));
    EXPECT_EQ(undos, 1);
    // pressWidget sends the whole tap, so nothing is left held when it returns.
    EXPECT_FALSE(undo.pressed());
}

TEST_F(PointerDispatchTest, AMissingHandlerLogsOneLineAndNothingElse) {
    int listened = 0;
    Button& b = testing::makeButton(world.scene(), *canvas, "Hint", {100, 100, 200, 100}, &listened);
    b.handlerName = "UI_Game_HintBtn";
    // The result tells that the widget was found and pressed, not that a handler ran: it is true
    // here although no handler has that name.
    EXPECT_TRUE(world.pressWidget("Hint"));
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(world.log().count("Button handler not found=>UI_Game_HintBtn"), 1);
    EXPECT_EQ(world.log().lines().size(), 1u);
}

TEST_F(PointerDispatchTest, PressWidgetOnAnUnknownOrHiddenWidgetReturnsFalse) {
    int clicks = 0;
    Button& b = testing::makeButton(world.scene(), *canvas, "Play", {100, 100, 200, 100}, &clicks);
    // The object still exists under its name, but being inactive makes it count as not found, just
    // like a name that was never used.
    b.gameObject().setActive(false);
    EXPECT_FALSE(world.pressWidget("Play"));
    EXPECT_FALSE(world.pressWidget("Nothing"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(world.log().contains("no active widget named Nothing"));
}

TEST_F(PointerDispatchTest, DisabledButtonsAndGroupsDoNothing) {
    struct Case {
        const char* what;
        void (*disable)(Button&, PanelGroup&);
        bool disabledLook;
    };
    const Case cases[] = {
        {"button not interactable", [](Button& b, PanelGroup&) { b.interactable = false; }, true},
        {"group not interactable", [](Button&, PanelGroup& g) { g.interactable = false; }, true},
        {"group invisible", [](Button&, PanelGroup& g) { g.alpha = 0; }, false},
    };
    for (const Case& c : cases) {
        // A world per case keeps the switched-off button or group of one case, and its log, out of
        // the next.
        testing::TestWorld w;
        GameObject& root = testing::makeCanvas(w.scene());
        GameObject& panel = testing::makeWidget(w.scene(), root, "Panel", {0, 0, 1125, 2436});
        auto& group = panel.addComponent<PanelGroup>();
        int clicks = 0;
        Button& b = testing::makeButton(w.scene(), panel, "Go", {100, 100, 200, 100}, &clicks);
        b.handlerName = "Go";
        c.disable(b, group);
        w.pressWidget("Go");
        EXPECT_EQ(clicks, 0) << c.what;
        // A group with alpha 0 can't be seen, so that case checks only that no click or handler
        // call gets through.
        if (c.disabledLook) {
            EXPECT_EQ(b.state(), Button::State::Disabled) << c.what;
            EXPECT_EQ(b.currentColor(), b.disabledColor) << c.what;
        }
        // No handler named Go is registered, so reaching the handler step would log a "Button
        // handler not found" line. Its absence shows that the press stopped earlier.
        EXPECT_FALSE(w.log().contains("Button handler")) << c.what;
    }
}

TEST_F(PointerDispatchTest, TheTopmostWidgetWins) {
    int under = 0, over = 0;
    testing::makeButton(world.scene(), *canvas, "Under", {100, 100, 400, 400}, &under);
    // Over is the later sibling and so lies on top. It spans 200 to 300 on both axes inside
    // Under's 100 to 500, which puts (250, 250) on both and (150, 150) on Under alone.
    testing::makeButton(world.scene(), *canvas, "Over", {200, 200, 100, 100}, &over);
    world.tapScreen({250, 250});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    world.tapScreen({150, 150});
    EXPECT_EQ(under, 1);
    // A plain image on top blocks the button below it.
    testing::makeWidget(world.scene(), *canvas, "Cover", {0, 0, 1125, 2436}).addComponent<Image>();
    world.tapScreen({250, 250});
    EXPECT_EQ(over, 1);
}

TEST_F(PointerDispatchTest, AChildImageOfAButtonPressesTheButton) {
    int clicks = 0;
    Button& b = testing::makeButton(world.scene(), *canvas, "Shop", {100, 100, 300, 300}, &clicks);
    // The icon's rect is relative to the button, so it covers 150 to 200 on both axes of the
    // canvas and (175, 175) lands on the image, not on bare button.
    testing::makeWidget(world.scene(), b.gameObject(), "Icon", {50, 50, 50, 50}).addComponent<Image>();
    world.tapScreen({175, 175});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, OnlyDownAndUpOnTheSameButtonClicks) {
    int a = 0, b = 0;
    Button& first = testing::makeButton(world.scene(), *canvas, "A", {100, 100, 100, 100}, &a);
    testing::makeButton(world.scene(), *canvas, "B", {300, 100, 100, 100}, &b);
    press({150, 150});
    EXPECT_TRUE(first.pressed());
    EXPECT_EQ(first.state(), Button::State::Pressed);
    EXPECT_EQ(first.currentColor(), first.pressedColor);
    // A spans x 100 to 200 and B 300 to 400, so this slides from one button onto the other with
    // the finger still down.
    moveTo({350, 150});
    EXPECT_FALSE(first.pressed());  // the look follows the finger
    release({350, 150});
    // Neither end of the gesture counts: A lost the release and B never had the press.
    EXPECT_EQ(a + b, 0);
    // Sliding off and back on before letting go still clicks.
    press({150, 150});
    moveTo({350, 150});
    moveTo({150, 150});
    EXPECT_TRUE(first.pressed());
    release({150, 150});
    EXPECT_EQ(a, 1);
}

TEST_F(PointerDispatchTest, AButtonSwitchedOffWhileHeldDoesNotClick) {
    int clicks = 0;
    Button& b = testing::makeButton(world.scene(), *canvas, "A", {100, 100, 100, 100}, &clicks);
    press({150, 150});
    // The press was accepted while the button was still on, so the release has to check again. It
    // must also clear the held button, or the next gesture would start with a stale one.
    b.interactable = false;
    release({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world.engine().ui().pressedButton(), nullptr);
}

TEST_F(PointerDispatchTest, AThrowingListenerIsLoggedAndTheHandlerStillRuns) {
    Button& b = testing::makeButton(world.scene(), *canvas, "A", {100, 100, 100, 100}, nullptr);
    // The exception must stop at the button: it becomes a log line carrying the object's name and
    // its text, and the named handler runs after it.
    b.addListener([] { throw std::runtime_error("boom"); });
    b.handlerName = "After";
    int after = 0;
    world.engine().ui().handlers().set("After", [&] { ++after; });
    world.tapScreen({150, 150});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(world.log().contains("Button listener failed=>A: boom"));
}

TEST_F(PointerDispatchTest, DraggingAScrollViewCancelsThePressOnItsContent) {
    GameObject& viewport = testing::makeWidget(world.scene(), *canvas, "List", {0, 0, 500, 500});
    auto& scroll = viewport.addComponent<ScrollView>();
    // The content runs from -500 to 500, its top edge level with the view's. The row at 800 in it
    // therefore shows at 300 to 400 on screen, under the press at y 350.
    GameObject& content = testing::makeWidget(world.scene(), viewport, "Content", {0, -500, 500, 1000});
    int clicks = 0;
    testing::makeButton(world.scene(), content, "Row", {0, 800, 500, 100}, &clicks);
    scroll.setContent(content.getComponent<RectTransform>());
    ASSERT_FLOAT_EQ(scroll.scrollRange(), 500);
    press({250, 350});
    moveTo({250, 450});  // 100 up: past the drag threshold
    release({250, 450});
    EXPECT_EQ(clicks, 0);
    // The content has 1000 - 500 = 500 units of travel, and the finger went up 100 of them: 100 /
    // 500 = 0.2. The row now covers 400 to 500.
    EXPECT_FLOAT_EQ(scroll.normalizedPosition(), 0.2f);
    // The row moved up with the content: a still tap there clicks it; where it was, nothing.
    world.tapScreen({250, 350});
    EXPECT_EQ(clicks, 0);
    world.tapScreen({250, 450});
    EXPECT_EQ(clicks, 1);
}

// A drag area hears a drag sideways past the threshold at its end, from where it began to where it
// was let go; the button the press began on does not click. A shorter move is still a tap, and a
// press outside the area is none of its business.
TEST_F(PointerDispatchTest, ADragAreaHearsASidewaysDragAtItsEndAndTheButtonUnderItDoesNotClick) {
    GameObject& surface = testing::makeWidget(world.scene(), *canvas, "Pages", {0, 0, 800, 800});
    surface.addComponent<Image>();
    auto& area = surface.addComponent<DragArea>();
    std::vector<std::pair<Vec2, Vec2>> drags;
    area.onEndDrag = [&](Vec2 start, Vec2 end) { drags.emplace_back(start, end); };
    int clicks = 0;
    testing::makeButton(world.scene(), surface, "Cell", {100, 100, 300, 300}, &clicks);
    // Read from the engine so that the short and the upward moves keep their meaning if the
    // threshold is tuned. The 50 unit move further down still needs a threshold below that.
    const float threshold = world.engine().ui().dragThreshold;

    press({250, 250});
    moveTo({250 - threshold / 2, 250});
    EXPECT_FALSE(area.dragging());
    release({250 - threshold / 2, 250});
    EXPECT_EQ(clicks, 1) << "a short move is a tap";
    EXPECT_TRUE(drags.empty());

    press({250, 250});
    moveTo({250, 250 + 3 * threshold});  // straight up: not sideways
    EXPECT_FALSE(area.dragging());
    // Let go back at the start: since no drag took the press over, it is still the button's and
    // clicks.
    release({250, 250});
    EXPECT_EQ(clicks, 2);

    press({350, 250});
    moveTo({300, 250});
    EXPECT_TRUE(area.dragging());
    moveTo({150, 260});
    // This point is still inside Cell, which spans 100 to 400 on both axes. Without the cancelled
    // press the release would click, so the unchanged count proves the cancelling and not just a
    // finger that slid off.
    release({120, 260});
    EXPECT_EQ(clicks, 2) << "the drag cancelled the press";
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].first, (Vec2{350, 250}));
    EXPECT_EQ(drags[0].second, (Vec2{120, 260}));
    EXPECT_FALSE(area.dragging());

    world.tapScreen({900, 900});
    world.dragScreen({900, 900}, {1000, 900});
    EXPECT_EQ(drags.size(), 1u) << "outside the area";
}

}  // namespace
}  // namespace platform
