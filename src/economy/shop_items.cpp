// The shop's cells.
#include "economy/shop_items.h"

#include <cstdio>
#include <string>

#include "board/player_keys.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace economy {

// Shows one shop cell in one of three looks: locked, owned or in use. OnSceneLoad reads the stored
// lock, sets the preview sprite and then picks the look. showLocked, SelectItem and ResetItem each
// set the frame, the preview's visibility and the lock icon, so a cell can go straight from one
// look to another. A widget pointer that is null is skipped.
const char* ShopItems::previewFolder(ShopCategory category) {
    return category == ShopCategory::Theme ? "ShopThemes/" : "ShopBottles/";
}

bool ShopItems::storedLocked(const platform::PrefStore& prefs) const {
    return board::keys::ShopItemLocked(categoryName(shopCategory), itemNum).get(prefs, defaultLocked);
}

void ShopItems::OnSceneLoad(const platform::PrefStore& prefs, bool inUse) {
    isLocked = storedLocked(prefs);
    if (itemImage) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", itemNum);
        itemImage->sprite = std::string(previewFolder(shopCategory)) + number;
    }
    // The lock wins over `inUse`: an item that is picked but still locked shows as locked.
    if (isLocked)
        showLocked();
    else if (inUse)
        SelectItem();
    else
        ResetItem();
}

void ShopItems::showLocked() {
    if (myImage) {
        myImage->sprite = itemLocked;
        // Clears the tint an earlier SelectItem may have left on a theme cell.
        if (shopCategory == ShopCategory::Theme) myImage->color = {1, 1, 1, 1};
    }
    if (itemImage) itemImage->gameObject().setActive(false);
    if (lockIcon) lockIcon->setActive(true);
}

void ShopItems::SelectItem() {
    if (myImage) {
        if (shopCategory == ShopCategory::Theme) {
            myImage->color = itemSelectedCol;
            myImage->sprite = itemUnlocked2;
        } else {
            myImage->sprite = itemSelected;
        }
    }
    if (itemImage) itemImage->gameObject().setActive(true);
    if (lockIcon) lockIcon->setActive(false);
}

void ShopItems::ResetItem() {
    if (cell) cell->transform().setLocalScale({1, 1, 1});
    if (myImage) {
        if (shopCategory == ShopCategory::Theme) {
            myImage->color = {1, 1, 1, 1};
            myImage->sprite = itemUnlocked2;
        } else {
            myImage->sprite = itemUnlocked;
        }
    }
    if (itemImage) itemImage->gameObject().setActive(true);
    if (lockIcon) lockIcon->setActive(false);
}

}  // namespace economy
