// Hex colour text to Color.
#include "platform/ui/hex_color.h"

namespace platform {
namespace {

// Reads hex colour text strictly: after the length and '#' checks, digits are joined in pairs into
// bytes, and one bad digit rejects the whole text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so six-digit text is opaque.
    int bytes[4] = {0, 0, 0, 255};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = hexDigit(text[1 + 2 * i]);
        const int lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example, "80" gives 8 * 16 + 0 = 128.
        bytes[i] = hi * 16 + lo;
    }
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace platform
