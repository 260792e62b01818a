// Keys that stand for buttons.
#include "platform/ui/key_press.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

namespace platform {

// Converts the button's centre to screen space, raycasts there and clicks when the hit element
// leads up to this same button, so a hit on its label counts; false means nothing was clicked, as
// without a canvas.
bool clickLikeATap(const Ui& ui, Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.isInteractable()) return false;
    const Canvas* canvas = button.gameObject().getComponentInParent<Canvas>();
    if (!canvas) return false;
    const Vec2 centre = canvas->canvasToScreen(canvasRectOf(button.gameObject()).center());
    const Ui::Hit hit = ui.raycast(centre);
    if (!hit.element || hit.element->getComponentInParent<Button>() != &button) return false;
    button.click();
    return true;
}

}  // namespace platform
