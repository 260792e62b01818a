// A gift box.
#include "economy/gift_box.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace economy {

// Passes a box's two animation events on to the callbacks set on it, handing over the box itself
// so one handler can serve several. reset brings the box back to its closed look and leaves those
// callbacks in place.
void GiftBox::awake() {
    registerAnimationEvent("BoxOpenEvent", [this](int) { BoxOpenEvent(); });
    registerAnimationEvent("BoxOpenAnimEnd", [this](int) { BoxOpenAnimEnd(); });
}

void GiftBox::BoxOpenEvent() {
    if (onBoxOpenEvent) onBoxOpenEvent(*this);
}

void GiftBox::BoxOpenAnimEnd() {
    if (onBoxOpenAnimEnd) onBoxOpenAnimEnd(*this);
}

void GiftBox::reset() {
    isBoxOpened = false;
    isTopRewardBox = false;
    boxPrice = 0;
    heldCoins = 0;
    if (boxObj) boxObj->setActive(true);
    if (priceText) priceText->gameObject().setActive(false);
    if (skinImage) skinImage->gameObject().setActive(false);
    if (skinText) skinText->setActive(false);
    if (shine) shine->setActive(false);
    if (anim) {
        // Cleared before Idle is played, as a flag still set could lead the animator out of Idle
        // again.
        anim->setBool("ChestOpen", false);
        anim->play("Idle");
    }
}

}  // namespace economy
