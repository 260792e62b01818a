// Non-throwing JSON parse and dump.
#include "platform/storage/json.h"

namespace platform {
namespace {

// The deepest nesting of arrays and objects, counted over the text without building anything;
// stops once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        // Brackets inside a string literal are text, not nesting: ["[{"] has depth 1. The escape
        // flag keeps \" from ending the string early and lets \\" end it.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Records each new maximum as it is reached, and leaves the loop at limit + 1, so the
            // caller's comparison holds without scanning the rest.
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string byteSizeText(size_t bytes) {
    constexpr size_t mb = size_t{1} << 20;
    // Just whole megabytes are shortened: 67108864 gives "64 MB", while 1572864 (one and a half)
    // stays "1572864 bytes".
    if (bytes >= mb && bytes % mb == 0) return std::to_string(bytes / mb) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::optional<Json> parseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        if (error) *error = "larger than " + byteSizeText(limits.maxBytes);
        return std::nullopt;
    }
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(limits.maxDepth);
        return std::nullopt;
    }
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
        // Empty text can only mean failure here, because even a null document dumps to "null".
        return {};
    }
}

}  // namespace platform
