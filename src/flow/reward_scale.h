// The won panel's multiplier meter: its animation moves the needle across the zones and, on
// entering each, calls ScaleValue with that zone's multiplier.
#pragma once

#include <functional>

#include "platform/anim/animation_receiver.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class RectTransform;
}

namespace flow {

class RewardScale : public platform::Behaviour, public platform::AnimationReceiver {
public:
    // The multiplier under the needle; kept from one win to the next (0 until the meter is set
    // up, which starts it at its first zone).
    static int xRewardVal;
    static void resetStatics() { xRewardVal = 0; }

    // The needle the animation's "needleX" channel slides, in canvas units from the centre.
    platform::Handle<platform::RectTransform> needle;
    // The won panel's coin texts follow the multiplier.
    std::function<void(int)> onScale;

    void ScaleValue(int xReward);

    // Frame hooks.
    void awake() override;
};

}  // namespace flow
