// Opening content links.
#include "flow/link_opener.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace flow {

bool isOpenableLink(std::string_view link) {
    if (link.starts_with("https://")) return link.size() > 8;
    if (link.starts_with("mailto:")) return link.size() > 7;
    return false;
}

bool openContentLink(platform::Engine& engine, std::string_view link) {
    if (!isOpenableLink(link)) {
        engine.log().error("Link refused (not https or mailto)=>" + std::string(link));
        return false;
    }
    if (link.starts_with("mailto:"))
        engine.services().urls.openMail(link);
    else
        engine.services().urls.openUrl(link);
    return true;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // std::isalnum is undefined for negative values, and the shift below must give an index of
        // 0 to 15.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            // High four bits first: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace flow
