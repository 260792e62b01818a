// Browser services through the page's JavaScript.
#include "frontend/web/web_services.h"

#include <emscripten.h>

#include <string>

#include "platform/services/log.h"

namespace frontend {
namespace {

// A link is data: opened as a URL in a new tab, never evaluated.
EM_JS(int, webOpen, (const char* target), {
    const opened = window.open(UTF8ToString(target), "_blank", "noopener");
    return opened === null ? 0 : 1;
});

EM_JS(int, webCopy, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.warn("clipboard: " + e); });
    return 1;
});

EM_JS(int, webVibrate, (int ms), {
    return navigator.vibrate && navigator.vibrate(ms) ? 1 : 0;
});

}  // namespace

void WebUrlOpener::openUrl(std::string_view url) {
    const std::string target(url);
    // noopener hands back no window, so null does not tell a blocked pop-up apart.
    webOpen(target.c_str());
    log_.info("Opening link=>" + target);
}

void WebUrlOpener::openMail(std::string_view mailtoLink) { openUrl(mailtoLink); }

void WebShareSheet::shareText(std::string_view text, Completion completion) {
    const std::string copy(text);
    const bool ok = webCopy(copy.c_str()) == 1;
    if (ok)
        log_.info("Share: text copied to the clipboard");
    else
        log_.error("Share: clipboard unavailable=>no navigator.clipboard on this page");
    if (completion) completion({ok ? "Copied" : "Failed", "clipboard"});
}

void WebHaptics::vibrate(int milliseconds, int amplitude) {
    const bool done = webVibrate(milliseconds) == 1;
    log_.info("Haptics: " + std::to_string(milliseconds) + " ms at " + std::to_string(amplitude) +
              (done ? "" : " (no vibration on this device)"));
}

}  // namespace frontend
