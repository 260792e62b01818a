// The app's own links (content/settings.json): its store identifier, the store page a rating
// opens, the page a share points to, the social pages with their one-time coin rewards, the
// support address and the privacy page.
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Log;
}

namespace flow {

struct AppSettings {
    static constexpr const char* kFile = "settings.json";
    static constexpr const char* kDefaultAppId = "com.watersort.puzzle";

    std::string appId = kDefaultAppId;
    std::string storeLink = storePageFor(kDefaultAppId);
    std::string downloadLink = storePageFor(kDefaultAppId);
    std::string facebookLink = "https://www.facebook.com/watersortpuzzle";
    std::string instagramLink = "https://www.instagram.com/watersortpuzzle";
    std::string supportAddress = "support@watersort.example";
    std::string privacyLink = "https://watersort.example/privacy";
    int facebookReward = 200;
    int instaReward = 200;

    static std::string storePageFor(const std::string& appId);
};

// A missing or broken file, or a field that is not an https link, logs one line and keeps the
// built-in value, so a rating always has somewhere to go. The menus' values (social links, support
// address, privacy link, rewards) log "Settings value unusable=>" when missing or bad.
AppSettings readAppSettings(const std::filesystem::path& file, platform::Log& log);

}  // namespace flow
