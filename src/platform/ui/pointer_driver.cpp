// Taps through the same paths a finger takes.
#include "platform/ui/pointer_driver.h"

#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

namespace platform {

void PointerDriver::tapScreen(Vec2 screenPoint) {
    Input& input = engine_.input();
    input.pointerMove(screenPoint);
    input.pointerDown(screenPoint);
    input.pointerUp(screenPoint);
    // The input samples one press or release a frame: down shows in the first, up in the second.
    frame_();
    frame_();
}

bool PointerDriver::tapWorld(Vec2 worldPoint) {
    const Camera* camera = Camera::main(engine_.scene());
    if (!camera) return false;
    tapScreen(camera->worldToScreen(worldPoint));
    return true;
}

bool PointerDriver::pressWidget(std::string_view name) {
    const auto canvases = engine_.ui().canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (GameObject* widget = canvas.findActiveWidget(name)) {
            tapScreen(canvas.canvasToScreen(canvasRectOf(*widget).center()));
            return true;
        }
    }
    return false;
}

}  // namespace platform
