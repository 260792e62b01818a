// The gems bank's safe: its opening animation sends EnableGems (the gem pictures show) and then
// MoveGems (they fly to the gem counter, 1700..2600 units a second each, and land the payout
// share by share). The payout itself was stored at the tap; until the pictures fly it is held
// back from the counters.
#pragma once

#include <functional>
#include <vector>

#include "economy/held_payout.h"
#include "platform/anim/animation_receiver.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class GameObject;
}

namespace data::fly_ins {
class CurrencyCollector;
}

namespace economy {

class SafeAnimReceiver : public platform::Behaviour, public platform::AnimationReceiver {
public:
    // Speeds are 100 x a whole number from 17 to 26.
    static constexpr int kMinSpeedStep = 17, kMaxSpeedStep = 26;

    std::vector<platform::Handle<platform::GameObject>> gems;
    platform::Handle<platform::GameObject> targetPoint;
    // Gems being paid out (already stored).
    float totalAmount = 0;
    // Told when the last gem has landed.
    std::function<void()> onSended;

    // A payout stored by the bank: held from the counters until the gems fly.
    void pay(float amount);
    // The panel closed: whatever is held or flying lands at once, and the signals still to come
    // send nothing.
    void stop();
    bool paying() const { return paying_; }

    void EnableGems();
    void MoveGems();
    // The flight's state: gems landed so far, and whether they fly.
    int sended() const;
    bool isMoving() const;
    // The flight's per-gem speeds (empty between flights).
    const std::vector<float>& speed() const;

    // Frame hooks.
    void awake() override;

private:
    data::fly_ins::CurrencyCollector* flight_ = nullptr;
    HeldPayout held_;
    bool paying_ = false;
};

}  // namespace economy
