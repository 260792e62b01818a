// The outside services in a browser: links in a new tab, shared text on the browser's clipboard
// (SDL's clipboard does nothing on a page), vibration through navigator.vibrate; no ad network
// or store, as on a desktop.
#pragma once

#include "frontend/app/desktop_services.h"
#include "platform/services/services.h"

namespace frontend {

class WebUrlOpener final : public platform::UrlOpener {
public:
    explicit WebUrlOpener(platform::Log& log) : log_(log) {}
    void openUrl(std::string_view url) override;
    void openMail(std::string_view mailtoLink) override;

private:
    platform::Log& log_;
};

class WebShareSheet final : public platform::ShareSheet {
public:
    explicit WebShareSheet(platform::Log& log) : log_(log) {}
    void shareText(std::string_view text, Completion completion) override;

private:
    platform::Log& log_;
};

class WebHaptics final : public platform::Haptics {
public:
    explicit WebHaptics(platform::Log& log) : log_(log) {}
    void vibrate(int milliseconds, int amplitude) override;

private:
    platform::Log& log_;
};

class WebServices {
public:
    explicit WebServices(platform::Log& log) : ads(log), review(log), urls(log), share(log), haptics(log) {}
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    platform::Services services() { return {ads, review, platformInfo, urls, share, haptics}; }

    LogAds ads;
    DesktopReviewFlow review;
    DesktopPlatformInfo platformInfo;
    WebUrlOpener urls;
    WebShareSheet share;
    WebHaptics haptics;
};

}  // namespace frontend
