// A flip-book on an image: shows its sprites one after another, shiftGap seconds apart, over
// and over, while it is enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Image;
}

namespace flow {

class UiSpriteSheetMaker : public platform::Behaviour {
public:
    std::vector<std::string> sprites;
    float shiftGap = 0.1f;
    // The image to flip; the one on this object when not set.
    platform::Image* image = nullptr;
    int currSpNum = 0;

    void onEnable() override;
    void onDisable() override;
    // Shows the current picture, steps on and calls itself again after shiftGap.
    void ShiftSprite();
};

}  // namespace flow
