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

// Turns a layout file into live objects under the scene's canvas, and finds panels built that way
// earlier. The plain loader calls the template one and drops the layout, so both take the same
// path: canvas, file, parsed layout, built objects, then the active flag. A missing canvas or an
// unreadable layout returns an empty result before any object is built, so callers must test the
// panel pointer.
platform::Panel* loadFlowPanel(platform::Behaviour& owner, std::string_view layoutName, bool active) {
    return loadFlowPanelWithTemplates(owner, layoutName, active).panel;
}

FlowPanel loadFlowPanelWithTemplates(platform::Behaviour& owner, std::string_view layoutName, bool active) {
    platform::Scene& scene = owner.scene();
    platform::Canvas* canvas = scene.findObjectOfType<platform::Canvas>(true);
    if (!canvas) return {};
    platform::Resources& resources = owner.engine().resources();
    // The folder the game was installed from, which need not be the build's.
    const std::filesystem::path file = platform::panelLayoutFile(resources.contentDir(), layoutName);
    platform::LayoutAssets assets{&resources, resources.contentDir()};
    // With no content folder set, assets are looked up two levels above the layout file:
    // content/ui/Pause.json gives content.
    if (assets.contentDir.empty()) assets.contentDir = file.parent_path().parent_path();
    auto layout = platform::loadPanelLayout(file, owner.engine().log(), assets);
    if (!layout) return {};
    platform::GameObject& root = platform::buildPanel(scene, *layout, &canvas->gameObject());
    root.setActive(active);
    return {std::move(layout), root.getComponent<platform::Panel>()};
}

const platform::Panel* findFlowPanel(const platform::Behaviour& owner, std::string_view layoutName) {
    const platform::Canvas* canvas = owner.scene().findObjectOfType<platform::Canvas>(true);
    if (!canvas) return nullptr;
    const platform::GameObject& root = canvas->gameObject();
    // Looks at the canvas's direct children only and compares file stems, so a panel built from
    // content/ui/Pause.json answers to "Pause". The first match wins.
    for (int i = 0; i < root.childCount(); ++i)
        if (const platform::Panel* panel = root.child(i).getComponent<platform::Panel>())
            if (std::filesystem::path(panel->source()).stem() == layoutName) return panel;
    return nullptr;
}

}  // namespace flow
