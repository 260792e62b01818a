// The multiplier meter.
#include "flow/reward_scale.h"

#include "platform/ui/rect_transform.h"

namespace flow {

// Feeds the multiplier meter from its animation: awake binds an event that stores the multiplier
// and passes it to onScale, and a channel that slides the needle.
int RewardScale::xRewardVal = 0;

void RewardScale::awake() {
    registerAnimationEvent("ScaleValue", [this](int xReward) { ScaleValue(xReward); });
    registerAnimatedFloat("needleX", [this](float x) {
        if (platform::RectTransform* rect = needle.get()) rect->anchoredPosition.x = x;
    });
}

void RewardScale::ScaleValue(int xReward) {
    xRewardVal = xReward;
    if (onScale) onScale(xReward);
}

}  // namespace flow
