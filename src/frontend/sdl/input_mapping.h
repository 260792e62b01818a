// SDL events to the engine's input: the left mouse button and the first finger are the pointer
// (in pixels, origin bottom-left), the game's keys and the loss of focus are queued. What a key
// does is the game's: a key with a button does what a tap on that button would.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/input/input.h"

union SDL_Event;

namespace platform {
class Engine;
}

namespace frontend {

// The window in logical units (what mouse events use) and its drawable in pixels.
struct ViewSize {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

enum class WindowAction { None, Quit, ToggleFullscreen };

// A window point (logical units, origin top-left) in screen pixels, origin bottom-left.
platform::Vec2 windowToScreen(float x, float y, const ViewSize& view);
// The game key of an SDL key code, if it is one.
std::optional<platform::Key> gameKeyFor(int sdlKeycode);

class InputMapper {
public:
    // Queues what the event means on the engine's input, keeps the engine's screen size with the window, and says what the window has to do.
    WindowAction handle(const SDL_Event& event, const ViewSize& view, platform::Engine& engine);

private:
    std::optional<long long> finger_;
};

}  // namespace frontend
