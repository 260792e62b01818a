// The economy's rewards seam.
#include "economy/economy_rewards.h"

#include "economy/shop_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/game_object.h"

namespace economy {

void EconomyRewards::awake() {
    ui_ = gameObject().getComponent<flow::UIManager>();
    if (ui_) ui_->setRewards(this);
}

// The coordinator outlives no component of its object, but a seam left pointing at a destroyed
// one would be called by the next win.
void EconomyRewards::onDestroy() {
    if (ui_) ui_->setRewards(nullptr);
    ui_ = nullptr;
}

bool EconomyRewards::shopOpen() const {
    const ShopPanel* shop = ui_ ? ui_->find<ShopPanel>() : nullptr;
    return shop && shop->isOpen();
}

bool EconomyRewards::giftBoxesDue() const { return false; }

bool EconomyRewards::openGiftBoxes() { return false; }

bool EconomyRewards::progressBoxDue() const { return false; }

bool EconomyRewards::openProgressBox() { return false; }

}  // namespace economy
