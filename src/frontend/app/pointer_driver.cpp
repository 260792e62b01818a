// Taps through the same paths a finger takes.
#include "frontend/app/pointer_driver.h"

#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace frontend {

void PointerDriver::tapScreen(platform::Vec2 screenPoint) {
    platform::Input& input = engine_.input();
    input.pointerMove(screenPoint);
    input.pointerDown(screenPoint);
    input.pointerUp(screenPoint);
    // The input samples one press or release a frame: down shows in the first, up in the second.
    frame_();
    frame_();
}

bool PointerDriver::tapWorld(platform::Vec2 worldPoint) {
    const platform::Camera* camera = platform::Camera::main(engine_.scene());
    if (!camera) return false;
    tapScreen(camera->worldToScreen(worldPoint));
    return true;
}

bool PointerDriver::pressWidget(std::string_view name) {
    const auto canvases = engine_.ui().canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const platform::Canvas& canvas = **it;
        if (platform::GameObject* widget = canvas.findActiveWidget(name)) {
            tapScreen(canvas.canvasToScreen(platform::canvasRectOf(*widget).center()));
            return true;
        }
    }
    return false;
}

}  // namespace frontend
