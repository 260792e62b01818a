// SDL events to the engine's input: the left mouse button and the first finger are the pointer
// (in pixels, origin bottom-left), the mouse wheel turns at the mouse's point, the game's keys
// and the loss of focus are queued. What a key does is the game's: a key with a button does
// what a tap on that button would.
//
// The game always sees a portrait screen of the canvas's aspect: the largest such rect, centred
// in the window's drawable (bars left and right, or above and below). Drawing fills that rect and
// pointer points are measured from its bottom-left corner, so both go through one transform.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/input/input.h"

union SDL_Event;

namespace platform {
class Engine;
}

namespace frontend {

// The canvas's shape: the game is laid out for a portrait screen of this aspect.
inline constexpr int kCanvasAspectWidth = 540;
inline constexpr int kCanvasAspectHeight = 1170;

// A rect in whole pixels or window units, origin top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    bool operator==(const PixelRect&) const = default;
};

// The largest rect of the canvas's aspect that fits the given size, centred in it.
PixelRect letterbox(int width, int height);

// The window in logical units (what mouse events use) and its drawable in pixels.
struct ViewSize {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
    bool operator==(const ViewSize&) const = default;

    // Where the game is drawn in the drawable, in pixels.
    PixelRect canvas() const { return letterbox(pixelWidth, pixelHeight); }
    // The screen the game lays out for: the canvas rect's size in pixels.
    platform::Screen screen() const;
};

enum class WindowAction { None, Quit, ToggleFullscreen };

// A window point (logical units, origin top-left) in screen pixels, origin the canvas rect's bottom-left.
platform::Vec2 windowToScreen(float x, float y, const ViewSize& view);
// The way back: where a screen pixel is drawn in the window, in logical units.
platform::Vec2 screenToWindow(platform::Vec2 screen, const ViewSize& view);
// The game key of an SDL key code, if it is one.
std::optional<platform::Key> gameKeyFor(int sdlKeycode);

class InputMapper {
public:
    // Queues what the event means on the engine's input, keeps the engine's screen size with the window, and says what the window has to do.
    WindowAction handle(const SDL_Event& event, const ViewSize& view, platform::Engine& engine);

    // True once after the window changed size or was uncovered: the frame on screen is stale even
    // when nothing in the game moves.
    bool takeRedraw();

private:
    std::optional<long long> finger_;
    // The window's size from its last resize event, until the caller's view catches up with it
    // (events queued behind a resize are mapped with the new size).
    std::optional<ViewSize> resized_;
    bool redraw_ = false;
};

}  // namespace frontend
