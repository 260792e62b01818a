// Reading the app's links.
#include "flow/app_settings.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/services/log.h"
#include "platform/storage/files.h"
#include "platform/storage/json.h"

namespace flow {
namespace {

// The field as text, or nullopt when absent or not a string.
std::optional<std::string> textField(const platform::Json& json, const char* name) {
    const auto it = json.find(name);
    // The type is checked before get, so a number or null under this name counts as absent instead
    // of throwing.
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool isHttps(const std::string& link) { return link.starts_with("https://") && link.size() > 8; }

// Fields are judged one by one, so a bad value costs just its own setting. The pairs hold pointers
// into settings; on failure the pointed-to value is left alone, and the log can quote it as the
// one in use.
void readMenuValues(const platform::Json& json, AppSettings& settings, platform::Log& log) {
    const std::string where = "Settings value unusable=>";
    for (auto [name, link] : {std::pair{"facebookLink", &settings.facebookLink},
                              std::pair{"instagramLink", &settings.instagramLink},
                              std::pair{"privacyLink", &settings.privacyLink}}) {
        const auto value = textField(json, name);
        if (value && isHttps(*value))
            *link = *value;
        else
            log.error(where + name + " is not an https link; " + *link + " is used");
    }
    const auto address = textField(json, "supportAddress");
    // A mail address with no room for a link's own separators.
    if (address && address->find('@') != std::string::npos && address->find_first_of("?&: ") == std::string::npos)
        settings.supportAddress = *address;
    else
        log.error(where + "supportAddress is not a mail address; " + settings.supportAddress + " is used");
    for (auto [name, reward] : {std::pair{"facebookReward", &settings.facebookReward},
                                std::pair{"instaReward", &settings.instaReward}}) {
        const auto it = json.find(name);
        // The range is tested as long long before the value is read as int, so 3000000000 is
        // refused rather than narrowed. The integer test comes first: 200.5 or "200" goes to the
        // log, while 0 is accepted and gives no coins.
        if (it != json.end() && it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 100000)
            *reward = it->get<int>();
        else
            log.error(where + name + " is not a coin amount from 0 to 100000; " + std::to_string(*reward) + " is used");
    }
}

}  // namespace

std::string AppSettings::storePageFor(const std::string& appId) {
    return "https://play.google.com/store/apps/details?id=" + appId;
}

AppSettings readAppSettings(const std::filesystem::path& file, platform::Log& log) {
    AppSettings settings;
    const std::string where = "Settings unreadable=>" + file.string() + ": ";
    std::string why;
    const std::optional<std::string> text = platform::readTextFile(file, &why);
    // An unreadable file ends here with the struct's own defaults; the later steps need the text.
    if (!text) {
        log.error(where + why + "; the built-in links are used");
        return settings;
    }
    const std::optional<platform::Json> json = platform::parseJson(*text, &why);
    // Valid JSON that is not an object, such as a list, is refused too, since the fields are
    // looked up by name. why is quoted just for a parse failure, as parsing sets no reason
    // otherwise.
    if (!json || !json->is_object()) {
        log.error(where + (json ? "not an object" : "not JSON (" + why + ")") + "; the built-in links are used");
        return settings;
    }
    // Must come before the store links, which are built from appId. An absent or empty id keeps
    // the default one without a log line.
    if (const auto id = textField(*json, "appId"); id && !id->empty()) settings.appId = *id;
    // Without links of its own the file still moves them to its app's store page.
    settings.storeLink = settings.downloadLink = AppSettings::storePageFor(settings.appId);
    // By now both links hold the store page for appId, so that page, not the struct's initial one,
    // is what a refused link falls back to and what the log names.
    for (auto [name, link] : {std::pair{"storeLink", &settings.storeLink}, std::pair{"downloadLink", &settings.downloadLink}}) {
        const auto value = textField(*json, name);
        if (value && isHttps(*value))
            *link = *value;
        else
            log.error(where + name + " is not an https link; " + *link + " is used");
    }
    readMenuValues(*json, settings, log);
    return settings;
}

}  // namespace flow
