// Desktop services.
#include "frontend/app/desktop_services.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/services/log.h"

// Gives the game desktop versions of its outside services. Ads, the review flow and haptics write
// log lines, links start a separate process, and shared text goes through SDL's clipboard. The
// completions are called before the method returns, so a caller has to be ready for its answer
// during the request itself.
extern char** environ;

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
    if (completion) completion(false, "desktop");
}

// Answers with a failure, an empty review info and a reason, all within the call.
void DesktopReviewFlow::requestReviewFlow(RequestCompletion completion) {
    log_.info("Review: no store on desktop");
    if (completion) completion({false, {}, "no store on desktop"});
}

void DesktopReviewFlow::launchReviewFlow(const platform::ReviewInfo&, LaunchCompletion completion) {
    if (completion) completion();
}

std::vector<std::string> openCommandFor(std::string_view target) { return {"xdg-open", std::string(target)}; }

void XdgUrlOpener::openUrl(std::string_view url) { open(url); }
void XdgUrlOpener::openMail(std::string_view mailtoLink) { open(mailtoLink); }

void XdgUrlOpener::open(std::string_view target) {
    std::vector<std::string> args = openCommandFor(target);
    // These pointers lead into args, so args must stay alive and unchanged until the spawn. The
    // closing null marks the end of the list for the new process.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number instead of setting errno. Zero
    // means the process was started, not that the link was opened.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        log_.error("Link not opened (no xdg-open)=>" + std::string(target));
        return;
    }
    log_.info("Opening link=>" + std::string(target));
    // Reaped aside, so the frame never waits for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

void ClipboardShareSheet::shareText(std::string_view text, Completion completion) {
    // A string_view need not end in a zero byte, which SDL expects, hence the copy.
    const std::string copy(text);
    const bool ok = SDL_SetClipboardText(copy.c_str()) == 0;
    if (ok)
        log_.info("Share: text copied to the clipboard");
    else
        log_.error(std::string("Share: clipboard unavailable=>") + SDL_GetError());
    // Success and failure both answer, so the caller is not left waiting.
    if (completion) completion({ok ? "Copied" : "Failed", "clipboard"});
}

void LogHaptics::vibrate(int milliseconds, int amplitude) {
    log_.info("Haptics: " + std::to_string(milliseconds) + " ms at " + std::to_string(amplitude));
}

}  // namespace frontend
