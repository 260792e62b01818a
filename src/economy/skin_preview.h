// The shop's picture of a tube skin ("ShopBottles/" + the number in three digits), put on an
// image by path. A skin without a picture is logged ("Asset load exception=>") and the image keeps
// what it showed: whatever paid for the skin stands.
#pragma once

#include <string>

namespace platform {
class Engine;
class Image;
}  // namespace platform

namespace economy {

std::string skinPreview(int skin);
// False, with the log line, when the skin has nothing to show (no template to draw it from).
bool loadSkinPreview(platform::Engine& engine, platform::Image* image, int skin);

}  // namespace economy
