// Skin previews by path.
#include "economy/skin_preview.h"

#include <cstdio>

#include "board/main_manager.h"
#include "platform/core/engine.h"
#include "platform/core/prefabs.h"
#include "platform/services/log.h"
#include "platform/ui/image.h"

namespace economy {

std::string skinPreview(int skin) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", skin);
    return std::string("ShopBottles/") + digits;
}

bool loadSkinPreview(platform::Engine& engine, platform::Image* image, int skin) {
    const std::string path = skinPreview(skin);
    // The preview is drawn from the skin itself: without its template there is nothing to show.
    if (!engine.prefabs().has(board::MainManager::skinTemplate(skin))) {
        engine.log().error("Asset load exception=>" + path + ": no such skin");
        return false;
    }
    if (image) image->sprite = path;
    return true;
}

}  // namespace economy
