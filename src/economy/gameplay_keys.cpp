// The keys on the gameplay panel.
#include "economy/gameplay_keys.h"

#include <algorithm>
#include <string>

#include "board/board_events.h"
#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "board/stored_values.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/rect_transform.h"

namespace economy {

// Stores a picked key first and only then plays its flight, so the animation never decides what
// the player holds. The keyPicked signal leads to KeyPicked, which commits the key and passes its
// object to AnimatePickedKey; when the flight ends, SetGameplayKeys reads the count again and
// lights the slots. The gameplayPanelSet signal refreshes the slots too. Both paths go through
// findSlots, which looks the slots up on first need.
void GameplayKeys::awake() {
    subscriptions_.emplace_back(board::BoardEvents::keyPicked, [this](platform::GameObject* key) { KeyPicked(key); });
    subscriptions_.emplace_back(flow::UIManager::gameplayPanelSet, [this] { SetGameplayKeys(); });
}

// Both handlers capture this, so they must not outlive the component.
void GameplayKeys::onDestroy() { subscriptions_.clear(); }

void GameplayKeys::findSlots() {
    if (slotsFound_) return;
    flow::UIManager* ui = flow::UIManager::instance();
    const platform::Panel* panel = ui ? flow::findFlowPanel(*ui, flow::UIManager::kGamePlayLayout) : nullptr;
    if (!panel) return;
    // Set only once the panel is there, so earlier calls try again later; after that the widgets
    // are not searched for a second time.
    slotsFound_ = true;
    keys.clear();
    // The order matters: index 0 stands for the first held key. A missing widget is skipped, which
    // moves the later ones down an index.
    for (const char* slot : {"keySlot1", "keySlot2", "keySlot3"})
        if (platform::GameObject* widget = panel->findWidget(slot)) keys.push_back(widget);
    if (platform::GameObject* slots = panel->findWidget("keys")) keysAnim = slots->getComponent<platform::Animator>();
}

void GameplayKeys::KeyPicked(platform::GameObject* keyObj) {
    if (!keyObj) return;
    if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot("KeyCollect");
    platform::PrefStore& prefs = engine().prefs();
    // The flag hides the key for good, so it is never stored without the key counted.
    prefs.transaction([&] {
        // The flag's level is one above currLvlNum: with 4 there, the flag for 5 is set.
        board::keys::LvlKeyPicked(board::GameManager::currModeNum, board::GameManager::currLvlNum + 1).set(prefs, true);
        board::addCount(prefs, engine().log(), board::keys::PickedKeys(), 1);
    });
    // The key's sparkle stops; it then flies to its counter.
    if (platform::GameObject* sparkle = keyObj->find("Sparkle")) sparkle->setActive(false);
    AnimatePickedKey(keyObj->transform());
}

void GameplayKeys::AnimatePickedKey(platform::Transform& keyTrans) {
    findSlots();
    platform::GameObject& key = keyTrans.gameObject();
    // Read after the commit, so this key is already counted: the first one gives 1 and flies to
    // index 0. Above three keys the clamp keeps the last slot as the target.
    const int held = std::clamp(board::keys::PickedKeys().get(engine().prefs()), 0, 3);
    key.setParent(nullptr, true);
    // Without a matching slot, a camera or a canvas the key stays where it is for the flight's
    // time, and the landing steps still run.
    platform::Vec3 target = keyTrans.position();
    const platform::Camera* camera = platform::Camera::main(scene());
    const platform::Canvas* canvas = scene().findObjectOfType<platform::Canvas>();
    if (held >= 1 && held <= static_cast<int>(keys.size()) && camera && canvas) {
        // The slot lies in canvas units and the key in the world, so the slot's centre goes
        // through screen coordinates to a world point at the near plane. A slot at x 100 and 40
        // wide has its centre at 120.
        const platform::Rect slot = platform::canvasRectOf(*keys[static_cast<size_t>(held - 1)]);
        const platform::Vec2 centre =
            canvas->canvasToScreen(platform::Vec2{slot.x + slot.width / 2, slot.y + slot.height / 2});
        target = camera->screenToWorld(centre, camera->nearClipPlane());
    }
    // The key, this component or the animator may be destroyed during the half second, so the
    // landing holds handles and checks each one by itself.
    platform::Handle<platform::GameObject> flying = platform::handleTo(key);
    platform::Handle<GameplayKeys> self = platform::handleTo(*this);
    platform::Handle<platform::Animator> slotsAnim = keysAnim ? platform::handleTo(*keysAnim) : platform::Handle<platform::Animator>{};
    if (keysAnim) keysAnim->setTrigger("In");
    engine().tweens().move(key, target, 0.5).setEase(platform::Ease::Linear).onComplete([flying, self, slotsAnim, held] {
        if (platform::GameObject* k = flying.get()) k->scene().destroy(*k);
        // Uses the count captured at take-off, so a key picked during the flight does not change
        // which slot this one triggers.
        if (platform::Animator* anim = slotsAnim.get(); anim && held >= 1) anim->setTrigger(std::to_string(held));
        if (GameplayKeys* counter = self.get()) {
            counter->SetGameplayKeys();
            if (board::MainManager* main = board::MainManager::instance()) main->PlayOneShot("StarCollect");
        }
    });
}

void GameplayKeys::SetGameplayKeys() {
    findSlots();
    const int held = board::keys::PickedKeys().get(engine().prefs());
    // With 2 held, indices 0 and 1 are shown and 2 is hidden.
    for (size_t i = 0; i < keys.size(); ++i) keys[i]->setActive(static_cast<int>(i) < held);
}

}  // namespace economy
