// Building a panel from its layout.
#include "flow/panel_loading.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"

namespace flow {

platform::Panel* loadFlowPanel(platform::Behaviour& owner, std::string_view layoutName, bool active) {
    platform::Scene& scene = owner.scene();
    platform::Canvas* canvas = scene.findObjectOfType<platform::Canvas>(true);
    if (!canvas) return nullptr;
    // The folder the game was installed from, which need not be the build's.
    const std::filesystem::path file =
        platform::panelLayoutFile(owner.engine().resources().contentDir(), layoutName);
    platform::GameObject* root = platform::loadPanel(scene, file, &canvas->gameObject(), owner.engine().log());
    if (!root) return nullptr;
    root->setActive(active);
    return root->getComponent<platform::Panel>();
}

}  // namespace flow
