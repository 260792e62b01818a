// UIManager's key counter: a collected key flies from its tube to the next slot of the gameplay
// panel; the slots show how many keys are held.
#include <algorithm>

#include "board/main_manager.h"
#include "board/ui_manager.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace board {

// Flies a picked key to the slot that matches the stored PickedKeys count, then destroys it and
// redraws the slots from that same count. The count must include the new key before
// AnimatePickedKey runs, since it picks the slot from it. SetGameplayKeys runs on landing, so the
// slot lights up as the key arrives.
void UIManager::AnimatePickedKey(platform::Transform& keyTrans) {
    platform::GameObject& key = keyTrans.gameObject();
    const int held = std::clamp(engine().prefs().getInt("PickedKeys", 0), 0, 3);
    key.setParent(nullptr, true);
    platform::Vec3 target = keyTrans.position();
    const platform::Camera* camera = platform::Camera::main(scene());
    const platform::Canvas* canvas = scene().findObjectOfType<platform::Canvas>();
    // The slot index is held - 1, so a count of 0 or a short slot list skips this block; the key
    // then waits in place for the tween's half second.
    if (held >= 1 && held <= static_cast<int>(keys.size()) && camera && canvas) {
        const platform::Rect slot = platform::canvasRectOf(*keys[static_cast<size_t>(held - 1)]);
        const platform::Vec2 centre =
            canvas->canvasToScreen(platform::Vec2{slot.x + slot.width / 2, slot.y + slot.height / 2});
        target = camera->screenToWorld(centre, camera->nearClipPlane());
    }
    platform::Handle<platform::GameObject> flying = platform::handleTo(key);
    // A handle, because this manager may be destroyed while the key is in the air.
    platform::Handle<UIManager> self = platform::handleTo(*this);
    engine().tweens().move(key, target, 0.5).setEase(platform::Ease::Linear).onComplete([flying, self] {
        if (platform::GameObject* k = flying.get()) k->scene().destroy(*k);
        if (UIManager* ui = self.get()) {
            ui->SetGameplayKeys();
            if (MainManager* main = MainManager::instance()) main->PlayOneShot("StarCollect");
        }
    });
}

void UIManager::SetGameplayKeys() {
    const int held = engine().prefs().getInt("PickedKeys", 0);
    // Slot i is shown while i < held: a count of 1 shows the first slot alone.
    for (size_t i = 0; i < keys.size(); ++i) keys[i]->setActive(static_cast<int>(i) < held);
}

}  // namespace board
