// Ads: the bridge to the ad-mediation package, and a headless recorder of its calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/held_calls.h"
#include "platform/services/recent_calls.h"

namespace platform {

enum class BannerPosition { Top, Bottom };

// completed: the player watched to the end; advertiser: the network that served it.
using RewardedCompletion = std::function<void(bool completed, const std::string& advertiser)>;

// Whether an ad is ready, and how often one shows, is the package's business: callers
// neither wait nor retry.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void initialise() = 0;
    virtual void showBanner(BannerPosition position) = 0;
    virtual void hideBanner() = 0;
    virtual void requestInterstitial() = 0;
    virtual void showInterstitial() = 0;
    // The completion runs once, when the video closes (possibly never if none can be shown).
    virtual void showRewardedVideo(RewardedCompletion completion) = 0;
};

enum class AdCallKind {
    Initialise,
    ShowBanner,
    HideBanner,
    RequestInterstitial,
    ShowInterstitial,
    ShowRewardedVideo
};

struct AdCall {
    AdCallKind kind = AdCallKind::Initialise;
    BannerPosition position = BannerPosition::Bottom;  // meaningful for ShowBanner only
};

class HeadlessAds final : public Ads {
public:
    void initialise() override;
    void showBanner(BannerPosition position) override;
    void hideBanner() override;
    void requestInterstitial() override;
    void showInterstitial() override;
    void showRewardedVideo(RewardedCompletion completion) override;

    // The latest calls; `count` counts every call since the last clear.
    const RecentCalls<AdCall>& calls() const { return calls_; }
    int count(AdCallKind kind) const { return static_cast<int>(counts_[static_cast<size_t>(kind)]); }
    void clear() {
        calls_.clear();
        counts_ = {};
    }

    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

    // The outcome later rewarded videos report, fixed when each is shown. Default: completed
    // by "headless".
    void setRewardedOutcome(bool completed, std::string advertiser = "headless");
    // Hold or release rewarded-video completions here (delivered at once by default).
    HeldCalls& rewardedCompletions() { return rewarded_; }

private:
    void record(AdCall call);

    RecentCalls<AdCall> calls_;
    std::array<std::uint64_t, 6> counts_{};
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool rewardedCompleted_ = true;
    std::string rewardedAdvertiser_ = "headless";
    HeldCalls rewarded_;
};

}  // namespace platform
