// Pointer, wheel and keyboard input. The front-end (or a test) queues raw events between frames;
// the engine samples them at the start of each frame, at most one press or release per frame, so
// a quick tap still shows as "down" in one frame and "up" in the next. Wheel turns queued for a
// frame add up.
#pragma once

#include <array>
#include <deque>

#include "platform/core/math.h"

namespace platform {

enum class Key { Escape, Back, Enter, Space, U, H, R, F, Count };

// Window size in pixels; screen points have their origin bottom-left, y up.
struct Screen {
    float width = 1125;
    float height = 2436;
};

class Input {
public:
    // Raw events, queued until the next frame samples them.
    void pointerDown(Vec2 screenPoint);
    void pointerMove(Vec2 screenPoint);
    void pointerUp(Vec2 screenPoint);
    // A wheel turn with the pointer at that point, in notches (fractions from smooth wheels and
    // touchpads): y > 0 away from the player, x > 0 to the right.
    void wheel(Vec2 screenPoint, Vec2 notches);
    void keyDown(Key key);
    void keyUp(Key key);
    // The application lost the focus (the window was left, the phone went to another app).
    void focusLost();

    // Frame phase 1.
    void sample();

    // The primary button, in this frame.
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    // What the wheel turned in this frame, at pointerPosition(); zero when it did not turn.
    Vec2 wheelThisFrame() const { return wheel_; }

    bool keyPressedThisFrame(Key key) const { return keys_[index(key)].pressed; }
    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool focusLostThisFrame() const { return focusLost_; }

    // Nothing queued and no edge (press, release, wheel turn, lost focus) that the next frame
    // would clear.
    bool settled() const;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    void clear();

private:
    enum class EventKind { Down, Move, Up, Wheel, KeyDown, KeyUp, FocusLost };
    struct Event {
        EventKind kind;
        Vec2 point;
        Key key;
        Vec2 notches{};
    };
    struct KeyState {
        bool held = false;
        bool pressed = false;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }

    std::deque<Event> queue_;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool focusLost_ = false;
    Vec2 position_{};
    Vec2 wheel_{};
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    Screen screen_;
};

}  // namespace platform
