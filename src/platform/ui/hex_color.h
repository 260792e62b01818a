// Colours written as text in layouts and rich text: "#RRGGBB" or "#RRGGBBAA".
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

// nullopt for anything but '#' and exactly six or eight hex digits.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace platform
