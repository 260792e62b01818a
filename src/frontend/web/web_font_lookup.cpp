// The interface font on the web: no fontconfig there; the page preloads the cut-down font.
#include <sys/stat.h>

#include "frontend/sdl/font_lookup.h"

namespace frontend {

std::optional<FontFile> findInterfaceFont() {
    // Where scripts/web.sh packs it beside the content.
    static constexpr const char* kPath = "/fonts/interface.ttf";
    struct stat info{};
    if (stat(kPath, &info) != 0) return std::nullopt;
    return FontFile{kPath, 0};
}

}  // namespace frontend
