// One box of the gift-box panel: its price, its state, and the two signals of its opening
// animation (the lid opens; the animation is over), which only animate: what the box pays was
// stored at the tap.
#pragma once

#include <functional>

#include "platform/anim/animation_receiver.h"
#include "platform/core/component.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace economy {

class GiftBox : public platform::Behaviour, public platform::AnimationReceiver {
public:
    int boxNumber = 0;
    platform::Text* priceText = nullptr;
    platform::Animator* anim = nullptr;
    platform::GameObject* boxObj = nullptr;
    // The skin shown in this box when it holds the top skin, and its glow.
    platform::Image* skinImage = nullptr;
    // Its name in words, shown instead when the skin has no picture.
    platform::GameObject* skinText = nullptr;
    platform::GameObject* shine = nullptr;
    int boxPrice = 0;
    bool isBoxOpened = false;
    bool isTopRewardBox = false;
    // Coins stored at the tap that its collector has not taken into flight yet.
    float heldCoins = 0;

    // Set by the panel that owns the box.
    std::function<void(GiftBox&)> onBoxOpenEvent;
    std::function<void(GiftBox&)> onBoxOpenAnimEnd;

    void BoxOpenEvent();
    void BoxOpenAnimEnd();
    // Back to closed: picture shown, label, skin and glow hidden, idle.
    void reset();

    // Frame hooks.
    void awake() override;
};

}  // namespace economy
