// SDL events as the game sees them: pointer in pixels from the bottom-left, the wheel, keys and
// their buttons.
#include "frontend/sdl/input_mapping.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

namespace frontend {
namespace {

// A 540 x 1170 window on a screen of twice the density.
constexpr ViewSize kView{540, 1170, 1080, 2340};

// Coordinates are window points counted from the top-left, as SDL reports them. The defaults
// describe the left button of a real mouse, and fields not set here stay zero.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// Unlike the mouse, x and y are fractions of the window from 0 to 1, again from the top-left, so
// they must be scaled by the window's size before they mean a place.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Fills both forms of the turn that SDL carries, whole notches and precise fractions. The mouse
// point is in window points.
SDL_Event wheel(int x, int y, float preciseX, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    // The cast drops the fraction, so a precise 0.5 gives 0 here. A mapper that read only the
    // whole numbers would lose the touchpad case below.
    e.wheel.x = static_cast<Sint32>(preciseX);
    e.wheel.y = static_cast<Sint32>(preciseY);
    e.wheel.preciseX = preciseX;
    e.wheel.preciseY = preciseY;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// Googletest builds a new fixture for each test, so the finger being followed, a remembered window
// size and a pending redraw never leak from one test to the next.
class InputMappingTest : public ::testing::Test {
protected:
    platform::testing::TestWorld world;
    InputMapper mapper;
    platform::Input& input() { return world.engine().input(); }
    // Drops the returned WindowAction and passes kView every time, even after a resize. Tests that
    // need the action or another view call the mapper directly.
    void feed(const SDL_Event& e) { mapper.handle(e, kView, world.engine()); }
};

TEST(InputMappingPoints, WindowPointsBecomePixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        platform::Vec2 expected;
    };
    // Opposite corners and one point inside: (100, 200) doubles to (200, 400), then y is flipped
    // to 2340 - 400 = 1940.
    for (const Case& c : {Case{0, 0, {0, 2340}}, Case{540, 1170, {1080, 0}}, Case{100, 200, {200, 1940}}}) {
        const platform::Vec2 p = windowToScreen(c.x, c.y, kView);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST_F(InputMappingTest, LeftButtonIsThePointerOtherButtonsAndTouchMiceAreNot) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    // SDL can send a made-up mouse event for a touch, marked with this id. Finger events already
    // report that touch, so taking both would press twice.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // The "this frame" readings change at sample(), so events fed before it show up together and
    // each check needs its own sample.
    input().sample();
    EXPECT_FALSE(input().pointerPressedThisFrame());
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    input().sample();
    EXPECT_TRUE(input().pointerPressedThisFrame());
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 200);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 1940);
    feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    input().sample();
    EXPECT_TRUE(input().pointerReleasedThisFrame());
}

TEST_F(InputMappingTest, TheFirstFingerIsThePointerUntilItLifts) {
    feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    feed(finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger is ignored
    input().sample();
    EXPECT_TRUE(input().pointerPressedThisFrame());
    // 0.25 of 1080 pixels is 270, and 0.75 of 2340 is 1755 from the top, hence 585 from the
    // bottom.
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 270);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 585);
    // The lift must be matched by finger id: ending the press on just any finger's lift would
    // release the pointer while finger 7 is still down.
    feed(finger(SDL_FINGERUP, 8, 0.9f, 0.1f));
    input().sample();
    EXPECT_TRUE(input().pointerHeld());
    feed(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    input().sample();
    EXPECT_TRUE(input().pointerReleasedThisFrame());
    feed(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));  // now another finger may take over
    input().sample();
    EXPECT_TRUE(input().pointerPressedThisFrame());
}

TEST_F(InputMappingTest, TheWheelTurnsAtTheMousePointWithItsPreciseValues) {
    struct Case {
        const char* name;
        SDL_Event event;
        platform::Vec2 expected;
    };
    const Case cases[] = {
        {"a notch down", wheel(100, 200, 0, -1), {0, -1}},
        {"a touchpad's fraction, sideways too", wheel(100, 200, 0.5f, 0.25f), {0.5f, 0.25f}},
        // Natural scrolling has turned the values already: taken as they come.
        {"flipped", wheel(100, 200, 0, 1, SDL_MOUSEWHEEL_FLIPPED), {0, 1}},
        {"a touch screen's", wheel(100, 200, 0, -1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one input, so it is cleared to keep one case's turn or pointer from
        // deciding the next.
        input().clear();
        feed(c.event);
        input().sample();
        EXPECT_FLOAT_EQ(input().wheelThisFrame().x, c.expected.x);
        EXPECT_FLOAT_EQ(input().wheelThisFrame().y, c.expected.y);
        // The touch screen's wheel event is ignored, so it moves no pointer and there is no
        // position to check.
        if (c.expected == platform::Vec2{}) continue;
        EXPECT_FLOAT_EQ(input().pointerPosition().x, 200);
        EXPECT_FLOAT_EQ(input().pointerPosition().y, 1940);
        input().sample();
        EXPECT_EQ(input().wheelThisFrame(), platform::Vec2{}) << "one frame's turn";
    }
}

TEST_F(InputMappingTest, GameKeysAreQueuedOncePerPressAndFocusLossToo) {
    feed(key(SDL_KEYDOWN, SDLK_u));
    feed(key(SDL_KEYDOWN, SDLK_u, 1));  // held: no repeats
    input().sample();
    EXPECT_TRUE(input().keyPressedThisFrame(platform::Key::U));
    // A second sample with nothing fed shows that the press lasts one frame and that the repeat
    // left no press behind.
    input().sample();
    EXPECT_FALSE(input().keyPressedThisFrame(platform::Key::U));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus);
    input().sample();
    EXPECT_TRUE(input().focusLostThisFrame());
}

TEST_F(InputMappingTest, FTogglesFullscreenAndClosingQuits) {
    // Window commands come back as the return value for the caller to carry out, rather than
    // through the input.
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_f), kView, world.engine()), WindowAction::ToggleFullscreen);
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_SPACE), kView, world.engine()), WindowAction::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.handle(quit, kView, world.engine()), WindowAction::Quit);
}

// For a size change data1 and data2 are the new width and height in window points; the other kinds
// used here leave them zero.
SDL_Event windowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

TEST_F(InputMappingTest, AResizeKeepsThePixelDensityAndTheScreenIsTheLetterbox) {
    EXPECT_FALSE(mapper.takeRedraw());
    // 600 x 1000 at twice the density: 1200 x 2000 pixels, the canvas 923 x 2000 in the middle.
    feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 1000));
    // 2000 pixels of height allow 2000 x 540 / 1170 = 923.08 of width, rounded to 923.
    EXPECT_FLOAT_EQ(input().screen().width, 923);
    EXPECT_FLOAT_EQ(input().screen().height, 2000);
    // Taking the redraw also clears it, so one resize gives one redraw and the second call finds
    // nothing.
    EXPECT_TRUE(mapper.takeRedraw());
    EXPECT_FALSE(mapper.takeRedraw());
    // A click queued behind the resize, with the caller's view still the old one, uses the new size:
    // the window's centre is the canvas's centre (pixel 600 less the bar of 138).
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 500));
    input().sample();
    // 300 x 2 - 138 = 462 across and 2000 - 500 x 2 = 1000 up. With the old view passed by feed()
    // it would come out as (600, 1340).
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 462);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 1000);
    feed(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_TRUE(mapper.takeRedraw());
}

TEST(Letterbox, TheCanvasAspectCentredInAnySize) {
    struct Case {
        int width, height;
        PixelRect expected;
    };
    // The canvas side is rounded to the nearest pixel: a height of 1000 gives 461.54, so 462. The
    // space left over is halved, as in (1000 - 462) / 2 = 269.
    for (const Case& c : {
             Case{540, 1170, {0, 0, 540, 1170}},
             Case{1080, 2340, {0, 0, 1080, 2340}},
             Case{1366, 768, {506, 0, 354, 768}},    // landscape fullscreen: bars left and right
             Case{1920, 1080, {711, 0, 498, 1080}},
             Case{1000, 1000, {269, 0, 462, 1000}},
             Case{600, 2000, {0, 350, 600, 1300}},   // taller than the canvas: bars above and below
             Case{0, -5, {0, 0, 1, 1}},              // a window being made: never an empty canvas
         }) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(letterbox(c.width, c.height), c.expected);
    }
}

TEST(Letterbox, AClickMapsToTheCanvasPointDrawnUnderIt) {
    // The same window at normal and at twice the density, landscape and tall.
    struct Case {
        ViewSize view;
        platform::Vec2 bottomLeft, topRight;  // the canvas's corners in window units
    };
    // The first two cases must agree in window units: 177 pixels from 253 at normal density, 354
    // from 506 at twice, both spanning 253 to 430. Window y grows downwards, so the bottom corner
    // has the larger y.
    for (const Case& c : {
             Case{{683, 384, 683, 384}, {253, 384}, {430, 0}},
             Case{{683, 384, 1366, 768}, {253, 384}, {430, 0}},
             Case{{300, 1000, 600, 2000}, {0, 825}, {300, 175}},
             Case{{540, 1170, 1080, 2340}, {0, 1170}, {540, 0}},
         }) {
        SCOPED_TRACE(std::to_string(c.view.windowWidth) + " x " + std::to_string(c.view.windowHeight) + " in " +
                     std::to_string(c.view.pixelWidth) + " x " + std::to_string(c.view.pixelHeight));
        const platform::Screen screen = c.view.screen();
        // Screen coordinates start at the canvas's bottom-left corner, not the window's, so the
        // bars have to be added back here.
        const platform::Vec2 bl = screenToWindow({0, 0}, c.view);
        const platform::Vec2 tr = screenToWindow({screen.width, screen.height}, c.view);
        EXPECT_NEAR(bl.x, c.bottomLeft.x, 0.5f);
        EXPECT_NEAR(bl.y, c.bottomLeft.y, 0.5f);
        EXPECT_NEAR(tr.x, c.topRight.x, 0.5f);
        EXPECT_NEAR(tr.y, c.topRight.y, 0.5f);
        // Points of the canvas (in its own units) drawn somewhere in the window come back as
        // themselves when clicked there.
        const float scale = platform::canvasScale(screen);
        for (const platform::Vec2 canvasPoint : {platform::Vec2{0, 0}, platform::Vec2{900, 2200}, platform::Vec2{1125, 2436}}) {
            // Canvas units are multiplied by the scale to become screen pixels on the way out, and
            // divided by it on the way back.
            const platform::Vec2 at = screenToWindow({canvasPoint.x * scale, canvasPoint.y * scale}, c.view);
            const platform::Vec2 back = windowToScreen(at.x, at.y, c.view);
            EXPECT_NEAR(back.x / scale, canvasPoint.x, 0.01f);
            EXPECT_NEAR(back.y / scale, canvasPoint.y, 0.01f);
        }
    }
}

TEST_F(InputMappingTest, ClicksAndFingersInALetterboxedHighDensityWindow) {
    // 683 x 384 at twice the density: the canvas is 354 x 768 pixels from pixel 506.
    const ViewSize wide{683, 384, 1366, 768};
    // Called directly because feed() would pass kView. No resize has been handled, so the view
    // given here is the one used.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 100), wide, world.engine());
    input().sample();
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 600 - 506);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 768 - 200);
    // A click on a bar lies outside the screen and hits nothing.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 100), wide, world.engine());
    input().sample();
    // The position is not clamped to the canvas: 10 x 2 - 506 = -486.
    EXPECT_LT(input().pointerPosition().x, 0);
    mapper.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), wide, world.engine());
    input().sample();
    // Finger fractions span the whole window, bars included: half of 1366 is 683, and the bar
    // comes off afterwards. Upwards it is 768 - 0.25 x 768 = 576.
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 683 - 506);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 576);
}

}  // namespace
}  // namespace frontend
