// Input sampling: one pointer transition per frame; moves, wheel turns and keys are taken as they come.
#include "platform/input/input.h"

#include <algorithm>

namespace platform {

// Queues only; nothing the getters report changes until sample() runs. Key::Count fills the key
// slot of events that carry no key.
void Input::pointerDown(Vec2 p) { queue_.push_back({EventKind::Down, p, Key::Count}); }
void Input::pointerMove(Vec2 p) { queue_.push_back({EventKind::Move, p, Key::Count}); }
void Input::pointerUp(Vec2 p) { queue_.push_back({EventKind::Up, p, Key::Count}); }
void Input::wheel(Vec2 p, Vec2 notches) { queue_.push_back({EventKind::Wheel, p, Key::Count, notches}); }
void Input::keyDown(Key k) { queue_.push_back({EventKind::KeyDown, {}, k}); }
void Input::keyUp(Key k) { queue_.push_back({EventKind::KeyUp, {}, k}); }
void Input::focusLost() { queue_.push_back({EventKind::FocusLost, {}, Key::Count}); }

bool Input::settled() const {
    // A held button or key does not count here, since holding alone leaves no edge for the next
    // frame to clear.
    if (!queue_.empty() || pressed_ || released_ || focusLost_ || wheel_ != Vec2{}) return false;
    return std::none_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.pressed; });
}

void Input::sample() {
    // Edges and wheel last for one sample, while held states and the position carry over.
    pressed_ = released_ = focusLost_ = false;
    wheel_ = {};
    for (auto& k : keys_) k.pressed = false;
    bool transition = false;
    while (!queue_.empty()) {
        // Copied, because pop_front() destroys the queued element.
        const Event e = queue_.front();
        // Stopping at a second edge also leaves everything behind it queued, which keeps the
        // order: Down, Up, Down takes three frames.
        const bool isPointerEdge = e.kind == EventKind::Down || e.kind == EventKind::Up;
        // A second press or release waits for the next frame, so none is lost.
        if (isPointerEdge && transition) break;
        queue_.pop_front();
        switch (e.kind) {
            case EventKind::Down:
                // A repeated press is dropped without using up the frame's transition, so an Up
                // behind it can still be taken now.
                if (held_) break;
                held_ = pressed_ = transition = true;
                position_ = e.point;
                break;
            case EventKind::Up:
                if (!held_) break;
                held_ = false;
                released_ = transition = true;
                position_ = e.point;
                break;
            case EventKind::Move:
                position_ = e.point;
                break;
            case EventKind::Wheel:
                position_ = e.point;
                wheel_ = wheel_ + e.notches;
                break;
            case EventKind::KeyDown:
                // Key::Count is one past the end of keys_, so it must not be used as an index.
                if (e.key == Key::Count) break;
                // Auto-repeat while held raises no new press.
                if (!keys_[index(e.key)].held) keys_[index(e.key)].pressed = true;
                keys_[index(e.key)].held = true;
                break;
            case EventKind::FocusLost:
                focusLost_ = true;
                break;
            case EventKind::KeyUp:
                if (e.key == Key::Count) break;
                // pressed stays set, so a key tapped within one frame reads as pressed but not
                // held.
                keys_[index(e.key)].held = false;
                break;
        }
    }
}

// Position and screen size survive; an Up arriving afterwards is ignored because held_ is false.
void Input::clear() {
    queue_.clear();
    held_ = pressed_ = released_ = focusLost_ = false;
    wheel_ = {};
    keys_ = {};
}

}  // namespace platform
