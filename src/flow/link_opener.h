// Links taken from content leave the game only when they are https pages or mail links; any
// other is refused with one log line, so a bad file cannot open something else on the device.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace flow {

bool isOpenableLink(std::string_view link);
// True when the link was handed to the system.
bool openContentLink(platform::Engine& engine, std::string_view link);
// Spaces and the characters a mail link gives meaning to, percent-encoded.
std::string percentEncode(std::string_view text);

}  // namespace flow
