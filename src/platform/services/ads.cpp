// The headless ad recorder.
#include "platform/services/ads.h"

#include <utility>

namespace platform {

// Records ad requests instead of showing ads, keeping a call log, a count per kind and the banner
// state. Rewarded videos also pass their completion to a queue that can hold it back.
void HeadlessAds::initialise() { record({AdCallKind::Initialise}); }

void HeadlessAds::showBanner(BannerPosition position) {
    record({AdCallKind::ShowBanner, position});
    bannerVisible_ = true;
    bannerPosition_ = position;
}

void HeadlessAds::hideBanner() {
    record({AdCallKind::HideBanner});
    bannerVisible_ = false;
}

void HeadlessAds::requestInterstitial() { record({AdCallKind::RequestInterstitial}); }

void HeadlessAds::showInterstitial() { record({AdCallKind::ShowInterstitial}); }

void HeadlessAds::showRewardedVideo(RewardedCompletion completion) {
    record({AdCallKind::ShowRewardedVideo});
    if (!completion) return;
    // The outcome is copied now, so a later setRewardedOutcome does not alter a completion still
    // being held.
    rewarded_.deliver([completion = std::move(completion), completed = rewardedCompleted_,
                       advertiser = rewardedAdvertiser_] { completion(completed, advertiser); });
}

void HeadlessAds::record(AdCall call) {
    // The kind is the array index, so a new AdCallKind needs a larger counts_.
    ++counts_[static_cast<size_t>(call.kind)];
    calls_.push(call);
}

void HeadlessAds::setRewardedOutcome(bool completed, std::string advertiser) {
    rewardedCompleted_ = completed;
    rewardedAdvertiser_ = std::move(advertiser);
}

}  // namespace platform
