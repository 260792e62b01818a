// A font as the resources know it: texts name it by its resource path (Text::font); the
// front-end decides how it is drawn.
#pragma once

#include <string>

namespace platform {

struct Font {
    // The font file, when the font comes from one.
    std::string file;
};

}  // namespace platform
