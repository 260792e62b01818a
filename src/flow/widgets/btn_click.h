// On a button: a tap on a button placed at or below its anchor (the bottom row of a menu) asks
// for an interstitial a second later.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace flow {

class BtnClick : public platform::Behaviour {
public:
    // Kept for layouts that name it; nothing reads it.
    std::string InitAd;
    static constexpr double kAdDelay = 1.0;

    void onEnable() override;
    void onDisable() override;
    // What a tap on the button does.
    void Clicked();

private:
    int listener_ = 0;
};

}  // namespace flow
