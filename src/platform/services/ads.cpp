// The headless ad recorder.
#include "platform/services/ads.h"

#include <algorithm>
#include <utility>

namespace platform {

void HeadlessAds::initialise() { calls_.push_back({AdCallKind::Initialise}); }

void HeadlessAds::showBanner(BannerPosition position) {
    calls_.push_back({AdCallKind::ShowBanner, position});
    bannerVisible_ = true;
    bannerPosition_ = position;
}

void HeadlessAds::hideBanner() {
    calls_.push_back({AdCallKind::HideBanner});
    bannerVisible_ = false;
}

void HeadlessAds::requestInterstitial() { calls_.push_back({AdCallKind::RequestInterstitial}); }

void HeadlessAds::showInterstitial() { calls_.push_back({AdCallKind::ShowInterstitial}); }

void HeadlessAds::showRewardedVideo(RewardedCompletion completion) {
    calls_.push_back({AdCallKind::ShowRewardedVideo});
    if (!completion) return;
    rewarded_.deliver([completion = std::move(completion), completed = rewardedCompleted_,
                       advertiser = rewardedAdvertiser_] { completion(completed, advertiser); });
}

int HeadlessAds::count(AdCallKind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const AdCall& c) { return c.kind == kind; }));
}

void HeadlessAds::setRewardedOutcome(bool completed, std::string advertiser) {
    rewardedCompleted_ = completed;
    rewardedAdvertiser_ = std::move(advertiser);
}

}  // namespace platform
