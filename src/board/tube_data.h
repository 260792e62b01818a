// The visual part of a tube (one per tube, copied from the selected skin): the liquid's slot
// sprites, foam, lips, fill points, streams, bubbles and tick marks, and the flags the skin's
// animation events set for the pour routines.
#pragma once

#include <array>
#include <vector>

#include "board/liquid_geometry.h"
#include "platform/anim/animation_receiver.h"
#include "platform/core/component.h"

namespace platform {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace board {

// One liquid stream of a receiving tube.
struct Flow {
    platform::GameObject* flowPar = nullptr;     // shown while a pour runs
    platform::GameObject* flowScaler = nullptr;  // placed and stretched
    platform::SpriteRenderer* flowRd = nullptr;  // tinted with the liquid
};

// Pointers refer to objects of this visual part's own subtree, which lives and dies with it.
class TubeData : public platform::Behaviour, public platform::AnimationReceiver {
public:
    platform::Animator* anim = nullptr;
    platform::Animator* blinkAnim = nullptr;
    platform::GameObject* blinkArrow = nullptr;
    std::array<platform::SpriteRenderer*, 4> waterPortions{};
    std::array<platform::SpriteRenderer*, 4> waterPortionsTilted{};
    platform::GameObject* tubeBack = nullptr;
    platform::SpriteRenderer* tubeFoam = nullptr;
    platform::SpriteRenderer* tubeFoamTilted = nullptr;
    platform::GameObject* topPointRight = nullptr;
    platform::GameObject* topPointLeft = nullptr;
    std::array<platform::GameObject*, 2> fillPoints{};
    std::vector<Flow> flows;
    platform::GameObject* particleParent = nullptr;
    std::vector<platform::GameObject*> tickMark;

    // Set by the skin's animation events.
    bool isReceiving = false;
    bool isTiltEnd = false;
    bool isTiltRev = false;
    bool isPortionSended = false;
    int currPortionNum = 0;
    int currRecPortionNum = 0;

    // Driven by the skin's clips: the liquid level in portions (fractional while pouring) and
    // the shine of a completed tube (0..1).
    float level = 0;
    float shine = 0;
    // The glass's interior, for the liquid surface.
    TubeShape shape;

    void TiltComplete() { isTiltEnd = true; }
    void TiltReverse() { isTiltRev = true; }
    void PortionSent(int portionNum) { currPortionNum = portionNum; }
    void ReceiveEndAt(int portNum) { currRecPortionNum = portNum; }
    void ReceiverStart() { isReceiving = true; }
    void ReceiverEnd() { isReceiving = false; }
    void BlastConfetti();

    // World height of the liquid's surface for the current transform and animated level.
    float LiquidSurfaceY() const;
    // The angle of the part as it appears on screen, in 0..360: its world rotation about the
    // view axis, negated under a mirrored ancestor (a mirrored tube tilting the other way).
    float apparentAngle() const;

    // Frame hooks.
    void awake() override;
};

}  // namespace board
