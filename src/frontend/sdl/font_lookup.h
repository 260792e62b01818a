// Where the interface font comes from: fontconfig's best match for WenQuanYi Micro Hei with
// Simplified Chinese coverage, any sans face when that is missing. The text renderer takes the
// lookup as a function so tests can hand it a missing or broken font.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace frontend {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // the face inside a collection (.ttc)
};

using FontLookup = std::function<std::optional<FontFile>()>;

// Asks fontconfig (a private configuration, released before returning); nullopt when it knows
// no font file at all.
std::optional<FontFile> findInterfaceFont();

}  // namespace frontend
