// Desktop services.
#include "frontend/app/desktop_services.h"

#include <SDL.h>

#include "platform/services/log.h"

namespace frontend {

void LogAds::initialise() { log_.info("Ads: initialise (none on desktop)"); }
void LogAds::showBanner(platform::BannerPosition position) {
    log_.info(std::string("Ads: banner at the ") + (position == platform::BannerPosition::Top ? "top" : "bottom"));
}
void LogAds::hideBanner() { log_.info("Ads: hide banner"); }
void LogAds::requestInterstitial() { log_.info("Ads: request interstitial"); }
void LogAds::showInterstitial() { log_.info("Ads: show interstitial"); }
void LogAds::showRewardedVideo(platform::RewardedCompletion completion) {
    log_.info("Ads: rewarded video (none on desktop)");
    // The completion runs inside this call, before the caller gets control back, so whatever it
    // reads has to be set up before the video is asked for. An empty completion is skipped.
    if (completion) completion(false, "desktop");
}

void DesktopReviewFlow::requestReviewFlow(RequestCompletion completion) {
    log_.info("Review: no store on desktop");
    if (completion) completion({false, {}, "no store on desktop"});
}

void DesktopReviewFlow::launchReviewFlow(const platform::ReviewInfo&, LaunchCompletion completion) {
    // Nothing is shown, yet the completion still runs, so a caller that waits for the dialog to
    // end goes on.
    if (completion) completion();
}

void ClipboardShareSheet::shareText(std::string_view text, Completion completion) {
    // SDL takes a C string, and a string_view need not end in a null character, so the text is
    // copied first.
    const std::string copy(text);
    const bool ok = SDL_SetClipboardText(copy.c_str()) == 0;
    if (ok)
        log_.info("Share: text copied to the clipboard");
    else
        log_.error(std::string("Share: clipboard unavailable=>") + SDL_GetError());
    if (completion) completion({ok ? "Copied" : "Failed", "clipboard"});
}

void LogHaptics::vibrate(int milliseconds, int amplitude) {
    log_.info("Haptics: " + std::to_string(milliseconds) + " ms at " + std::to_string(amplitude));
}

}  // namespace frontend
