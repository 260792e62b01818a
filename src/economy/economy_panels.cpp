// One line per panel of the economy (`ui.addPanel<ShopPanel>();`), in the order they stack: a
// panel added later lies over those before it. Esc, the open order and the level's end reach them
// through the coordinator like flow's own.
#include "economy/economy_panels.h"

#include "economy/gift_box_system.h"
#include "economy/progression_box_system.h"
#include "economy/coin_chest_panel.h"
#include "economy/gems_bank_panel.h"
#include "economy/shop_panel.h"
#include "economy/spin_wheel.h"
#include "flow/ui_manager.h"

namespace economy {

void addEconomyPanels(flow::UIManager& ui) {
    ui.addPanel<ShopPanel>();
    ui.addPanel<GiftBoxSystem>();
    ui.addPanel<ProgressionBoxSystem>();
    ui.addPanel<CoinChestPanel>();
    ui.addPanel<GemsBankPanel>();
    ui.addPanel<SpinWheel>();
}

}  // namespace economy
