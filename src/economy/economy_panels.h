// The economy's panels, added to the game flow's coordinator when the game scene is made.
#pragma once

namespace flow {
class UIManager;
}

namespace economy {

void addEconomyPanels(flow::UIManager& ui);

}  // namespace economy
