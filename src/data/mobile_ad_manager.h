// The bridge to the ad package: banner, interstitial and rewarded video through the platform's
// ads service. One lives for the whole run.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace data {

class MobileAdManager : public platform::Behaviour {
public:
    static constexpr double kBannerDelaySeconds = 5;

    // The first one made; it survives scene loads and later copies remove themselves.
    static platform::Handle<MobileAdManager> instance;
    static void resetStatics() { instance = {}; }

    void ShowBanner();
    void HideBanner();
    // Shows the banner once the ad package has had a few seconds to start.
    void LoadBanner();
    void ShowInterstitial();
    void ShowRewardedAd();
    void CompleteMethod(bool completed, const std::string& advertiser);

    // For callers that show an ad only when the bridge exists.
    static void showInterstitial() {
        if (MobileAdManager* ads = instance.get()) ads->ShowInterstitial();
    }

    // Frame hooks.
    void awake() override;
    // Starts the ad package.
    void start() override;
    void onDestroy() override;

private:
    platform::Routine bannerAfterDelay();
};

}  // namespace data
