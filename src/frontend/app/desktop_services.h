// The outside services on a desktop: no ad network, store or vibration motor here, so those say
// what the game asked for in the log; links open through xdg-open and shared text goes to the
// clipboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.h"

namespace platform {
class Log;
}

namespace frontend {

class LogAds final : public platform::Ads {
public:
    explicit LogAds(platform::Log& log) : log_(log) {}
    void initialise() override;
    void showBanner(platform::BannerPosition position) override;
    void hideBanner() override;
    void requestInterstitial() override;
    void showInterstitial() override;
    // No video to watch: completes as not watched, so no reward is given for nothing.
    void showRewardedVideo(platform::RewardedCompletion completion) override;

private:
    platform::Log& log_;
};

class DesktopReviewFlow final : public platform::ReviewFlow {
public:
    explicit DesktopReviewFlow(platform::Log& log) : log_(log) {}
    // There is no store dialog: the request fails, which the game treats as "ask later".
    void requestReviewFlow(RequestCompletion completion) override;
    void launchReviewFlow(const platform::ReviewInfo& info, LaunchCompletion completion) override;

private:
    platform::Log& log_;
};

class DesktopPlatformInfo final : public platform::PlatformInfo {
public:
    std::optional<int> apiLevel() override { return std::nullopt; }
};

// The command and the link as separate arguments, never through a shell: a link is data.
std::vector<std::string> openCommandFor(std::string_view target);

class XdgUrlOpener final : public platform::UrlOpener {
public:
    explicit XdgUrlOpener(platform::Log& log) : log_(log) {}
    void openUrl(std::string_view url) override;
    void openMail(std::string_view mailtoLink) override;

private:
    void open(std::string_view target);
    platform::Log& log_;
};

class ClipboardShareSheet final : public platform::ShareSheet {
public:
    explicit ClipboardShareSheet(platform::Log& log) : log_(log) {}
    void shareText(std::string_view text, Completion completion) override;

private:
    platform::Log& log_;
};

class LogHaptics final : public platform::Haptics {
public:
    explicit LogHaptics(platform::Log& log) : log_(log) {}
    void vibrate(int milliseconds, int amplitude) override;

private:
    platform::Log& log_;
};

class DesktopServices {
public:
    explicit DesktopServices(platform::Log& log)
        : ads(log), review(log), urls(log), share(log), haptics(log) {}
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    platform::Services services() { return {ads, review, platformInfo, urls, share, haptics}; }

    LogAds ads;
    DesktopReviewFlow review;
    DesktopPlatformInfo platformInfo;
    XdgUrlOpener urls;
    ClipboardShareSheet share;
    LogHaptics haptics;
};

}  // namespace frontend
