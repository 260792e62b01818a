// Taps and wheel turns through the same paths a finger and a mouse take.
#include "platform/ui/pointer_driver.h"

#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

namespace platform {

// Plays scripted pointer input by queuing events on the engine's input, then running frames
// through the caller's frame function so the game reacts to them. World points and widget names
// are first turned into screen pixels and then take the same route as a plain screen tap or wheel
// turn. A failed lookup returns false without running a frame.
void PointerDriver::tapScreen(Vec2 screenPoint) {
    Input& input = engine_.input();
    input.pointerMove(screenPoint);
    input.pointerDown(screenPoint);
    input.pointerUp(screenPoint);
    // The input samples one press or release a frame: down shows in the first, up in the second.
    frame_();
    frame_();
}

// Runs steps + 2 frames: the press, one per move, the release. From x 100 to 180 in 8 steps the
// pointer stands at 110, 120 and so on up to 180 before it is let go.
void PointerDriver::dragScreen(Vec2 from, Vec2 to, int steps) {
    Input& input = engine_.input();
    input.pointerMove(from);
    input.pointerDown(from);
    frame_();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps > 0 ? steps : 1);
        input.pointerMove(from + (to - from) * t);
        frame_();
    }
    input.pointerUp(to);
    frame_();
}

bool PointerDriver::tapWorld(Vec2 worldPoint) {
    const Camera* camera = Camera::main(engine_.scene());
    if (!camera) return false;
    tapScreen(camera->worldToScreen(worldPoint));
    return true;
}

std::optional<Vec2> PointerDriver::widgetCentre(std::string_view name) const {
    const auto canvases = engine_.ui().canvases();
    // The list runs bottom to top, so it is walked backwards.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (GameObject* widget = canvas.findActiveWidget(name)) return canvas.canvasToScreen(canvasRectOf(*widget).center());
    }
    return std::nullopt;
}

// True means the widget was found, not that it took the tap: an element lying over its centre gets
// it instead.
bool PointerDriver::pressWidget(std::string_view name) {
    const std::optional<Vec2> centre = widgetCentre(name);
    if (centre) tapScreen(*centre);
    return centre.has_value();
}

void PointerDriver::turnWheel(Vec2 screenPoint, Vec2 notches) {
    engine_.input().wheel(screenPoint, notches);
    frame_();
}

bool PointerDriver::turnWheelOver(std::string_view name, Vec2 notches) {
    const std::optional<Vec2> centre = widgetCentre(name);
    if (centre) turnWheel(*centre, notches);
    return centre.has_value();
}

}  // namespace platform
