// The economy's rewards seam.
#include "economy/economy_rewards.h"

#include "economy/gift_box_system.h"
#include "economy/progression_box_system.h"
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

bool EconomyRewards::giftBoxesDue() const {
    const GiftBoxSystem* boxes = ui_ ? ui_->find<GiftBoxSystem>() : nullptr;
    return boxes && boxes->due();
}

bool EconomyRewards::openGiftBoxes() {
    GiftBoxSystem* boxes = ui_ ? ui_->find<GiftBoxSystem>() : nullptr;
    return boxes && boxes->open();
}

bool EconomyRewards::progressBoxDue() const {
    const ProgressionBoxSystem* box = ui_ ? ui_->find<ProgressionBoxSystem>() : nullptr;
    return box && box->due();
}

bool EconomyRewards::openProgressBox() {
    ProgressionBoxSystem* box = ui_ ? ui_->find<ProgressionBoxSystem>() : nullptr;
    return box && box->OpenProgressPanel();
}

}  // namespace economy
