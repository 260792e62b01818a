// Building a panel of the game flow from its layout (content/ui/<name>.json) on the scene's
// interface canvas.
#pragma once

#include <memory>
#include <string_view>

namespace platform {
class Behaviour;
class Panel;
struct PanelLayout;
}  // namespace platform

namespace flow {

// The panel's root under the first canvas, shown or hidden as asked; nullptr (the layout's
// loader logs why) when there is no canvas or the layout is broken.
platform::Panel* loadFlowPanel(platform::Behaviour& owner, std::string_view layoutName, bool active);

// The same, keeping the checked layout for panels that build copies of its templates; both
// empty when the panel could not be built.
struct FlowPanel {
    std::shared_ptr<const platform::PanelLayout> layout;
    platform::Panel* panel = nullptr;
};
FlowPanel loadFlowPanelWithTemplates(platform::Behaviour& owner, std::string_view layoutName, bool active);

// A panel already built from that layout on the canvas (panels that share a layout find it so);
// nullptr when there is none.
const platform::Panel* findFlowPanel(const platform::Behaviour& owner, std::string_view layoutName);

}  // namespace flow
