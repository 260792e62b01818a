// The game flow's own panels, added to the coordinator in the order they stack on the canvas.
#pragma once

namespace flow {

class UIManager;

void addFlowPanels(UIManager& ui);

}  // namespace flow
