// The keys on the gameplay panel: a key collected on the board is stored, flies from its tube to
// the next free slot, and the slots show how many keys are held.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace platform {
class Animator;
class GameObject;
class Transform;
}  // namespace platform

namespace economy {

class GameplayKeys : public platform::Behaviour {
public:
    // The key slots, filled left to right; found on the gameplay panel.
    std::vector<platform::GameObject*> keys;
    // The slots' animator: "In" as a key sets off, "1".."3" when it lands in that slot.
    platform::Animator* keysAnim = nullptr;

    void KeyPicked(platform::GameObject* keyObj);
    void AnimatePickedKey(platform::Transform& keyTrans);
    void SetGameplayKeys();

    // Frame hooks.
    void awake() override;
    void onDestroy() override;

private:
    void findSlots();
    std::vector<platform::Subscription> subscriptions_;
    bool slotsFound_ = false;
};

}  // namespace economy
