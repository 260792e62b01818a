// SDL events as the game sees them: pointer in pixels from the bottom-left, keys and their buttons.
#include "frontend/sdl/input_mapping.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/ui/ui.h"
#include "support/test_world.h"

namespace frontend {
namespace {

// A 540 x 1170 window on a screen of twice the density.
constexpr ViewSize kView{540, 1170, 1080, 2340};

// The braces zero the whole union, so fields not set here read as 0. Coordinates are window points
// from the top-left, and the default which of 0 is an ordinary mouse rather than
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y pointing down, not as
// points like the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero repeat marks the events SDL sends while a key is held down.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// Each test gets a fresh engine and mapper, which matters because the mapper remembers between
// events which finger is the pointer.
class InputMappingTest : public ::testing::Test {
protected:
    platform::testing::TestWorld world;
    InputMapper mapper;
    platform::Input& input() { return world.engine().input(); }
    // Drops the returned WindowAction; tests that care about it call handle themselves.
    void feed(const SDL_Event& e) { mapper.handle(e, kView, world.engine()); }
};

TEST(InputMappingPoints, WindowPointsBecomePixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        platform::Vec2 expected;
    };
    // The density is 1080 / 540 = 2, so (100, 200) becomes x = 200 and y = 2340 - 400 = 1940. The
    // two corners show the flip: the window's top edge is the highest y.
    for (const Case& c : {Case{0, 0, {0, 2340}}, Case{540, 1170, {1080, 0}}, Case{100, 200, {200, 1940}}}) {
        const platform::Vec2 p = windowToScreen(c.x, c.y, kView);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST_F(InputMappingTest, LeftButtonIsThePointerOtherButtonsAndTouchMiceAreNot) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    // SDL also makes mouse events out of touches and marks them with this id. Taking them as well
    // as the finger events would handle one touch twice.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // Events only wait in a queue until sample() turns them into the state of the frame, so each
    // check needs a sample first.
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
    // The position comes out as 0.25 * 1080 = 270 and (1 - 0.75) * 2340 = 585.
    feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    feed(finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger is ignored
    input().sample();
    EXPECT_TRUE(input().pointerPressedThisFrame());
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 270);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 585);
    // Finger 8 never became the pointer, so lifting it must not release the press that finger 7
    // still holds.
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

TEST_F(InputMappingTest, GameKeysAreQueuedOncePerPressAndFocusLossToo) {
    feed(key(SDL_KEYDOWN, SDLK_u));
    feed(key(SDL_KEYDOWN, SDLK_u, 1));  // held: no repeats
    input().sample();
    EXPECT_TRUE(input().keyPressedThisFrame(platform::Key::U));
    // A sample with no new event ends the press: it lasts for one frame, although no key-up was
    // ever sent.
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
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_f), kView, world.engine()), WindowAction::ToggleFullscreen);
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_SPACE), kView, world.engine()), WindowAction::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.handle(quit, kView, world.engine()), WindowAction::Quit);
}

TEST_F(InputMappingTest, AResizeKeepsThePixelDensity) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event carries the new size in points. The mapper applies the density of kView, so 600 x
    // 1000 becomes 1200 x 2000 pixels.
    e.window.data1 = 600;
    e.window.data2 = 1000;
    feed(e);
    EXPECT_FLOAT_EQ(input().screen().width, 1200);
    EXPECT_FLOAT_EQ(input().screen().height, 2000);
}

}  // namespace
}  // namespace frontend
