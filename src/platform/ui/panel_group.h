// A group over a subtree: its alpha multiplies into every element below; a group that is not
// interactable disables the buttons below it. Such a group still takes the pointer (so nothing
// behind it is hit) while blocksInput is on; with both off, the pointer passes through it.
#pragma once

#include "platform/core/component.h"

namespace platform {

class GameObject;

class PanelGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;

    bool takesPointer() const { return interactable || blocksInput; }

    // Product of the alphas of every group on the object and above it.
    static float alphaAt(const GameObject& object);
    // False when any group on the object or above it is not interactable.
    static bool interactableAt(const GameObject& object);
};

}  // namespace platform
