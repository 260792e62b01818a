// Non-throwing JSON parse and dump.
#include "platform/storage/json.h"

namespace platform {

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {  // allocation failure and the like
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::string dumpJson(const Json& document, int indent) {
    try {
        return document.dump(indent, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace platform
