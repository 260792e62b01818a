// Widget lookup on a built panel.
#include "platform/ui/panel.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace platform {

// Checks the root's own name first, then searches below it with findDeep; a miss is logged with
// the panel's source, so the layout file at fault can be told.
GameObject* Panel::findWidget(std::string_view name) const {
    GameObject& root = gameObject();
    if (root.name() == name) return &root;
    if (GameObject* found = root.findDeep(name)) return found;
    logMissing(name);
    return nullptr;
}

void Panel::logMissing(std::string_view what) const {
    engine().log().error("Widget not found=>" + std::string(what) + " in " + source_);
}

}  // namespace platform
