// The interface font through fontconfig.
#include "frontend/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace frontend {
namespace {

// Finds one font file by asking fontconfig at most twice: first for a named family with Chinese
// coverage, then for a generic sans face if the first try yields no file. Both tries use one
// configuration, loaded for this call and destroyed before it returns.
std::optional<FontFile> match(FcConfig* config, const char* family, const char* lang) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path && *path) {
        int index = 0;
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        // The path string belongs to the found pattern, so it is copied into the FontFile before
        // that pattern is destroyed.
        file = FontFile{reinterpret_cast<const char*>(path), index};
    }
    FcPatternDestroy(found);
    return file;
}

}  // namespace

std::optional<FontFile> findInterfaceFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<FontFile> file = match(config, "WenQuanYi Micro Hei", "zh-cn");
    // FcFontMatch gives the nearest font even when the family is absent, so this try is reached
    // only when the first gave no pattern or no path.
    if (!file) file = match(config, "sans-serif", nullptr);
    FcConfigDestroy(config);
    return file;
}

}  // namespace frontend
