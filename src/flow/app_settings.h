// The app's own links (content/settings.json): its store identifier, the store page a rating
// opens and the page a share points to.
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

    static std::string storePageFor(const std::string& appId);
};

// A missing or broken file, or a field that is not an https link, logs one line and keeps the
// built-in value, so a rating always has somewhere to go.
AppSettings readAppSettings(const std::filesystem::path& file, platform::Log& log);

}  // namespace flow
