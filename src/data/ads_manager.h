// Whether a rewarded video is ready, and the sprites the ad buttons show meanwhile. The package
// loads videos on its own and says nothing, so none ever reads as loaded.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace data {

class AdsManager : public platform::Behaviour {
public:
    // The one of the scene in play.
    static platform::Handle<AdsManager> instance;
    static void resetStatics() { instance = {}; }

    std::string adLoadingIcon = "ADICON/sprites_2";
    std::string adLoadedIcon = "ADICON/sprites_0";

    bool IsVideoLoaded() const { return false; }

    // Frame hooks.
    void awake() override;
    void onDestroy() override;
};

}  // namespace data
