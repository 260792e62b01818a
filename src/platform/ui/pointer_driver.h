// Player-like pointer input for automation: a tap at a screen point, at a world point through the
// main camera, or on a named widget through the canvas ray cast, each queued on the engine's input
// and played over two frames (down, then up) by the caller's frame function; a wheel turn at a
// point or over a named widget, played in one frame.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

class Engine;

class PointerDriver {
public:
    using Frame = std::function<void()>;

    // `frame` runs one frame of the game (the engine's step plus whatever the app adds to it).
    PointerDriver(Engine& engine, Frame frame) : engine_(engine), frame_(std::move(frame)) {}

    // Pixels, origin bottom-left.
    void tapScreen(Vec2 screenPoint);
    // False when the scene has no main camera.
    bool tapWorld(Vec2 worldPoint);
    // A tap at the centre of the first active widget of that name, topmost canvas first. False
    // when no canvas has one.
    bool pressWidget(std::string_view name);
    // A press at `from`, moved to `to` in `steps` frames, released there (pixels).
    void dragScreen(Vec2 from, Vec2 to, int steps = 8);
    // Notches as Input takes them (y > 0 away from the player).
    void turnWheel(Vec2 screenPoint, Vec2 notches);
    // Over the centre of the first active widget of that name; false when no canvas has one.
    bool turnWheelOver(std::string_view name, Vec2 notches);

private:
    // The centre of the first active widget of that name, topmost canvas first, in screen pixels.
    std::optional<Vec2> widgetCentre(std::string_view name) const;

    Engine& engine_;
    Frame frame_;
};

}  // namespace platform
