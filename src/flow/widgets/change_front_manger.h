// Swaps the font of every text under a root (switched-off ones too) for the game's Chinese
// font, when the resources have it.
#pragma once

#include "platform/core/component.h"

namespace platform {
class GameObject;
}

namespace flow {

class ChangeFrontManger : public platform::Behaviour {
public:
    static constexpr const char* kFont = "Font/FDZH_GBK";
    static constexpr const char* kNoFontLine = "当前字体为空";

    // Without the font: logs kNoFontLine and changes nothing. Returns how many texts changed.
    static int FrontChange(platform::GameObject& root);
};

}  // namespace flow
