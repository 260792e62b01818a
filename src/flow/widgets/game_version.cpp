// The version label.
#include "flow/widgets/game_version.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

#ifndef WATERSORT_VERSION
// Shows the version the build defines, or this fallback when it defines none; with the default
// label the text then reads "Version: 0.0.0".
#define WATERSORT_VERSION "0.0.0"
#endif

namespace flow {

std::string GameVersion::buildVersion() { return WATERSORT_VERSION; }

void GameVersion::onEnable() {
    if (auto* text = gameObject().getComponent<platform::Text>()) text->setText(label + ": " + buildVersion());
}

}  // namespace flow
