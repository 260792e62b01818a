// Standard Base64 (RFC 4648 alphabet, '=' padding): the byte arrays of the player's record
// travel as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
// nullopt for a character outside the alphabet, a length that is not a multiple of four, or
// padding anywhere but the last one or two places.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace data
