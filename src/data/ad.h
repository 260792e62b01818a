// Put on a panel that shows an interstitial, through the ad bridge, each time it appears.
#pragma once

#include "platform/core/component.h"

namespace data {

class AD : public platform::Behaviour {
public:
    // Frame hooks.
    void onEnable() override;
};

}  // namespace data
